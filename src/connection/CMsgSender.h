#pragma once

#include <functional>

#include <QDateTime>
#include <QString>

#include "connection/MessageId.h"

class QByteArray;

// One procedure per request to the dealing server. Each builds its whole unit (header and
// body, at the layout's fixed offsets) and hands it to the main window's socket in one
// send. Every procedure traps its own errors: the box names it, nothing of the unit is
// written, and the caller carries on.
class CMsgSender
{
public:
    // Opens the connection to g_Host:g_Port; sends nothing.
    void ConnectToServer() const;
    // The proxy logon; UserName is the logon dialog's user box as it stands (sent trimmed).
    void LogonToProxy(const QString &UserName) const;
    void LogonToServer(const QString &UserName, const QString &password, const QString &LoginType) const;
    // Sends HeartBeat and counts it; the fourth without a reply opens the unstable-network
    // warning in a new message window of its own and starts the count again.
    void SendHeartBeat() const;
    // The instance key of the warning windows, numbered from 1; a new warning takes the
    // first number that no open warning holds.
    static QString unstableNetworkWindowKey(int instance);
    void SendFxPriceRequest() const;
    void SendContractInfoRequest() const;
    // True when the unit went out, so a ticket never closes as if it had dealt.
    bool SendAddNewTradeRequest(const QString &ClientCode, const QString &ContractFx, const QString &BuySellCode,
        double Lots, double Rate, const QString &BoContractCode, const QString &isLockTrade, const QString &RefNum,
        const QString &QuoteRef) const;
    void SendAddNewOrderRequest(const QString &ClientCode, const QString &OrderTypeCode, const QString &ContractFx,
        const QString &BuySellCode, double Lots, double Rate, const QString &ExpiryMode, const QString &BoContractCode,
        const QString &isLockTrade, const QString &RefNum, double OcoStopRate, qint32 TriggerOrder) const;
    void SendSystemInfoRequest() const;
    void SendActiveOrderRecoveryRequest() const;
    void SendActiveTradeRecoveryRequest() const;
    void SendOpenPositionsRecoveryRequest() const;
    void SendSystemDayRequest() const;
    void SendInactiveTradeRecoveryRequest(const QDateTime &StartDate, const QDateTime &EndDate) const;
    void SendInactiveOrderRecoveryRequest(const QDateTime &StartDate, const QDateTime &EndDate) const;
    void SendCancelOrderTradeRequest(qint32 RefCode, const QString &TicketType, const QString &Reason) const;
    // Whether the request went out, so that the enquiry window does not wait for nothing.
    bool SendClientEnquiryRequest(const QString &ClientCode) const;
    void ReLogonToServer(const QString &UserName, const QString &password, const QString &LoginType) const;
    void SendChangePasswordRequest(const QString &ClientCode, const QString &OldPass, const QString &NewPass) const;
    void SendQuoteRequest(const QString &ContractFx, const QString &ClientCode, double ClientLot) const;
    void SendCancelQuoteRequest(const QString &ContractFx, const QString &ClientCode, double ClientLot) const;
    void SendOrderApprovalRequest() const;

private:
    // Builds the body, prefixes the header and sends the unit whole; on any error shows
    // the box of `procedure`. Returns whether the unit went out.
    bool sendUnit(const char *procedure, MessageId id, const std::function<QByteArray()> &buildBody) const;
    void sendHeaderOnly(const char *procedure, MessageId id) const;
    void sendLogon(const char *procedure, MessageId id, const QString &UserName, const QString &password,
        const QString &LoginType) const;
    void sendQuote(const char *procedure, MessageId id, const QString &ContractFx, const QString &ClientCode,
        double ClientLot) const;
    void sendHistory(const char *procedure, MessageId id, const QDateTime &StartDate, const QDateTime &EndDate) const;
};
