// The server's own writer: dates, code pages and the layouts of the messages it sends.
#include "SimCodePage.h"
#include "SimMessageBuilder.h"
#include "SimOleDate.h"
#include "SimWireReader.h"

#include <gtest/gtest.h>

#include <QJsonObject>

TEST(SimOleDate, ConvertsBothWays)
{
    // The OLE day count starts at 0 for 1899-12-30 midnight, so 1.5 is a day and a half later,
    // noon on the 31st, and 45358.75 is 45352 plus six and three-quarter days, 18:00 on
    // 2024-03-07.
    const struct
    {
        double ole;
        QDateTime local;
    } cases[] = {
        {0.0, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        {1.5, QDateTime(QDate(1899, 12, 31), QTime(12, 0))},
        {-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0))}, // the fraction still runs forward
        {45352.0, QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
        {45358.75, QDateTime(QDate(2024, 3, 7), QTime(18, 0))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ole);
        // Both directions are checked on every row, so a round trip from either side returns the
        // starting value.
        EXPECT_EQ(SimOleDate::toDateTime(c.ole), c.local);
        EXPECT_DOUBLE_EQ(SimOleDate::fromDateTime(c.local), c.ole);
    }
}

TEST(SimCodePage, FixedWidthCutsWholeCharactersOnly)
{
    const SimCodePage gbk("GBK");
    // The checks below mean nothing if GBK is not available to the code page, so the test stops
    // here.
    ASSERT_TRUE(gbk.isValid());
    // Three bytes hold one double-byte character; the lead byte of the second is not sent alone.
    EXPECT_EQ(gbk.encodeFixed(QString::fromUtf8("中文"), 3), QByteArray::fromHex("D6D000"));
    EXPECT_EQ(gbk.encodeFixed(QString::fromUtf8("中文"), 4), QByteArray::fromHex("D6D0CEC4"));
    // The default page cuts plain text at the width, byte for byte.
    EXPECT_EQ(SimCodePage().encodeFixed(QStringLiteral("EURUSD"), 4), QByteArray("EURU"));
    // Big5 has its own table: here the first character of the GBK example comes from A4 A4 instead
    // of D6 D0.
    EXPECT_EQ(SimCodePage("Big5").decode(QByteArray::fromHex("A4A4")), QString::fromUtf8("中"));
}

TEST(SimMessageBuilder, LayoutsPutEachFieldAtItsOffset)
{
    const SimCodePage page;
    const SimMessageBuilder builder(page);
    // Each read builds a fresh reader over the body through the same code page, so every offset
    // counts from the body's first byte.
    const auto read = [&page](const QByteArray &body) { return SimWireReader(body, page); };

    // The last field, ValDt, at offset 145 with width 10, ends exactly at the 155-byte size.
    const QByteArray contract = builder.contractInfoRecord({{"ContractFx", "XAUUSD"}, {"DecimalPlace", 2},
        {"ConvFactor", 0.32151}, {"ValDt", "20240308"}, {"RawSpread", 60}, {"Ubs", "GOLD"}});
    ASSERT_EQ(contract.size(), 155);
    EXPECT_EQ(read(contract).textAt(0, 10), QStringLiteral("XAUUSD"));
    EXPECT_EQ(read(contract).int32At(50), 2);
    EXPECT_EQ(read(contract).textAt(97, 20), QStringLiteral("GOLD"));
    EXPECT_EQ(read(contract).int32At(117), 60);
    EXPECT_DOUBLE_EQ(read(contract).doubleAt(137), 0.32151);
    EXPECT_EQ(read(contract).textAt(145, 10), QStringLiteral("20240308"));

    const QByteArray price
        = builder.priceRecord({{"ContractID", "EURUSD"}, {"HighBid", 1.5}, {"LowAsk", 1.25}, {"Bid", 1.0}, {"Ask", 2.0},
            {"PriceDecimalPlace", 5}, {"ActiveOrSuspend", "S"}, {"Closing", 0.5}, {"QuoteRef", "Q1"}});
    // The 130-byte QuoteRef at offset 79 ends at 209, the whole record.
    ASSERT_EQ(price.size(), 209);
    EXPECT_DOUBLE_EQ(read(price).doubleAt(10), 1.5);
    EXPECT_DOUBLE_EQ(read(price).doubleAt(18), 1.25);
    EXPECT_DOUBLE_EQ(read(price).doubleAt(26), 1.0);
    EXPECT_DOUBLE_EQ(read(price).doubleAt(34), 2.0);
    EXPECT_EQ(read(price).int32At(42), 5);
    // A one-letter code is written as a single bare byte, so it is read with at() rather than
    // through the reader.
    EXPECT_EQ(price.at(54), 'S');
    EXPECT_DOUBLE_EQ(read(price).doubleAt(71), 0.5);
    EXPECT_EQ(read(price).textAt(79, 130), QStringLiteral("Q1"));

    const QByteArray order = builder.packedOrder(
        {{"OrderNum", 40002}, {"AcceptedBy", "AUTO"}, {"ClosingPosition", "60001"}, {"TriggerOrderNum", -1}});
    // The last int32, at offset 402, ends the 406-byte record, and -1 checks that a signed value
    // survives.
    ASSERT_EQ(order.size(), 406);
    EXPECT_EQ(read(order).int32At(0), 40002);
    EXPECT_EQ(read(order).textAt(244, 50), QStringLiteral("AUTO"));
    EXPECT_EQ(read(order).textAt(388, 10), QStringLiteral("60001"));
    EXPECT_EQ(read(order).int32At(402), -1);

    const QByteArray trade = builder.packedTrade(
        {{"TradeNum", 50001}, {"RelatedOrderNum", 40001}, {"Remarks", "r"}, {"OpenSquareIndicator", "Open"}});
    // The 10-byte field at offset 313 closes the 323-byte trade.
    ASSERT_EQ(trade.size(), 323);
    EXPECT_EQ(read(trade).int32At(119), 40001);
    EXPECT_EQ(read(trade).textAt(139, 100), QStringLiteral("r"));
    EXPECT_EQ(read(trade).textAt(313, 10), QStringLiteral("Open"));

    const QByteArray position
        = builder.openPosition({{"ReferenceID", "60001"}, {"TradeDate", "20240305"}, {"FloatingPL", 2.0}});
    // FloatingPL, the double at offset 80, fills the last eight of the 88 bytes.
    ASSERT_EQ(position.size(), 88);
    EXPECT_EQ(read(position).textAt(52, 10), QStringLiteral("20240305"));
    EXPECT_DOUBLE_EQ(read(position).doubleAt(80), 2.0);

    // Records built from empty or default input still come out at their full fixed sizes.
    const struct
    {
        const char *title;
        QByteArray body;
        int size;
    } sizes[] = {
        {"order status update", builder.orderStatusUpdate({}), 230},
        {"trade status update", builder.tradeStatusUpdate({}), 152},
        {"auto quote reply", builder.autoQuoteReply(QStringLiteral("EURUSD"), 1.0, QStringLiteral("demo")), 33},
        {"dealer quote reply", builder.qmQuoteReply(QStringLiteral("demo"), QStringLiteral("EURUSD"), 'A', 1, 2), 42},
        {"position change", builder.posChangeReminder(QString(), QString(), QString(), 1), 39},
        {"request result", builder.requestResult('S', QString()), 51},
        {"change of password result", builder.changePasswordResult('T', QString()), 101},
        {"cancel result", builder.cancelResult(1, 'O', 'S', QString()), 106},
        {"client info", builder.clientInfoRecord({}), 189},
        {"day trade", builder.dayTradeRecord({}), 30},
        {"daily liquidation", builder.dailyLiquidationRecord({}), 39},
        {"outstanding position", builder.outstandingPositionRecord({}), 56},
        {"deposit or withdrawal", builder.depositInOutRecord({}), 53},
        {"currency balance", builder.ccyBalanceRecord({}), 109},
        {"server parameter", builder.systemInfoRecord(QStringLiteral("DayEndTime"), QStringLiteral("04:00")), 50},
        {"server day", builder.systemDayReply(QDateTime()), 8},
        {"position closed", builder.openPositionClosed(QStringLiteral("60001")), 10},
    };
    for (const auto &s : sizes)
        EXPECT_EQ(s.body.size(), s.size) << s.title;
}

TEST(SimMessageBuilder, UnitHeaderIsLittleEndianIdAndLength)
{
    // 199 is 0x00C7, sent low byte first as C7 00, and an empty body gives the length 00 00.
    EXPECT_EQ(SimMessageBuilder::unit(199, QByteArray()), QByteArray::fromHex("C7000000"));
    // 1572 is 0x0624, written as 24 06, and the length 155 is 0x9B, written as 9B 00.
    EXPECT_EQ(SimMessageBuilder::unit(1572, QByteArray(155, 'x')).left(4), QByteArray::fromHex("24069B00"));
}
