/*
 * Checks the bytes each CMsgSender request writes to the main socket, and the error box shown when
 * a request cannot be built or sent. The fixture installs a connected FakeWinsock as the main
 * socket, fixes the clock so box texts end in 09:41:07, and records message boxes instead of
 * showing them. The server units start with a four-byte header: the message id and the body
 * length, each as a little-endian 16-bit value, followed by fixed-width fields padded with NUL.
 * The proxy logon instead starts with a two-byte big-endian length. Expected bytes are assembled
 * from hex, literal text and NUL runs, so each field's width can be read off.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>

#include "connection/CMsgSender.h"
#include "connection/MainSocket.h"
#include "core/Global.h"
#include "platform/AnsiCodec.h"
#include "support/FakeWinsock.h"
#include "support/FixedClock.h"
#include "support/MsgBoxRecorder.h"
#include "support/StoreReset.h"

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text)); // blanks between the bytes are skipped
}

QByteArray nuls(int count)
{
    return QByteArray(count, '\0');
}

class CMsgSenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        socket.simulateConnected();
        MainSocket::set(&socket);
        resetStoreForTests();
        g_ServerTimeOffset = QStringLiteral("0"); // as set by the server's clock at the end of the download
        // QRV_NAX is the last part of the proxy logon text checked below.
        g_ProxyConnectionName = QStringLiteral("QRV_NAX");
    }
    // The language goes back to "E" because one test switches the codec to "S" through a static
    // call, which would otherwise carry into later tests.
    void TearDown() override
    {
        MainSocket::set(nullptr);
        resetStoreForTests();
        AnsiCodec::setLanguage(QStringLiteral("E"));
    }

    // The one unit written, checked to have gone out in a single send.
    QByteArray unit() const
    {
        // A request split over several sends fails here, even if the joined bytes match.
        EXPECT_EQ(socket.sends().size(), 1);
        return socket.sent();
    }

    // Box texts end with this clock's time. Order expiries are worked out from it unless a test
    // sets another time.
    FixedClock clock {QDateTime(QDate(2024, 1, 10), QTime(9, 41, 7))}; // a Wednesday
    MsgBoxRecorder boxes;
    FakeWinsock socket;
    const CMsgSender sender {};
};

TEST_F(CMsgSenderTest, QuoteRequestMatchesTheWorkedExample)
{
    // The length 0x21 is 33: a 10-byte contract code, the amount 1.5 as an 8-byte double, and a
    // 15-byte client code.
    sender.SendQuoteRequest(QStringLiteral("EURUSD"), QStringLiteral("C001"), 1.5);
    EXPECT_EQ(unit(), hex("0A 00 21 00  45 55 52 55 53 44 00 00 00 00  00 00 00 00 00 00 F8 3F") + "C001" + nuls(11));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(CMsgSenderTest, CancelQuoteRequestHasTheQuoteLayoutUnderItsOwnId)
{
    sender.SendCancelQuoteRequest(QString(), QStringLiteral("C001"), 2.25);
    // The empty contract code becomes ten NUL bytes. The id is 0x0B instead of the quote request's
    // 0x0A, but the 33-byte body is laid out the same way.
    EXPECT_EQ(unit(), hex("0B 00 21 00") + nuls(10) + hex("00 00 00 00 00 00 02 40") + "C001" + nuls(11));
}

TEST_F(CMsgSenderTest, HeaderOnlyRequestsAreTheirIdAndAZeroLength)
{
    const struct
    {
        // A pointer to a const member that takes no arguments, so one loop can call every
        // header-only request.
        void (CMsgSender::*send)() const;
        const char *bytes;
    } cases[] = {
        {&CMsgSender::SendFxPriceRequest, "28 00 00 00"},
        {&CMsgSender::SendSystemDayRequest, "53 00 00 00"},
        {&CMsgSender::SendHeartBeat, "C7 00 00 00"},
        {&CMsgSender::SendActiveOrderRecoveryRequest, "8C 05 00 00"},
        {&CMsgSender::SendActiveTradeRecoveryRequest, "96 05 00 00"},
        {&CMsgSender::SendContractInfoRequest, "22 06 00 00"},
        {&CMsgSender::SendOpenPositionsRecoveryRequest, "2C 06 00 00"},
        {&CMsgSender::SendSystemInfoRequest, "31 06 00 00"},
        {&CMsgSender::SendOrderApprovalRequest, "9C 13 00 00"},
    };
    for (const auto &c : cases) {
        // Cleared before each call, so unit() sees only that request's bytes.
        socket.clearSent();
        (sender.*c.send)();
        EXPECT_EQ(unit(), hex(c.bytes)) << c.bytes;
    }
}

TEST_F(CMsgSenderTest, LogonTurnsBlanksIntoNulAndWritesTheLoginTypeAsOneByte)
{
    // As typed: a leading and an inner blank become NUL, the password is cut to 10 bytes.
    sender.LogonToServer(QStringLiteral(" AB C"), QStringLiteral("p w45678901"), QStringLiteral("T"));
    // The length 0x1A is 26: 15 bytes of user name, 10 of password and 1 of login type. " AB C"
    // becomes 00 41 42 00 43 followed by ten NUL bytes, and the 11-character password loses its
    // last character.
    EXPECT_EQ(unit(), hex("66 00 1A 00  00 41 42 00 43") + nuls(10) + hex("70 00 77 34 35 36 37 38 39 30") + "T");

    socket.clearSent();
    // The 16-letter name is cut to 15 bytes, "secret" is padded with NUL to 10, and only the first
    // letter of "Type" is written.
    sender.ReLogonToServer(QStringLiteral("ABCDEFGHIJKLMNOP"), QStringLiteral("secret"), QStringLiteral("Type"));
    EXPECT_EQ(unit(), hex("68 00 1A 00") + "ABCDEFGHIJKLMNO" + "secret" + nuls(4) + "T");
}

TEST_F(CMsgSenderTest, DoubleByteUserNameIsNeverCutInsideACharacter)
{
    // With language "S", the expected field shows that seven of these characters encode to 14
    // bytes. Eight would need 16 bytes of the 15-byte field, so the name is cut at seven and the
    // last byte is NUL instead of half a character.
    AnsiCodec::setLanguage(QStringLiteral("S"));
    const QString eightChinese = QString::fromUtf8("\u4E2D\u6587\u4E2D\u6587\u4E2D\u6587\u4E2D\u6587");
    sender.LogonToServer(eightChinese, QStringLiteral("pw"), QStringLiteral("T"));
    const QByteArray sent = unit();
    ASSERT_EQ(sent.size(), 4 + 26);
    EXPECT_EQ(sent.mid(4, 15), AnsiCodec::encode(eightChinese.left(7)) + nuls(1));
}

TEST_F(CMsgSenderTest, ClientEnquiryRequest)
{
    sender.SendClientEnquiryRequest(QStringLiteral("C001"));
    // The length 0x1D is 29: the 15-byte client code, then 6 and 8 NUL bytes that no argument
    // fills.
    EXPECT_EQ(unit(), hex("6A 00 1D 00") + "C001" + nuls(11) + nuls(6) + nuls(8));
}

TEST_F(CMsgSenderTest, ChangePasswordCutsTheClientCodeToTenBytesAndEndsEachDigestWithNul)
{
    const QString oldDigest = QStringLiteral("0123456789ABCDEF0123456789ABCDEF01234567");
    const QString newDigest = QStringLiteral("FEDCBA9876543210FEDCBA9876543210FEDCBA98");
    // The length 0x5C is 92: the client code cut to 10 bytes, then two 41-byte digest fields. Each
    // digest's trailing blank is written as NUL.
    sender.SendChangePasswordRequest(
        QStringLiteral("ABCDEFGHIJKLMNOP"), oldDigest + QLatin1Char(' '), newDigest + QLatin1Char(' '));
    EXPECT_EQ(
        unit(), hex("78 05 5C 00") + "ABCDEFGHIJ" + oldDigest.toLatin1() + nuls(1) + newDigest.toLatin1() + nuls(1));
}

// Dates to the second: a picker's value taken from a clock with milliseconds loses them.
TEST_F(CMsgSenderTest, HistoryRequestsCarryTwoOleDatesToTheSecond)
{
    // The body length 0x10 is 16: the start and end as two 8-byte OLE date doubles. In the second
    // case, the end at 12:00:00.500 gives the same bytes as 12:00 in the first case, so the
    // milliseconds are dropped, not rounded up.
    const struct
    {
        QDateTime start;
        QDateTime end;
        QByteArray dates;
    } cases[] = {
        {QDateTime(QDate(2024, 1, 10), QTime(0, 0)), QDateTime(QDate(2024, 1, 12), QTime(12, 0)),
            hex("00 00 00 00 A0 1E E6 40  00 00 00 00 F0 1E E6 40")},
        {QDateTime(QDate(2024, 1, 10), QTime(9, 41, 7, 999)), QDateTime(QDate(2024, 1, 12), QTime(12, 0, 0, 500)),
            hex("66 7C E8 E9 AC 1E E6 40  00 00 00 00 F0 1E E6 40")},
    };
    for (const auto &c : cases) {
        socket.clearSent();
        // Inactive order and trade recovery share the body and differ only in id, 0x05A0 against
        // 0x05B4.
        sender.SendInactiveOrderRecoveryRequest(c.start, c.end);
        EXPECT_EQ(unit(), hex("A0 05 10 00") + c.dates);
        socket.clearSent();
        sender.SendInactiveTradeRecoveryRequest(c.start, c.end);
        EXPECT_EQ(unit(), hex("B4 05 10 00") + c.dates);
    }
}

TEST_F(CMsgSenderTest, CancelOrderTradeRequest)
{
    // The length 0x69 is 105: the ticket as a 4-byte integer (123456 is 40 E2 01 00), a one-byte
    // ticket type, and a 100-byte reason padded with NUL.
    sender.SendCancelOrderTradeRequest(123456, QStringLiteral("O"), QStringLiteral("Client Cancal"));
    EXPECT_EQ(unit(), hex("04 06 69 00  40 E2 01 00  4F") + "Client Cancal" + nuls(87));

    socket.clearSent();
    // -1 is written in two's complement as FF FF FF FF.
    sender.SendCancelOrderTradeRequest(-1, QString(), QString());
    EXPECT_EQ(unit(), hex("04 06 69 00  FF FF FF FF  00") + nuls(100)); // an empty ticket type is NUL
}

TEST_F(CMsgSenderTest, AddNewTradeRequest)
{
    const QString quoteRef(130, QLatin1Char('Q')); // exactly as wide as its field: no NUL
    sender.SendAddNewTradeRequest(QStringLiteral("C001"), QStringLiteral("EURUSD"), QStringLiteral("B"), 1.5, 1.08765,
        QStringLiteral("EUR"), QStringLiteral("N"), QStringLiteral("R123"), quoteRef);
    // The length 0xF2 is 242. The fields are: client 15, contract 10, buy/sell 1, amount and rate
    // as doubles, currency 10, a one-byte flag, reference 10, three NUL bytes, and the 130-byte
    // quote reference. Then come 30 NUL bytes and the bytes "Y", four NUL, "A" and ten NUL, which
    // none of the arguments supply.
    const QByteArray expected = hex("FF 05 F2 00") + "C001" + nuls(11) + "EURUSD" + nuls(4) + "B"
        + hex("00 00 00 00 00 00 F8 3F") + hex("10 E9 B7 AF 03 67 F1 3F") + "EUR" + nuls(7) + "N" + "R123" + nuls(6)
        + nuls(3) + quoteRef.toLatin1() + nuls(30) + "Y" + nuls(4) + "A" + nuls(10);
    EXPECT_EQ(unit(), expected);
}

TEST_F(CMsgSenderTest, AddNewTradeRequestWritesBlankCodesWhenEmptyAndCutsLongCodes)
{
    sender.SendAddNewTradeRequest(
        QStringLiteral("ABCDEFGHIJKLMNOP"), QString(), QString(), 0, 0, QString(), QString(), QString(), QString());
    const QByteArray sent = unit();
    // Offset 25 is the buy/sell byte and offset 52 the one-byte flag after the currency. Both
    // become a blank when their text is empty, while the empty contract field is NUL.
    ASSERT_EQ(sent.size(), 4 + 242);
    EXPECT_EQ(sent.mid(4, 15), QByteArray("ABCDEFGHIJKLMNO"));
    EXPECT_EQ(sent.mid(4 + 15, 10), nuls(10));
    EXPECT_EQ(sent.at(4 + 25), ' ');
    EXPECT_EQ(sent.at(4 + 52), ' ');
}

TEST_F(CMsgSenderTest, AddNewOrderRequestWorksOutTheDayOrderExpiry)
{
    // Wednesday 02:30 with no day end from the server (04:00): the trading day is Tuesday,
    // so a day order expires on Wednesday at 03:59:59.
    clock.set(QDateTime(QDate(2024, 1, 10), QTime(2, 30)));
    // The length 0x58 is 88. The expiry after "D" is a double worked out from the clock, the empty
    // 10-byte text is all NUL, and the final 7 is a 4-byte integer followed by three NUL bytes.
    sender.SendAddNewOrderRequest(QStringLiteral("C001"), QStringLiteral("O"), QStringLiteral("EURUSD"),
        QStringLiteral("S"), 2.25, 1.0901, QStringLiteral("D"), QStringLiteral("EUR"), QStringLiteral("Y"), QString(),
        1.0842, 7);
    const QByteArray expected = hex("F5 05 58 00") + "C001" + nuls(11) + "O" + "EURUSD" + nuls(4) + "S"
        + hex("00 00 00 00 00 00 02 40") + hex("E2 E9 95 B2 0C 71 F1 3F") + "D" + hex("8D 0F 3D 55 A5 1E E6 40") + "EUR"
        + nuls(7) + "Y" + nuls(10) + hex("D4 2B 65 19 E2 58 F1 3F") + hex("07 00 00 00") + nuls(3);
    EXPECT_EQ(unit(), expected);
}

TEST_F(CMsgSenderTest, AddNewOrderRequestUsesTheServerClockAndDayEnd)
{
    // Local 22:00 Tuesday, server two hours ahead (Wednesday 00:00 < day end 04:30): trading
    // day Tuesday, good till Saturday 04:29:59.
    clock.set(QDateTime(QDate(2024, 1, 9), QTime(22, 0)));
    g_ServerTimeOffset = QStringLiteral("7200");
    g_SystemInfoDict.Add(QStringLiteral("DayEndTime"), QStringLiteral("04:30"));
    sender.SendAddNewOrderRequest(QStringLiteral("C001"), QStringLiteral("L"), QStringLiteral("EURUSD"),
        QStringLiteral("B"), 1, 1, QStringLiteral("G"), QString(), QString(), QString(), 0, 0);
    const QByteArray sent = unit();
    // Offset 43 is the expiry mode, 44 to 51 the expiry date, and 62 the one-byte flag that
    // becomes a blank when empty. The expiry is one second before the day end, four days after the
    // Tuesday trading day.
    ASSERT_EQ(sent.size(), 4 + 88);
    EXPECT_EQ(sent.at(4 + 43), 'G');
    EXPECT_EQ(sent.mid(4 + 44, 8), hex("37 BA E7 FF 05 1F E6 40")); // 2024-01-13 04:29:59
    EXPECT_EQ(sent.at(4 + 62), ' ');
}

TEST_F(CMsgSenderTest, AddNewOrderRequestWithAnotherModeHasNoExpiry)
{
    // The mode is matched case-sensitively: "d" is written as given, and its expiry stays eight
    // NUL bytes.
    sender.SendAddNewOrderRequest(QStringLiteral("C001"), QStringLiteral("L"), QStringLiteral("EURUSD"),
        QStringLiteral("B"), 1, 1, QStringLiteral("d"), QString(), QString(), QString(), 0, 0);
    const QByteArray sent = unit();
    EXPECT_EQ(sent.at(4 + 43), 'd');
    EXPECT_EQ(sent.mid(4 + 44, 8), nuls(8));
}

TEST_F(CMsgSenderTest, AddNewOrderRequestWithAnUnreadableDayEndSendsNothing)
{
    // A day end that cannot be read as a time stops the request before anything is written. The
    // builder's box names the method and the fixed clock's time.
    g_SystemInfoDict.Add(QStringLiteral("DayEndTime"), QStringLiteral("end of day"));
    sender.SendAddNewOrderRequest(QStringLiteral("C001"), QStringLiteral("L"), QStringLiteral("EURUSD"),
        QStringLiteral("B"), 1, 1, QStringLiteral("D"), QString(), QString(), QString(), 0, 0);
    EXPECT_TRUE(socket.sends().isEmpty());
    EXPECT_EQ(boxes.texts(),
        QStringList {QStringLiteral("Error Detected: Class = CMsgSender, Sub = SendAddNewOrderRequest()  09:41:07")});
}

TEST_F(CMsgSenderTest, ARequestOnALinkThatIsDownWritesNothingAndShowsTheBuildersBox)
{
    // A closed socket and then no main socket at all: each request shows one box, and nothing is
    // written.
    socket.Close();
    sender.SendQuoteRequest(QStringLiteral("EURUSD"), QStringLiteral("C001"), 1.5);
    sender.SendHeartBeat();
    MainSocket::set(nullptr);
    sender.SendAddNewTradeRequest(QStringLiteral("C001"), QStringLiteral("EURUSD"), QStringLiteral("B"), 1, 1,
        QString(), QStringLiteral("N"), QString(), QString());
    EXPECT_TRUE(socket.sends().isEmpty());
    EXPECT_EQ(boxes.texts(),
        (QStringList {QStringLiteral("Error Detected: Class = CMsgSender, Sub = SendQuoteRequest()  09:41:07"),
            QStringLiteral("Error Detected: Class = CMsgSender, Sub = SendHeartBeat()  09:41:07"),
            QStringLiteral("Error Detected: Class = CMsgSender, Sub = SendAddNewTradeRequest()  09:41:07")}));
}

TEST_F(CMsgSenderTest, ProxyLogonMatchesTheWorkedExample)
{
    // The blanks around the user are trimmed. "N/ABC/serverID/sessionID/QRV_NAX" is 32 bytes, so
    // the big-endian length is 00 20.
    sender.LogonToProxy(QStringLiteral("  ABC "));
    EXPECT_EQ(unit(), hex("00 20") + "N/ABC/serverID/sessionID/QRV_NAX");
}

TEST_F(CMsgSenderTest, ProxyLogonLengthStopsBelow32768Bytes)
{
    // The fixed part is 25 bytes, so the name is sized to make the text exactly 32767 bytes, the
    // largest length 7F FF holds. One byte more is refused with a box, and nothing is sent.
    const int fixedPart = QByteArray("N/ABC/serverID/sessionID/").size();
    g_ProxyConnectionName = QString(32767 - fixedPart, QLatin1Char('x'));
    sender.LogonToProxy(QStringLiteral("ABC"));
    const QByteArray sent = unit();
    EXPECT_EQ(sent.left(2), hex("7F FF"));
    EXPECT_EQ(sent.size(), 2 + 32767);

    socket.clearSent();
    g_ProxyConnectionName += QLatin1Char('x');
    sender.LogonToProxy(QStringLiteral("ABC"));
    EXPECT_TRUE(socket.sends().isEmpty());
    EXPECT_EQ(boxes.texts(),
        QStringList {QStringLiteral("Error Detected: Class = CMsgSender, Sub = LogonToProxy()  09:41:07")});
}

TEST_F(CMsgSenderTest, ConnectToServerUsesTheConnectionSettings)
{
    socket.Close();
    // ConnectToServer takes the host and port from these globals, and connecting writes no unit.
    g_Host = QStringLiteral("127.0.0.1");
    g_Port = 56789;
    sender.ConnectToServer();
    EXPECT_EQ(socket.calls().last(), QStringLiteral("Connect 127.0.0.1:56789"));
    EXPECT_TRUE(socket.sends().isEmpty());

    sender.ConnectToServer(); // not closed first: refused by the socket
    EXPECT_EQ(boxes.texts(),
        QStringList {QStringLiteral("Error Detected: Class = CMsgSender, Sub = ConnectToServer()  09:41:07")});
}

} // namespace
