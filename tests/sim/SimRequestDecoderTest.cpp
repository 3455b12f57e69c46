// The server's reading of every request, against bytes written by hand from the layouts.
#include "SimMessageId.h"
#include "SimRequestDecoder.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace {

// Turns hex digits into raw bytes; used for numbers and dates written as they lie on the wire.
QByteArray hex(const char *digits)
{
    return QByteArray::fromHex(digits);
}

// ASCII text followed by NUL bytes up to the width.
QByteArray padded(const char *ascii, int width)
{
    // QByteArray built from a const char* stops at the first NUL, so a text with an inner NUL must
    // be built with an explicit length, as the re-logon case does.
    QByteArray bytes(ascii);
    return bytes + QByteArray(width - bytes.size(), '\0');
}

QByteArray nuls(int count)
{
    return QByteArray(count, '\0');
}

// Each constant holds the eight wire bytes of a double, in the order they are sent; the cases
// expect the decoder to read back the value the constant's name gives.
const char *const oneAndAHalf = "000000000000F83F";
const char *const two = "0000000000000040";
const char *const oneAndAQuarter = "000000000000F43F";
// Dates travel as the same eight-byte doubles in OLE form, a day count with the time as its
// fraction.
const char *const first1March2024 = "0000000000"
                                    "25E640"; // 45352.0
const char *const noon7March2024 = "00000000D0"
                                   "25E640"; // 45358.5
const char *const digestDemo123 = "3F3C9E6BA019FA196BB5E40337FA7FE582B32FB2"; // SHA-1 of "demo123 "
const char *const digestNew456 = "A88A594A9041879B4EEA31CA1CD5E011C0B02C05"; // SHA-1 of "new456 "

// One row gives the message id, its body bytes, the name the decoder must report and every field
// it must yield, no more and no fewer.
struct Case
{
    const char *title;
    int id;
    QByteArray body;
    const char *name;
    QVariantMap fields;
};

// Builds a local date-time on the hour, compared with the decoder's date fields.
QDateTime at(int year, int month, int day, int hour = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, 0));
}

// Trailing NULs of a text field are dropped, but an inner NUL is kept: the re-logon password
// "a\0b" plus 7 NULs fills its 10 bytes and comes back as three characters.
std::vector<Case> cases()
{
    // Widths follow the layout field by field; for example the quote request is 10 + 8 + 15 = 33
    // bytes. Blank one-letter codes come back as a blank, a zero date as 1899-12-30, zero numbers
    // as 0 and empty references as empty strings. A NUL ticket type becomes an empty string, and
    // RefCode is signed, so FFFFFFFF reads as -1. Bytes the layout only fills, such as the client
    // enquiry's 6 + 8 trailing NULs, yield no field at all.
    return {
        {"quote request, the worked example", SimMessageId::QuoteRequest,
            padded("EURUSD", 10) + hex(oneAndAHalf) + padded("C001", 15), "QuoteRequest",
            {{"ContractFx", "EURUSD"}, {"ClientLot", 1.5}, {"ClientCode", "C001"}}},
        {"cancel of a quote", SimMessageId::CancelQuoteRequest, padded("USDJPY", 10) + hex(two) + padded("demo", 15),
            "CancelQuoteRequest", {{"ContractFx", "USDJPY"}, {"ClientLot", 2.0}, {"ClientCode", "demo"}}},
        {"logon", SimMessageId::LogonToServer, padded("demo", 15) + padded("demo123", 10) + "T", "LogonToServer",
            {{"UserName", "demo"}, {"password", "demo123"}, {"LoginType", "T"}}},
        {"re-logon, inner blank of the password sent as NUL", SimMessageId::ReLogonToServer,
            padded("demo", 15) + QByteArray("a\0b", 3) + nuls(7) + "T", "ReLogonToServer",
            {{"UserName", "demo"}, {"password", QString::fromLatin1("a\0b", 3)}, {"LoginType", "T"}}},
        {"client enquiry", SimMessageId::ClientEnquiryRequest, padded("demo", 15) + nuls(6) + nuls(8),
            "ClientEnquiryRequest", {{"ClientCode", "demo"}}},
        {"change of password, two digests", SimMessageId::ChangePasswordRequest,
            padded("demo", 10) + QByteArray(digestDemo123) + nuls(1) + QByteArray(digestNew456) + nuls(1),
            "ChangePasswordRequest", {{"ClientCode", "demo"}, {"OldPass", digestDemo123}, {"NewPass", digestNew456}}},
        {"order history", SimMessageId::InactiveOrderRecoveryRequest, hex(first1March2024) + hex(noon7March2024),
            "InactiveOrderRecoveryRequest", {{"StartDate", at(2024, 3, 1)}, {"EndDate", at(2024, 3, 7, 12)}}},
        {"trade history", SimMessageId::InactiveTradeRecoveryRequest, hex(first1March2024) + hex(first1March2024),
            "InactiveTradeRecoveryRequest", {{"StartDate", at(2024, 3, 1)}, {"EndDate", at(2024, 3, 1)}}},
        {"new order, a day limit order", SimMessageId::AddNewOrderRequest,
            padded("demo", 15) + "L" + padded("EURUSD", 10) + "B" + hex(two) + hex(oneAndAQuarter) + "D"
                + hex(noon7March2024) + padded("EU", 10) + "N" + padded("60001", 10) + hex(oneAndAHalf)
                + hex("07000000") + nuls(3),
            "AddNewOrderRequest",
            {{"ClientCode", "demo"}, {"OrderTypeCode", "L"}, {"ContractFx", "EURUSD"}, {"BuySellCode", "B"},
                {"Lots", 2.0}, {"Rate", 1.25}, {"ExpiryMode", "D"}, {"ExpiryDate", at(2024, 3, 7, 12)},
                {"BoContractCode", "EU"}, {"isLockTrade", "N"}, {"RefNum", "60001"}, {"OcoStopRate", 1.5},
                {"TriggerOrder", 7}}},
        {"new order, empty codes go out as blanks", SimMessageId::AddNewOrderRequest,
            padded("demo", 15) + " " + padded("EURUSD", 10) + " " + hex(two) + hex(oneAndAQuarter) + " " + nuls(8)
                + padded("EU", 10) + " " + nuls(10) + nuls(8) + nuls(4) + nuls(3),
            "AddNewOrderRequest",
            {{"ClientCode", "demo"}, {"OrderTypeCode", " "}, {"ContractFx", "EURUSD"}, {"BuySellCode", " "},
                {"Lots", 2.0}, {"Rate", 1.25}, {"ExpiryMode", " "}, {"ExpiryDate", at(1899, 12, 30)},
                {"BoContractCode", "EU"}, {"isLockTrade", " "}, {"RefNum", ""}, {"OcoStopRate", 0.0},
                {"TriggerOrder", 0}}},
        {"new trade", SimMessageId::AddNewTradeRequest,
            padded("demo", 15) + padded("EURUSD", 10) + "S" + hex(oneAndAHalf) + hex(oneAndAQuarter) + padded("EU", 10)
                + "Y" + padded("", 10) + nuls(3) + padded("EURUSD-00000042", 130) + nuls(15) + nuls(15) + "Y" + nuls(4)
                + "A" + nuls(10),
            "AddNewTradeRequest",
            {{"ClientCode", "demo"}, {"ContractFx", "EURUSD"}, {"BuySellCode", "S"}, {"Lots", 1.5}, {"Rate", 1.25},
                {"BoContractCode", "EU"}, {"isLockTrade", "Y"}, {"RefNum", ""}, {"QuoteRef", "EURUSD-00000042"}}},
        {"cancel of an order", SimMessageId::CancelOrderTradeRequest,
            hex("67120000") + "O" + padded("Client Cancal", 100), "CancelOrderTradeRequest",
            {{"RefCode", 4711}, {"TicketType", "O"}, {"Reason", "Client Cancal"}}},
        {"cancel, empty ticket type goes out as NUL", SimMessageId::CancelOrderTradeRequest,
            hex("FFFFFFFF") + nuls(1) + padded("", 100), "CancelOrderTradeRequest",
            {{"RefCode", -1}, {"TicketType", ""}, {"Reason", ""}}},
    };
}

} // namespace

TEST(SimRequestDecoder, DecodesEveryRequestLayout)
{
    // The default code page is enough here, since every text in these bodies is plain ASCII.
    const SimRequestDecoder decoder {SimCodePage()};
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.title);
        const SimRequest request = decoder.decode(c.id, c.body);
        EXPECT_EQ(request.name, QString::fromLatin1(c.name));
        // The decoder keeps the body, and its size must equal the layout length for the id.
        EXPECT_EQ(request.body.size(), SimRequestDecoder::bodyLength(c.id));
        EXPECT_TRUE(request.problems.isEmpty()) << request.problems.join(QStringLiteral("; ")).toStdString();
        for (auto it = c.fields.begin(); it != c.fields.end(); ++it)
            EXPECT_EQ(request.fields.value(it.key()), it.value()) << it.key().toStdString();
        // Comparing the counts catches any field the decoder reports beyond the expected ones.
        EXPECT_EQ(request.fields.size(), c.fields.size());
    }
}

TEST(SimRequestDecoder, HeaderOnlyRequestsHaveNoBody)
{
    const SimRequestDecoder decoder {SimCodePage()};
    // Ids that are sent with only the 4-byte header and no body.
    const std::vector<std::pair<int, const char *>> headerOnly = {
        {40, "FxPriceRequest"},
        {83, "SystemDayRequest"},
        {199, "HeartBeat"},
        {1420, "ActiveOrderRecoveryRequest"},
        {1430, "ActiveTradeRecoveryRequest"},
        {1570, "ContractInfoRequest"},
        {1580, "OpenPositionsRecoveryRequest"},
        {1585, "SystemInfoRequest"},
        {5020, "OrderApprovalRequest"},
    };
    for (const auto &[id, name] : headerOnly) {
        SCOPED_TRACE(name);
        // An empty body is the valid one for these ids, while a single extra byte must be
        // reported.
        const SimRequest empty = decoder.decode(id, QByteArray());
        EXPECT_EQ(empty.name, QString::fromLatin1(name));
        EXPECT_TRUE(empty.problems.isEmpty());
        EXPECT_FALSE(decoder.decode(id, nuls(1)).problems.isEmpty()) << "a body after a header-only request";
    }
}

TEST(SimRequestDecoder, ReportsBytesThatBreakTheLayout)
{
    const SimRequestDecoder decoder {SimCodePage()};
    // A new-trade body that decodes cleanly, 242 bytes long, with NUL fill from offset 196 to 225
    // and a fixed 'A' near its end.
    const QByteArray trade = padded("demo", 15) + padded("EURUSD", 10) + "S" + hex(oneAndAHalf) + hex(oneAndAHalf)
        + padded("EU", 10) + "Y" + padded("", 10) + nuls(3) + padded("Q", 130) + nuls(30) + "Y" + nuls(4) + "A"
        + nuls(10);
    // Checked first, so each broken variant below differs from a body that is known to pass.
    ASSERT_TRUE(decoder.decode(SimMessageId::AddNewTradeRequest, trade).problems.isEmpty());

    QByteArray wrongLetter = trade;
    // The fixed letter sits at 15+10+1+8+8+10+1+10+3+130+30+1+4 = 231, and anything other than 'A'
    // there must be reported.
    wrongLetter[231] = 'B';
    QByteArray dirtyFill = trade;
    // Offset 200 falls inside the 30 NUL bytes that run from 196 to 225.
    dirtyFill[200] = 'x';
    // The digests must be upper-case hex, so the same text in lower case is refused.
    QByteArray lowerCaseDigest
        = padded("demo", 10) + QByteArray(digestDemo123).toLower() + nuls(1) + QByteArray(digestNew456) + nuls(1);
    // Each 40-character digest must be closed by a NUL; a blank in that place is refused.
    QByteArray digestWithoutNul
        = padded("demo", 10) + QByteArray(digestDemo123) + " " + QByteArray(digestNew456) + nuls(1);

    const struct
    {
        const char *title;
        int id;
        QByteArray body;
    } broken[] = {
        {"fixed letter at 231 is not A", SimMessageId::AddNewTradeRequest, wrongLetter},
        {"fill byte not NUL", SimMessageId::AddNewTradeRequest, dirtyFill},
        {"body one byte short", SimMessageId::AddNewTradeRequest, trade.left(241)},
        {"body one byte long", SimMessageId::AddNewTradeRequest, trade + "x"},
        {"digest in lower case", SimMessageId::ChangePasswordRequest, lowerCaseDigest},
        {"digest followed by a blank", SimMessageId::ChangePasswordRequest, digestWithoutNul},
        {"id that is no request", 12, QByteArray()},
    };
    for (const auto &b : broken) {
        SCOPED_TRACE(b.title);
        EXPECT_FALSE(decoder.decode(b.id, b.body).problems.isEmpty());
    }
    // A body of the wrong length is rejected whole, and no field is read from it.
    EXPECT_TRUE(decoder.decode(SimMessageId::AddNewTradeRequest, trade.left(241)).fields.isEmpty())
        << "a short body is not read";
}

TEST(SimRequestDecoder, TextGoesThroughTheCodePage)
{
    // With GBK the Reason bytes are decoded as GBK text.
    const SimRequestDecoder decoder {SimCodePage("GBK")};
    // "中文" in GBK is D6 D0 CE C4.
    const SimRequest request
        = decoder.decode(SimMessageId::CancelOrderTradeRequest, hex("01000000") + "O" + hex("D6D0CEC4") + nuls(96));
    EXPECT_EQ(request.text(QStringLiteral("Reason")), QString::fromUtf8("中文"));
}

TEST(SimRequestDecoder, ProxyLogonText)
{
    const SimRequestDecoder decoder {SimCodePage()};
    // The proxy logon is slash-separated text rather than a binary body: the user name is its
    // second part and the connection name its fifth.
    const SimRequest good = decoder.decodeProxyLogon("N/ABC/serverID/sessionID/QRV_NAX");
    EXPECT_EQ(good.name, QStringLiteral("LogonToProxy"));
    EXPECT_TRUE(good.problems.isEmpty());
    EXPECT_EQ(good.text(QStringLiteral("UserName")), QStringLiteral("ABC"));
    EXPECT_EQ(good.text(QStringLiteral("ProxyConnectionName")), QStringLiteral("QRV_NAX"));
    EXPECT_FALSE(decoder.decodeProxyLogon("N/ABC/server/sessionID/QZ").problems.isEmpty());
}
