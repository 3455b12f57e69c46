/*
 * Tests helpers in Global: NumberFormat, the input check CheckTxtInput, lookups in the word and
 * contract dictionaries, the server clock built from g_ServerTimeOffset, and the decoding of
 * fixed-width byte fields. The fixture resets the shared store before and after each test, fixes
 * the clock at 09:05:07 and records message boxes. Several helpers catch their own errors: they
 * return empty text or a fixed value and show an error box naming the module, the routine and the
 * time of day, which the tests compare in full. G_ByteFieldToText throws instead and leaves the
 * report to its caller.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/CContractInfo.h"
#include "core/CoreTestSupport.h"
#include "core/Global.h"
#include "platform/RuntimeError.h"
#include "support/FixedClock.h"
#include "support/MsgBoxRecorder.h"
#include "support/StoreReset.h"

namespace {

// This clock time appears at the end of every expected error box text.
const QDateTime kAt(QDate(2026, 3, 4), QTime(9, 5, 7));

class Helpers : public ::testing::Test
{
protected:
    // The dictionaries and the other shared values are globals, so clearing the store on both
    // sides keeps one test's entries from reaching the next.
    void SetUp() override { resetStoreForTests(); }
    void TearDown() override { resetStoreForTests(); }

    FixedClock m_clock {kAt};
    MsgBoxRecorder m_boxes;
};

std::shared_ptr<CContractInfo> contractWithDecimals(qint32 decimals)
{
    auto contract = std::make_shared<CContractInfo>();
    contract->setDecimalPlace(decimals);
    return contract;
}

} // namespace

TEST_F(Helpers, NumberFormatTable)
{
    struct Case
    {
        double value;
        qint32 decimals;
        const char *expected;
    };
    // With 0 decimals the point stays: 12.5 gives "13.". Halves round away from zero for either
    // sign as written, so 2.675 gives 2.68 and 1.005 gives 1.01. A count of -1 behaves like 0, and
    // -0.001 at 2 places loses its sign.
    const Case cases[] = {
        {12.5, 0, "13."},
        {12.0, 0, "12."},
        {-12.5, 0, "-13."},
        {-0.125, 2, "-0.13"},
        {0.125, 2, "0.13"},
        {12345.678, 2, "12345.68"},
        {2.675, 2, "2.68"},
        {1.005, 2, "1.01"},
        {0.5, 4, "0.5000"},
        {99.995, 2, "100.00"},
        {-99.995, 2, "-100.00"},
        {0.0, 3, "0.000"},
        {-0.001, 2, "0.00"},
        {1234567.0, 2, "1234567.00"},
        {1.08765, -1, "1."},
        {1e-7, 5, "0.00000"},
        {0.00005, 4, "0.0001"},
        {123.456, 30, "123.456000000000000000000000000000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NumberFormat(c.value, c.decimals), QString::fromLatin1(c.expected)) << c.value << " " << c.decimals;
    EXPECT_EQ(m_boxes.count(), 0);
}

TEST_F(Helpers, NumberFormatTrapsAbsurdDecimalsAndNonFiniteValues)
{
    // NumberFormat catches each of these four failures itself, returns empty text and shows one
    // box, so four identical texts are recorded.
    EXPECT_EQ(NumberFormat(1.0, 31), QString());
    EXPECT_EQ(NumberFormat(1.0, std::numeric_limits<qint32>::max()), QString());
    EXPECT_EQ(NumberFormat(std::numeric_limits<double>::quiet_NaN(), 2), QString());
    EXPECT_EQ(NumberFormat(-std::numeric_limits<double>::infinity(), 2), QString());
    EXPECT_EQ(m_boxes.texts(),
        QStringList(4, QStringLiteral("Error Detected: Modules = Global, Function = NumberFormat()  09:05:07")));
}

TEST_F(Helpers, CheckTxtInputTable)
{
    struct Case
    {
        const char *text;
        bool expected;
    };
    // Zero in any form is rejected; blanks around the number are allowed but a tab is not; a sign
    // is allowed only in front; an exponent, a grouping comma or a currency sign fails; and
    // 1000000000 is too large while 999999999.99 passes.
    const Case cases[] = {
        {"", false},
        {"   ", false},
        {"0", false},
        {"00", false},
        {"0.0", false},
        {"5.", false},
        {"5. ", true},
        {"  5", true},
        {"-5", true},
        {"+5", true},
        {"1.5", true},
        {".5", true},
        {"abc", false},
        {"5a", false},
        {"1.2.3", false},
        {"1e3", false},
        {"1,000", false},
        {"$5", false},
        {"5-", false},
        {"-", false},
        {".", false},
        {"999999999.99", true},
        {"1000000000", false},
        {"-1000000000", true},
        {"\t5", false},
        {"5 5", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CheckTxtInput(QString::fromLatin1(c.text)), c.expected) << '"' << c.text << '"';
    // A 400-digit negative number is rejected, although -1000000000 passes.
    EXPECT_FALSE(CheckTxtInput(QStringLiteral("-") + QString(400, QLatin1Char('9'))));
    EXPECT_EQ(m_boxes.count(), 0);
}

TEST_F(Helpers, ReturnWordsFallsBackToTheTrimmedCode)
{
    // Add stores the text with its blanks. G_ReturnWords trims the code before the lookup and
    // trims the text it finds; the match is case-sensitive, and an unknown code comes back
    // trimmed.
    g_WordDict.Add(QStringLiteral("M170"), QStringLiteral("  Start date is after end date "));
    EXPECT_EQ(G_ReturnWords(QStringLiteral("M170")), QStringLiteral("Start date is after end date"));
    EXPECT_EQ(G_ReturnWords(QStringLiteral(" M170 ")), QStringLiteral("Start date is after end date"));
    EXPECT_EQ(G_ReturnWords(QStringLiteral("m170")), QStringLiteral("m170"));
    EXPECT_EQ(G_ReturnWords(QStringLiteral(" M999  ")), QStringLiteral("M999"));
}

TEST_F(Helpers, ExpressPatternFollowsTheContractDictionary)
{
    // A contract's decimal places set the digits after the point. A symbol not in the dictionary,
    // or given with trailing blanks, gets four; 40000 places is caught, returning empty text and
    // showing an error box.
    g_ContractDict.Add(QStringLiteral("USDJPY"), contractWithDecimals(2));
    g_ContractDict.Add(QStringLiteral("XAUUSD"), contractWithDecimals(0));
    g_ContractDict.Add(QStringLiteral("BADONE"), contractWithDecimals(40000));
    EXPECT_EQ(G_CalExpressDP_All(QStringLiteral("USDJPY")), QStringLiteral("##0.00"));
    EXPECT_EQ(G_CalExpressDP_All(QStringLiteral("XAUUSD")), QStringLiteral("##0."));
    EXPECT_EQ(G_CalExpressDP_All(QStringLiteral("EURUSD")), QStringLiteral("##0.0000"));
    EXPECT_EQ(G_CalExpressDP_All(QStringLiteral("USDJPY  ")), QStringLiteral("##0.0000"));
    EXPECT_EQ(m_boxes.count(), 0);
    EXPECT_EQ(G_CalExpressDP_All(QStringLiteral("BADONE")), QString());
    EXPECT_EQ(m_boxes.last(), QStringLiteral("Error Detected: Modules = Global, Sub = G_CalExpressDP_All()  09:05:07"));
}

TEST_F(Helpers, ServerClockAddsTheOffsetAndDatesAtMidnight)
{
    // The offset is text holding seconds that is added to the local clock: 09:05:07 minus 3600
    // gives 08:05:07 on the same day, and the date is that day at midnight.
    g_ServerTimeOffset = QStringLiteral("-3600");
    EXPECT_EQ(G_CalSystemTime(), kAt.addSecs(-3600));
    EXPECT_EQ(G_CalSystemDate(), QDateTime(QDate(2026, 3, 4), QTime(0, 0)));

    // Late on the local evening, the server is already in the next day; and the other way round.
    m_clock.set(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 50)));
    // 23:59:50 plus 15 seconds is 00:00:05 on the next day, so the server date moves forward.
    g_ServerTimeOffset = QStringLiteral("15");
    EXPECT_EQ(G_CalSystemDate(), QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
    m_clock.set(QDateTime(QDate(2027, 1, 1), QTime(0, 0, 5)));
    // 00:00:05 minus 10 seconds falls on the day before.
    g_ServerTimeOffset = QStringLiteral("-10");
    EXPECT_EQ(G_CalSystemDate(), QDateTime(QDate(2026, 12, 31), QTime(0, 0)));
    EXPECT_EQ(m_boxes.count(), 0);
}

TEST_F(Helpers, ServerClockBeforeTheFirstReplyIsATrappedError)
{
    // With no offset set, both calls fail, return this fixed epoch and show one error box each.
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    EXPECT_EQ(G_CalSystemTime(), epoch);
    EXPECT_EQ(G_CalSystemDate(), epoch);
    EXPECT_EQ(m_boxes.texts(),
        QStringList({QStringLiteral("Error Detected: Modules = Global, Sub = G_CalSystemTime()  09:05:07"),
            QStringLiteral("Error Detected: Modules = Global, Sub = G_CalSystemDate()  09:05:07")}));
}

TEST_F(Helpers, ByteFieldToTextDecodesAndPadsWithNuls)
{
    CodePageScope gbk(QStringLiteral("S"));
    const QByteArray name = AnsiCodec::encode(QStringLiteral("陈大文"));
    // A 189-byte zeroed body, with the text "HKD" at offset 0 and a name in the code page at
    // offset 15.
    const QByteArray body = PackedBody(189).bytes(0, "HKD").bytes(15, name).data();
    // The double-byte name decodes to three characters, and the result is padded with NULs to the
    // field width of 35 characters.
    EXPECT_EQ(G_ByteFieldToText(body, 15, 35), QStringLiteral("陈大文") + nuls(35 - 3));
    // Three characters plus two NULs fill the five-character field.
    EXPECT_EQ(G_ByteFieldToText(body, 0, 5), QStringLiteral("HKD") + nuls(2));
    try {
        // Offset 180 plus 10 runs past the 189-byte end, so the call throws with kind ShortBody.
        G_ByteFieldToText(body, 180, 10);
        ADD_FAILURE() << "a field beyond the body must throw";
    } catch (const RuntimeError &error) {
        EXPECT_EQ(error.kind(), RuntimeError::Kind::ShortBody);
    }
    EXPECT_EQ(m_boxes.count(), 0); // not trapped: the dispatcher reports it
}

TEST(TextCleaning, KeysAndTrimmingTouchBlanksOnly)
{
    // cleanKey turns NULs into blanks and trims the result, so trailing NULs vanish and an inner
    // one becomes a space; trimBlanks removes spaces only and leaves tabs.
    EXPECT_EQ(cleanKey(QStringLiteral("EURUSD") + nuls(4)), QStringLiteral("EURUSD"));
    EXPECT_EQ(cleanKey(QStringLiteral(" EUR") + nuls(1) + QStringLiteral("USD  ")), QStringLiteral("EUR USD"));
    EXPECT_EQ(trimBlanks(QStringLiteral("\t a \t")), QStringLiteral("\t a \t"));
    EXPECT_EQ(trimBlanks(QStringLiteral("  a b  ")), QStringLiteral("a b"));
}
