/*
 * Turns request bodies into SimRequest values using a static table of fixed layouts, one for each
 * message id. decode finds the layout and checks the body length. It then walks the fields in
 * order: text, code, number and date fields are read through SimWireReader into the fields map,
 * while fill and letter fields only add to problems when their bytes differ. Change-password
 * requests get an extra digest check. The proxy logon has no binary layout, so decodeProxyLogon
 * splits its slash-separated text instead.
 */
#include "SimRequestDecoder.h"

#include "SimMessageId.h"
#include "SimWireReader.h"

#include <QRegularExpression>

#include <vector>

namespace {

// Text and Code both decode through the code page, a Code being a one-byte text. Fill and Letter
// carry no value and serve only as checks.
enum class Kind { Text, Code, Int32, Double, Date, Fill, Letter };

struct Field
{
    int offset;
    Kind kind;
    // Int32, Double and Date fields are read without their width. In the table, each next field's
    // offset is the previous offset plus its width.
    int width;
    const char *name; // the letter expected, for Kind::Letter
};

struct Layout
{
    int id;
    const char *name;
    // The body length is in bytes and equals the last field's offset plus its width, for example
    // 85 + 3 = 88 for AddNewOrderRequest. A length of 0 marks a request with no body.
    int length;
    std::vector<Field> fields;
};

const std::vector<Layout> &layouts()
{
    // The table is built once, on first use. Entries with an empty field list decode to a name
    // alone.
    static const std::vector<Layout> all = {
        {SimMessageId::QuoteRequest, "QuoteRequest", 33,
            {{0, Kind::Text, 10, "ContractFx"}, {10, Kind::Double, 8, "ClientLot"},
                {18, Kind::Text, 15, "ClientCode"}}},
        {SimMessageId::CancelQuoteRequest, "CancelQuoteRequest", 33,
            {{0, Kind::Text, 10, "ContractFx"}, {10, Kind::Double, 8, "ClientLot"},
                {18, Kind::Text, 15, "ClientCode"}}},
        {SimMessageId::FxPriceRequest, "FxPriceRequest", 0, {}},
        {SimMessageId::SystemDayRequest, "SystemDayRequest", 0, {}},
        {SimMessageId::LogonToServer, "LogonToServer", 26,
            {{0, Kind::Text, 15, "UserName"}, {15, Kind::Text, 10, "password"}, {25, Kind::Code, 1, "LoginType"}}},
        {SimMessageId::ReLogonToServer, "ReLogonToServer", 26,
            {{0, Kind::Text, 15, "UserName"}, {15, Kind::Text, 10, "password"}, {25, Kind::Code, 1, "LoginType"}}},
        {SimMessageId::ClientEnquiryRequest, "ClientEnquiryRequest", 29,
            {{0, Kind::Text, 15, "ClientCode"}, {15, Kind::Fill, 6, nullptr}, {21, Kind::Fill, 8, nullptr}}},
        {SimMessageId::HeartBeat, "HeartBeat", 0, {}},
        {SimMessageId::ChangePasswordRequest, "ChangePasswordRequest", 92,
            {{0, Kind::Text, 10, "ClientCode"}, {10, Kind::Text, 41, "OldPass"}, {51, Kind::Text, 41, "NewPass"}}},
        {SimMessageId::ActiveOrderRecoveryRequest, "ActiveOrderRecoveryRequest", 0, {}},
        {SimMessageId::ActiveTradeRecoveryRequest, "ActiveTradeRecoveryRequest", 0, {}},
        {SimMessageId::InactiveOrderRecoveryRequest, "InactiveOrderRecoveryRequest", 16,
            {{0, Kind::Date, 8, "StartDate"}, {8, Kind::Date, 8, "EndDate"}}},
        {SimMessageId::InactiveTradeRecoveryRequest, "InactiveTradeRecoveryRequest", 16,
            {{0, Kind::Date, 8, "StartDate"}, {8, Kind::Date, 8, "EndDate"}}},
        {SimMessageId::AddNewOrderRequest, "AddNewOrderRequest", 88,
            {{0, Kind::Text, 15, "ClientCode"}, {15, Kind::Code, 1, "OrderTypeCode"},
                {16, Kind::Text, 10, "ContractFx"}, {26, Kind::Code, 1, "BuySellCode"}, {27, Kind::Double, 8, "Lots"},
                {35, Kind::Double, 8, "Rate"}, {43, Kind::Code, 1, "ExpiryMode"}, {44, Kind::Date, 8, "ExpiryDate"},
                {52, Kind::Text, 10, "BoContractCode"}, {62, Kind::Code, 1, "isLockTrade"},
                {63, Kind::Text, 10, "RefNum"}, {73, Kind::Double, 8, "OcoStopRate"},
                {81, Kind::Int32, 4, "TriggerOrder"}, {85, Kind::Fill, 3, nullptr}}},
        {SimMessageId::AddNewTradeRequest, "AddNewTradeRequest", 242,
            {{0, Kind::Text, 15, "ClientCode"}, {15, Kind::Text, 10, "ContractFx"}, {25, Kind::Code, 1, "BuySellCode"},
                {26, Kind::Double, 8, "Lots"}, {34, Kind::Double, 8, "Rate"}, {42, Kind::Text, 10, "BoContractCode"},
                {52, Kind::Code, 1, "isLockTrade"}, {53, Kind::Text, 10, "RefNum"}, {63, Kind::Fill, 3, nullptr},
                {66, Kind::Text, 130, "QuoteRef"}, {196, Kind::Fill, 15, nullptr}, {211, Kind::Fill, 15, nullptr},
                {226, Kind::Letter, 1, "Y"}, {227, Kind::Fill, 4, nullptr}, {231, Kind::Letter, 1, "A"},
                {232, Kind::Fill, 10, nullptr}}},
        {SimMessageId::CancelOrderTradeRequest, "CancelOrderTradeRequest", 105,
            {{0, Kind::Int32, 4, "RefCode"}, {4, Kind::Code, 1, "TicketType"}, {5, Kind::Text, 100, "Reason"}}},
        {SimMessageId::ContractInfoRequest, "ContractInfoRequest", 0, {}},
        {SimMessageId::OpenPositionsRecoveryRequest, "OpenPositionsRecoveryRequest", 0, {}},
        {SimMessageId::SystemInfoRequest, "SystemInfoRequest", 0, {}},
        {SimMessageId::OrderApprovalRequest, "OrderApprovalRequest", 0, {}},
    };
    return all;
}

const Layout *layoutOf(int id)
{
    // This is a linear search, and if an id appeared twice the first entry would win.
    for (const Layout &layout : layouts()) {
        if (layout.id == id)
            return &layout;
    }
    return nullptr;
}

void checkDigest(SimRequest &request, const char *field, int offset)
{
    // A digest is 40 upper-case hexadecimal digits followed by one NUL byte.
    static const QRegularExpression digest(QStringLiteral("^[0-9A-F]{40}$"));
    // request.text has its NUL padding stripped, so the pattern sees only the digits, while the
    // byte right after them is checked in the raw body. Widths of 41 put these NULs at bytes 50
    // and 91, both inside the 92-byte body.
    if (!digest.match(request.text(QString::fromLatin1(field))).hasMatch() || request.body.at(offset + 40) != '\0')
        request.problems << QStringLiteral("%1 is not 40 upper-case hex digits and a NUL").arg(field);
}

} // namespace

SimRequestDecoder::SimRequestDecoder(const SimCodePage &codePage)
    : m_codePage(codePage)
{ }

QString SimRequestDecoder::nameOf(int id)
{
    // The proxy logon has no entry in the table, so its name is given here.
    if (id == SimMessageId::ProxyLogon)
        return QStringLiteral("LogonToProxy");
    const Layout *layout = layoutOf(id);
    return layout ? QString::fromLatin1(layout->name) : QString();
}

int SimRequestDecoder::bodyLength(int id)
{
    const Layout *layout = layoutOf(id);
    // -1 marks an unknown id, which keeps it apart from the 0 of a request with no body.
    return layout ? layout->length : -1;
}

SimRequest SimRequestDecoder::decode(int id, const QByteArray &body) const
{
    SimRequest request;
    request.id = id;
    request.body = body;
    const Layout *layout = layoutOf(id);
    if (!layout) {
        request.name = QStringLiteral("Unknown");
        request.problems << QStringLiteral("id %1 is no request").arg(id);
        return request;
    }
    request.name = QString::fromLatin1(layout->name);
    // A longer body is still decoded, and its extra bytes are ignored. A shorter one returns with
    // only the problem and no fields, so no read goes past the end.
    if (body.size() != layout->length) {
        request.problems << QStringLiteral("body of %1 bytes, layout of %2").arg(body.size()).arg(layout->length);
        if (body.size() < layout->length)
            return request;
    }

    const SimWireReader reader(body, m_codePage);
    for (const Field &field : layout->fields) {
        // Fill fields carry a null name. For a Letter field the name is the expected byte, so it
        // shows up in the problem text but is never inserted into fields.
        const QString name = QString::fromLatin1(field.name ? field.name : "");
        switch (field.kind) {
        case Kind::Text:
        case Kind::Code:
            request.fields.insert(name, reader.textAt(field.offset, field.width));
            break;
        case Kind::Int32:
            request.fields.insert(name, reader.int32At(field.offset));
            break;
        case Kind::Double:
            request.fields.insert(name, reader.doubleAt(field.offset));
            break;
        case Kind::Date:
            request.fields.insert(name, reader.dateAt(field.offset));
            break;
        case Kind::Fill:
            if (!reader.isZeroAt(field.offset, field.width))
                request.problems
                    << QStringLiteral("fill of %1 bytes at %2 is not NUL").arg(field.width).arg(field.offset);
            break;
        case Kind::Letter:
            // Only the first character of the name is compared, for example "Y" at offset 226 of
            // AddNewTradeRequest.
            if (reader.byteAt(field.offset) != static_cast<quint8>(field.name[0]))
                request.problems << QStringLiteral("byte at %1 is not \"%2\"").arg(field.offset).arg(name);
            break;
        }
    }
    // This runs only after the length check has passed, so both digest terminators lie inside the
    // body.
    if (id == SimMessageId::ChangePasswordRequest) {
        checkDigest(request, "OldPass", 10);
        checkDigest(request, "NewPass", 51);
    }
    return request;
}

SimRequest SimRequestDecoder::decodeProxyLogon(const QByteArray &text) const
{
    SimRequest request;
    request.id = SimMessageId::ProxyLogon;
    request.name = nameOf(request.id);
    request.body = text;
    const QString decoded = m_codePage.decode(text);
    request.fields.insert(QStringLiteral("Text"), decoded);
    // Example: "N/u1/serverID/sessionID/p1" splits into five parts. The third and fourth parts
    // must be those literal words, and the second and fifth become the user and the connection
    // name.
    const QStringList parts = decoded.split(QLatin1Char('/'));
    if (parts.size() != 5 || parts.at(0) != QLatin1String("N") || parts.at(2) != QLatin1String("serverID")
        || parts.at(3) != QLatin1String("sessionID")) {
        // Text is kept even when the shape is wrong, but UserName and ProxyConnectionName are then
        // absent.
        request.problems << QStringLiteral("proxy logon text is not N/user/serverID/sessionID/name");
        return request;
    }
    request.fields.insert(QStringLiteral("UserName"), parts.at(1));
    request.fields.insert(QStringLiteral("ProxyConnectionName"), parts.at(4));
    return request;
}
