/*
 * Checks CreateTradeInstance on a 323-byte packed trade, field by field, and then what
 * CAction::Act_Add_TradeToRS writes into the active-trades record set. A body shorter than 323
 * bytes gives a message box and no record; a longer one is read from its first 323 bytes. The
 * TradeRows fixture resets the store and builds the record sets before each test and resets again
 * after it, so rows never carry into another test. A trade whose text does not fit a field shows a
 * box and leaves the record set as it was.
 */
#include <gtest/gtest.h>

#include "app/CAction.h"
#include "core/CSTTradeRecord.h"
#include "core/CoreTestSupport.h"
#include "core/Global.h"
#include "platform/RecordSetType.h"
#include "support/FixedClock.h"
#include "support/MsgBoxRecorder.h"
#include "support/StoreReset.h"

namespace {

QDateTime oleDay(int days, int hour = 0)
{
    return QDateTime(QDate(1899, 12, 30).addDays(days), QTime(hour, 0));
}

// Cycles through 26 letters from first, so bytesFrom('a', 100) is a to z three times, then a to v;
// every byte of a 100-wide field gets a letter and none is NUL.
QByteArray bytesFrom(char first, int count)
{
    QByteArray bytes;
    for (int k = 0; k < count; ++k)
        bytes.append(char(first + k % 26));
    return bytes;
}

// A hand-built 323-byte packed trade with a distinct value in every field.
QByteArray goldenTrade()
{
    // Offsets follow the widths: ClientCode 4 to 19, ContractFx 19 to 29, TradeStatus 70 to 90,
    // TradeType 91 to 111, Remarks 139 to 239, AcceptedBy 263 to 313 and OpenSquareIndicator 313
    // to 323, the end of the body. Unlike in the order, Remarks and AcceptedBy are filled to their
    // full width here.
    return PackedBody(323)
        .int32(0, 1)
        .bytes(4, QByteArray("CLNT1"))
        .bytes(19, QByteArray("GBPUSD"))
        .bytes(29, "S")
        .real(30, 1.25)
        .real(38, 0.75)
        .real(46, 1.2655)
        .real(54, 2500.0)
        .real(62, 45000.5)
        .bytes(70, QByteArray("Executed"))
        .bytes(90, "N")
        .bytes(91, QByteArray("Direct Dealing"))
        .real(111, 0.0002)
        .int32(119, 123456)
        .real(123, 45000.0)
        .real(131, 45002.0)
        .bytes(139, bytesFrom('a', 100))
        .real(239, 1.2650)
        .real(247, 125000.0)
        .real(255, -158187.5)
        .bytes(263, bytesFrom('A', 50))
        .bytes(313, QByteArray("O         "))
        .data();
}

class TradeRows : public ::testing::Test
{
protected:
    // The reset comes first, so Act_Init_AllRecordSet builds empty record sets for every test.
    void SetUp() override
    {
        resetStoreForTests();
        CAction::Act_Init_AllRecordSet();
    }
    // Resetting after the test keeps its rows out of later tests, including those that do not use
    // this fixture.
    void TearDown() override { resetStoreForTests(); }
};

} // namespace

TEST(PackedTrade, EveryFieldOfAGoldenRecord)
{
    MsgBoxRecorder boxes;
    const std::optional<CSTTradeRecord> trade = CreateTradeInstance(goldenTrade());
    ASSERT_TRUE(trade.has_value());
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(trade->TradeNum(), 1);
    EXPECT_EQ(trade->ClientCode(), QStringLiteral("CLNT1") + nuls(10));
    EXPECT_EQ(trade->ContractFx(), QStringLiteral("GBPUSD") + nuls(4));
    EXPECT_EQ(trade->BSCode(), QStringLiteral("S"));
    EXPECT_EQ(trade->Lots(), 1.25);
    EXPECT_EQ(trade->ExecutedLots(), 0.75);
    EXPECT_EQ(trade->Rate(), 1.2655);
    EXPECT_EQ(trade->ContractMargin(), 2500.0);
    // EntryDate 45000.5 is day 45000 at noon; TradeDate and ValueDate are whole days and so fall
    // at midnight.
    EXPECT_EQ(trade->EntryDate(), oleDay(45000, 12));
    EXPECT_EQ(trade->TradeStatus(), QStringLiteral("Executed") + nuls(12));
    EXPECT_EQ(trade->isLockTrade(), QStringLiteral("N"));
    EXPECT_EQ(trade->TradeType(), QStringLiteral("Direct Dealing") + nuls(6));
    EXPECT_EQ(trade->ClientSpread(), 0.0002);
    EXPECT_EQ(trade->RelatedOrderNum(), 123456);
    EXPECT_EQ(trade->TradeDate(), oleDay(45000));
    EXPECT_EQ(trade->ValueDate(), oleDay(45002));
    EXPECT_EQ(trade->Remarks(), QString::fromLatin1(bytesFrom('a', 100)));
    EXPECT_EQ(trade->ReferenceRate(), 1.2650);
    EXPECT_EQ(trade->CCY1Amt(), 125000.0);
    EXPECT_EQ(trade->CCY2Amt(), -158187.5);
    EXPECT_EQ(trade->AcceptedBy(), QString::fromLatin1(bytesFrom('A', 50)));
    EXPECT_EQ(trade->OpenSquareIndicator(), QStringLiteral("O         "));
    // Size counts AcceptedBy by its length: 263 + 50 = 313.
    EXPECT_EQ(trade->Size(), 313);

    // Seven extra bytes make 330, but the indicator is still read from bytes 313 to 323.
    QByteArray longer = goldenTrade() + QByteArray(7, 'z');
    const auto fromLonger = CreateTradeInstance(longer);
    ASSERT_TRUE(fromLonger.has_value());
    EXPECT_EQ(fromLonger->OpenSquareIndicator(), QStringLiteral("O         "));
}

TEST_F(TradeRows, ShortBodyShowsTheBoxAndAddsNoRow)
{
    FixedClock clock(QDateTime(QDate(2026, 1, 2), QTime(23, 59, 58)));
    MsgBoxRecorder boxes;
    // 322 bytes is one byte short; both this body and the empty one below show the box once.
    EXPECT_FALSE(CreateTradeInstance(goldenTrade().left(322)).has_value());
    EXPECT_FALSE(CreateTradeInstance(QByteArray()).has_value());
    const QString box = QStringLiteral("Error Detected: Modules = Global, Sub = CreateTradeInstance()  23:59:58");
    EXPECT_EQ(boxes.texts(), QStringList({box, box}));
    // A refused body yields no record, so nothing reaches the active trades.
    EXPECT_EQ(g_ActiveTradesRS->RecordCount(), 0);
}

TEST_F(TradeRows, RowHoldsEveryFieldAsTheRecordDoes)
{
    MsgBoxRecorder boxes;
    const auto trade = CreateTradeInstance(goldenTrade());
    ASSERT_TRUE(trade.has_value());
    CAction::Act_Add_TradeToRS(*trade, g_ActiveTradesRS);
    CAction::Act_Add_TradeToRS(*trade, g_ActiveTradesRS);
    EXPECT_EQ(boxes.count(), 0);

    RecordSet &rows = *g_ActiveTradesRS;
    ASSERT_EQ(rows.RecordCount(), 2); // no search for an existing trade number
    EXPECT_EQ(g_InactiveTradesRS->RecordCount(), 0);
    rows.MoveFirst();
    EXPECT_EQ(rows.Value(QStringLiteral("TradeNum")).toLongLong(), 1);
    // Fixed-width text goes into the row just as the record holds it, NUL tail included.
    EXPECT_EQ(rows.Value(QStringLiteral("ClientCode")).toString(), QStringLiteral("CLNT1") + nuls(10));
    EXPECT_EQ(rows.Value(QStringLiteral("ContractFx")).toString(), QStringLiteral("GBPUSD") + nuls(4));
    // Some row field names differ from the getters: BSCode is stored as BuySellCode and
    // ExecutedLots as ExecuteLots.
    EXPECT_EQ(rows.Value(QStringLiteral("BuySellCode")).toString(), QStringLiteral("S"));
    EXPECT_EQ(rows.Value(QStringLiteral("Lots")).toDouble(), 1.25);
    EXPECT_EQ(rows.Value(QStringLiteral("ExecuteLots")).toDouble(), 0.75);
    EXPECT_EQ(rows.Value(QStringLiteral("Rate")).toDouble(), 1.2655);
    EXPECT_EQ(rows.Value(QStringLiteral("ContractMargin")).toDouble(), 2500.0);
    EXPECT_EQ(rows.Value(QStringLiteral("EntryDate")).toDateTime(), oleDay(45000, 12));
    EXPECT_EQ(rows.Value(QStringLiteral("TradeStatus")).toString(), QStringLiteral("Executed") + nuls(12));
    EXPECT_EQ(rows.Value(QStringLiteral("isLockTrade")).toString(), QStringLiteral("N"));
    EXPECT_EQ(rows.Value(QStringLiteral("TradeType")).toString(), QStringLiteral("Direct Dealing") + nuls(6));
    EXPECT_EQ(rows.Value(QStringLiteral("ClientSpread")).toDouble(), 0.0002);
    EXPECT_EQ(rows.Value(QStringLiteral("RelatedOrderNum")).toLongLong(), 123456);
    EXPECT_EQ(rows.Value(QStringLiteral("TradeDate")).toDateTime(), oleDay(45000));
    EXPECT_EQ(rows.Value(QStringLiteral("ValueDate")).toDateTime(), oleDay(45002));
    EXPECT_EQ(rows.Value(QStringLiteral("Remarks")).toString(), QString::fromLatin1(bytesFrom('a', 100)));
    EXPECT_EQ(rows.Value(QStringLiteral("CCY1Amt")).toDouble(), 125000.0);
    EXPECT_EQ(rows.Value(QStringLiteral("CCY2Amt")).toDouble(), -158187.5);
    EXPECT_EQ(rows.Value(QStringLiteral("ReferenceRate")).toDouble(), 1.2650);
    EXPECT_EQ(rows.Value(QStringLiteral("AcceptedBy")).toString(), QString::fromLatin1(bytesFrom('A', 50)));
    EXPECT_EQ(rows.Value(QStringLiteral("OpenSquareIndicator")).toString(), QStringLiteral("O         "));
    // IsNewTrade has no place in the packed body; the row gets "Y" from Act_Add_TradeToRS.
    EXPECT_EQ(rows.Value(QStringLiteral("IsNewTrade")).toString(), QStringLiteral("Y"));
    // The second row comes from the repeated call and holds the same trade number.
    rows.MoveNext();
    EXPECT_EQ(rows.Value(QStringLiteral("TradeNum")).toLongLong(), 1);
}

TEST_F(TradeRows, RefusedValueLeavesNoHalfRow)
{
    FixedClock clock(QDateTime(QDate(2026, 1, 2), QTime(8, 0, 1)));
    MsgBoxRecorder boxes;
    CSTTradeRecord first;
    first.setTradeNum(5);
    // A record with only its trade number set is accepted, and this row must survive the refused
    // add below.
    CAction::Act_Add_TradeToRS(first, g_ActiveTradesRS);

    CSTTradeRecord tooLong;
    tooLong.setTradeNum(6);
    tooLong.setAcceptedBy(QString(60, QLatin1Char('x'))); // the record keeps 60; the field holds 50
    EXPECT_EQ(tooLong.AcceptedBy().size(), 60);
    // The 60-character AcceptedBy does not fit its field, so the call shows the CAction box and
    // keeps no row for trade 6, leaving trade 5 alone.
    CAction::Act_Add_TradeToRS(tooLong, g_ActiveTradesRS);

    EXPECT_EQ(boxes.texts(),
        QStringList({QStringLiteral("Error Detected: Class = CAction, Sub = Act_Add_TradeToRS()  08:00:01")}));
    RecordSet &rows = *g_ActiveTradesRS;
    ASSERT_EQ(rows.RecordCount(), 1);
    rows.MoveFirst();
    EXPECT_EQ(rows.Value(QStringLiteral("TradeNum")).toLongLong(), 5);
}
