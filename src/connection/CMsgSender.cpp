/*
 * Builds the client's requests as byte units and writes them to the main socket. Every request but
 * the proxy logon goes through sendUnit, which frames the body built by its lambda with a 16-bit
 * message id and a 16-bit body length and sends the whole unit in one SendData call; LogonToProxy
 * writes its own length-prefixed text instead. Each procedure runs inside trapErrors under its own
 * name, so a missing socket or a failed build is reported there rather than thrown to the caller.
 * Text fields are written at fixed widths, and one-byte codes are taken from the first byte of a
 * text.
 */
#include "CMsgSender.h"

#include <limits>

#include <QByteArray>

#include "connection/CPacketHeader.h"
#include "connection/MainSocket.h"
#include "connection/OrderExpiry.h"
#include "connection/frmMsgbox.h"
#include "core/Global.h"
#include "platform/AnsiCodec.h"
#include "platform/ByteWriter.h"
#include "platform/EventGuard.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/NaiveDateTime.h"
#include "platform/RuntimeError.h"
#include "platform/SocketControl.h"

namespace {

const QString className = QStringLiteral("CMsgSender");

SocketControl &socket()
{
    // Throws when MainSocket has no socket; each caller here runs inside trapErrors, which reports
    // it.
    SocketControl *const current = MainSocket::get();
    if (!current)
        throw RuntimeError(RuntimeError::Kind::InvalidState, QStringLiteral("no socket"));
    return *current;
}

// A one-byte code: the value's first byte in the ANSI code page, or `whenEmpty`.
char code(const QString &value, char whenEmpty = ' ')
{
    // Example: "B" gives 'B'; an empty text gives whenEmpty, a blank by default, or NUL where the
    // cancel request asks for it.
    const QByteArray bytes = AnsiCodec::encode(value);
    return bytes.isEmpty() ? whenEmpty : bytes.at(0);
}

// User name, password and digest fields: NUL-filled text with every blank turned into NUL.
QByteArray blanksToNul(const QString &value, int width)
{
    // Blanks inside the text become NUL too. Example: "a b" becomes 'a', NUL, 'b', followed by the
    // fill up to width.
    QByteArray field = AnsiCodec::encodeFixed(value, width);
    field.replace(' ', '\0');
    return field;
}

QString dayEndTime()
{
    const QString *value = g_SystemInfoDict.find(QStringLiteral("DayEndTime"));
    return value ? *value : OrderExpiry::defaultDayEndTime();
}

} // namespace

void CMsgSender::ConnectToServer() const
{
    trapErrors(OwnerKind::Class, className, QStringLiteral("ConnectToServer"), [] {
        SocketControl &link = socket();
        link.setRemoteHost(g_Host);
        link.setRemotePort(g_Port);
        link.Connect();
    });
}

void CMsgSender::LogonToProxy(const QString &UserName) const
{
    trapErrors(OwnerKind::Class, className, QStringLiteral("LogonToProxy"), [&UserName] {
        // The user name is trimmed of blanks; the other parts are fixed text and
        // g_ProxyConnectionName.
        const QString logonText = QStringLiteral("N/") + trimBlanks(UserName) + QStringLiteral("/serverID/sessionID/")
            + g_ProxyConnectionName;
        const QByteArray text = AnsiCodec::encode(logonText);
        // The length travels in 15 bits, high byte first; a longer text cannot be announced.
        if (text.size() > std::numeric_limits<qint16>::max())
            throw RuntimeError(RuntimeError::Kind::Overflow, QStringLiteral("proxy logon text too long"));
        ByteWriter unit;
        // Example: a 300-byte text gives the length bytes 0x01 and 0x2C, then the text itself.
        unit.byte(static_cast<char>((text.size() >> 8) & 0x7F)).byte(static_cast<char>(text.size() & 0xFF)).bytes(text);
        socket().SendData(unit.data());
    });
}

void CMsgSender::LogonToServer(const QString &UserName, const QString &password, const QString &LoginType) const
{
    sendLogon("LogonToServer", MessageId::LogonToServer, UserName, password, LoginType);
}

void CMsgSender::SendHeartBeat() const
{
    const char *const procedure = "SendHeartBeat";
    if (!sendUnit(procedure, MessageId::HeartBeat, [] { return QByteArray(); }))
        return; // a heartbeat that did not go out is not counted
    trapErrors(OwnerKind::Class, className, QString::fromLatin1(procedure), [] {
        // Counts heartbeats that went out: a call that finds the count at 0, 1 or 2 only raises
        // it; the one that finds 3 resets it to 0 and warns. Example: starting from 0, the fourth
        // heartbeat sent shows the warning.
        if (g_HeartBeatCount < 3) {
            ++g_HeartBeatCount;
            return;
        }
        g_HeartBeatCount = 0;
        // Each warning in a new window of its own, so the shared one keeps its message and an
        // earlier warning stays until its OK closes it.
        int instance = 1;
        // Example: with UnstableNetwork1 and UnstableNetwork2 loaded, the new warning opens as
        // UnstableNetwork3.
        while (Forms().isLoaded<frmMsgbox>(unstableNetworkWindowKey(instance)))
            ++instance;
        frmMsgbox::showMessage(QStringLiteral("The Network is unstable, please check the connection."),
            unstableNetworkWindowKey(instance));
    });
}

QString CMsgSender::unstableNetworkWindowKey(int instance)
{
    return QStringLiteral("UnstableNetwork") + QString::number(instance);
}

void CMsgSender::SendFxPriceRequest() const
{
    sendHeaderOnly("SendFxPriceRequest", MessageId::FxPriceRequest);
}

void CMsgSender::SendContractInfoRequest() const
{
    sendHeaderOnly("SendContractInfoRequest", MessageId::ContractInfoRequest);
}

bool CMsgSender::SendAddNewTradeRequest(const QString &ClientCode, const QString &ContractFx,
    const QString &BuySellCode, double Lots, double Rate, const QString &BoContractCode, const QString &isLockTrade,
    const QString &RefNum, const QString &QuoteRef) const
{
    // Returns sendUnit's result, so the caller learns whether building and sending went through
    // without a trapped error.
    return sendUnit("SendAddNewTradeRequest", MessageId::AddNewTradeRequest, [&] {
        ByteWriter body;
        // Fixed layout: each field has a set width or size, and the zero runs and the constant
        // 'Y', 0 and 'A' are written unchanged on every request.
        body.text(ClientCode, 15)
            .text(ContractFx, 10)
            .byte(code(BuySellCode))
            .real(Lots)
            .real(Rate)
            .text(BoContractCode, 10)
            .byte(code(isLockTrade))
            .text(RefNum, 10)
            .bytes(QByteArray(3, '\0'))
            .text(QuoteRef, 130)
            .bytes(QByteArray(30, '\0'))
            .byte('Y')
            .int32(0)
            .byte('A')
            .bytes(QByteArray(10, '\0'));
        return body.data();
    });
}

void CMsgSender::SendAddNewOrderRequest(const QString &ClientCode, const QString &OrderTypeCode,
    const QString &ContractFx, const QString &BuySellCode, double Lots, double Rate, const QString &ExpiryMode,
    const QString &BoContractCode, const QString &isLockTrade, const QString &RefNum, double OcoStopRate,
    qint32 TriggerOrder) const
{
    sendUnit("SendAddNewOrderRequest", MessageId::AddNewOrderRequest, [&] {
        // The expiry is worked out from the expiry mode, the system time and the day-end time at
        // the moment of sending, and is written with oleDate.
        const double expiry = OrderExpiry::Calculate(ExpiryMode, G_CalSystemTime(), dayEndTime());
        ByteWriter body;
        body.text(ClientCode, 15)
            .byte(code(OrderTypeCode))
            .text(ContractFx, 10)
            .byte(code(BuySellCode))
            .real(Lots)
            .real(Rate)
            .byte(code(ExpiryMode))
            .oleDate(expiry)
            .text(BoContractCode, 10)
            .byte(code(isLockTrade))
            .text(RefNum, 10)
            .real(OcoStopRate)
            .int32(TriggerOrder)
            .bytes(QByteArray(3, '\0'));
        return body.data();
    });
}

void CMsgSender::SendSystemInfoRequest() const
{
    sendHeaderOnly("SendSystemInfoRequest", MessageId::SystemInfoRequest);
}

void CMsgSender::SendActiveOrderRecoveryRequest() const
{
    sendHeaderOnly("SendActiveOrderRecoveryRequest", MessageId::ActiveOrderRecoveryRequest);
}

void CMsgSender::SendActiveTradeRecoveryRequest() const
{
    sendHeaderOnly("SendActiveTradeRecoveryRequest", MessageId::ActiveTradeRecoveryRequest);
}

void CMsgSender::SendOpenPositionsRecoveryRequest() const
{
    sendHeaderOnly("SendOpenPositionsRecoveryRequest", MessageId::OpenPositionsRecoveryRequest);
}

void CMsgSender::SendSystemDayRequest() const
{
    sendHeaderOnly("SendSystemDayRequest", MessageId::SystemDayRequest);
}

void CMsgSender::SendInactiveTradeRecoveryRequest(const QDateTime &StartDate, const QDateTime &EndDate) const
{
    sendHistory("SendInactiveTradeRecoveryRequest", MessageId::InactiveTradeRecoveryRequest, StartDate, EndDate);
}

void CMsgSender::SendInactiveOrderRecoveryRequest(const QDateTime &StartDate, const QDateTime &EndDate) const
{
    sendHistory("SendInactiveOrderRecoveryRequest", MessageId::InactiveOrderRecoveryRequest, StartDate, EndDate);
}

void CMsgSender::SendCancelOrderTradeRequest(qint32 RefCode, const QString &TicketType, const QString &Reason) const
{
    sendUnit("SendCancelOrderTradeRequest", MessageId::CancelOrderTradeRequest, [&] {
        ByteWriter body;
        // An empty TicketType becomes NUL rather than a blank; the reason is written at a fixed
        // 100-byte width.
        body.int32(RefCode).byte(code(TicketType, '\0')).text(Reason, 100);
        return body.data();
    });
}

bool CMsgSender::SendClientEnquiryRequest(const QString &ClientCode) const
{
    return sendUnit("SendClientEnquiryRequest", MessageId::ClientEnquiryRequest, [&] {
        ByteWriter body;
        // Only the client code varies; the rest is zero bytes and a zero real.
        body.text(ClientCode, 15).bytes(QByteArray(6, '\0')).real(0.0);
        return body.data();
    });
}

void CMsgSender::ReLogonToServer(const QString &UserName, const QString &password, const QString &LoginType) const
{
    sendLogon("ReLogonToServer", MessageId::ReLogonToServer, UserName, password, LoginType);
}

void CMsgSender::SendChangePasswordRequest(
    const QString &ClientCode, const QString &OldPass, const QString &NewPass) const
{
    sendUnit("SendChangePasswordRequest", MessageId::ChangePasswordRequest, [&] {
        ByteWriter body;
        // The client code takes 10 bytes here, against 15 in the other requests; both passwords
        // pass through blanksToNul at 41 bytes.
        body.text(ClientCode, 10).bytes(blanksToNul(OldPass, 41)).bytes(blanksToNul(NewPass, 41));
        return body.data();
    });
}

void CMsgSender::SendQuoteRequest(const QString &ContractFx, const QString &ClientCode, double ClientLot) const
{
    sendQuote("SendQuoteRequest", MessageId::QuoteRequest, ContractFx, ClientCode, ClientLot);
}

void CMsgSender::SendCancelQuoteRequest(const QString &ContractFx, const QString &ClientCode, double ClientLot) const
{
    sendQuote("SendCancelQuoteRequest", MessageId::CancelQuoteRequest, ContractFx, ClientCode, ClientLot);
}

void CMsgSender::SendOrderApprovalRequest() const
{
    sendHeaderOnly("SendOrderApprovalRequest", MessageId::OrderApprovalRequest);
}

bool CMsgSender::sendUnit(const char *procedure, MessageId id, const std::function<QByteArray()> &buildBody) const
{
    // The body is built before the header because the header carries its size; an error at any
    // step, a missing socket included, is trapped and reported under procedure, and the result is
    // what trapErrors returns.
    return trapErrors(OwnerKind::Class, className, QString::fromLatin1(procedure), [&] {
        const QByteArray body = buildBody();
        CPacketHeader header;
        header.setPk_id(static_cast<qint16>(id));
        header.setPk_len(static_cast<qint16>(body.size()));
        ByteWriter unit;
        // Unit layout: id, then body length, then the body. Example: a header-only request is just
        // the two 16-bit fields with a length of 0.
        unit.int16(header.pk_id()).int16(header.pk_len()).bytes(body);
        // One send per unit: a link that is down takes none of it.
        socket().SendData(unit.data());
    });
}

void CMsgSender::sendHeaderOnly(const char *procedure, MessageId id) const
{
    sendUnit(procedure, id, [] { return QByteArray(); });
}

void CMsgSender::sendLogon(const char *procedure, MessageId id, const QString &UserName, const QString &password,
    const QString &LoginType) const
{
    sendUnit(procedure, id, [&] {
        ByteWriter body;
        // First logon and relogon share this body; only the message id differs.
        body.bytes(blanksToNul(UserName, 15)).bytes(blanksToNul(password, 10)).byte(code(LoginType));
        return body.data();
    });
}

void CMsgSender::sendQuote(
    const char *procedure, MessageId id, const QString &ContractFx, const QString &ClientCode, double ClientLot) const
{
    sendUnit(procedure, id, [&] {
        ByteWriter body;
        // Request and cancel share this body; only the message id tells them apart.
        body.text(ContractFx, 10).real(ClientLot).text(ClientCode, 15);
        return body.data();
    });
}

void CMsgSender::sendHistory(
    const char *procedure, MessageId id, const QDateTime &StartDate, const QDateTime &EndDate) const
{
    // To the second, as the other clocks the server is given.
    sendUnit(procedure, id, [&] {
        ByteWriter body;
        body.date(NaiveDateTime::toTheSecond(StartDate)).date(NaiveDateTime::toTheSecond(EndDate));
        return body.data();
    });
}
