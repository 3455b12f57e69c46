/*
 * Checks how the open-position blotter lays out its grid and how DisplayOpenPositions writes each
 * held position's current rate (column 7) and floating P/L (column 9) into the row whose reference
 * matches. Each test seeds rows with showRows or records with addPosition, then calls refresh and
 * reads cells back. The fixture gives every test loaded forms, an empty store and a recorder of
 * message boxes. The expected texts show the refresh's formats: six decimals for the rate, and two
 * decimals with thousands grouping for the P/L.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "OpenPositionTestSupport.h"
#include "blotters/frmViewAllOpenPos.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/RuntimeError.h"
#include "support/MsgBoxRecorder.h"

namespace {

// Members are built in declaration order, forms, then store, then boxes, and torn down in reverse.
class OpenPositionGridTest : public ::testing::Test
{
protected:
    // Fetching through the registry loads the blotter when it is not loaded, which is how a test
    // gets a fresh form again after unloading it.
    frmViewAllOpenPos &blotter() { return forms.registry().get<frmViewAllOpenPos>(); }
    FlexGrid &grid() { return *blotter().gridViewAllOpenPos; }

    void refresh() { CMsgHandler().DisplayOpenPositions(grid(), g_OpenPositionsRS, blotter()); }

    // Rows written straight into the grid, top to bottom, as a blotter shows references.
    void showRows(const QStringList &refs)
    {
        // The cleared grid keeps its heading row and one blank row, so n references give n + 2
        // rows.
        CAction::Act_ClearGrid_All(grid());
        // Each reference is inserted at row 1, pushing earlier ones down, so walking the list
        // backwards leaves it top to bottom. Example: {"12", "123"} puts "123" at row 1, then "12"
        // at row 1 with "123" moved to row 2.
        for (int i = refs.size() - 1; i >= 0; --i) {
            grid().AddItem(QString(), 1);
            grid().setTextMatrix(1, frmViewAllOpenPos::ReferenceColumn, refs.at(i));
        }
    }

    ScopedForms forms;
    FreshStore store;
    MsgBoxRecorder boxes;
};

TEST_F(OpenPositionGridTest, LaysOutTheColumnsAndKeepsTheHeadingMapAcrossUnloads)
{
    // Headings come from word codes; a code the dictionary lacks shows as the code itself, as E034
    // and T002 do below.
    g_WordDict.Set(QStringLiteral("E036"), QStringLiteral("Ref"));
    g_WordDict.Set(QStringLiteral("E037"), QStringLiteral("Rate"));
    g_WordDict.Set(QStringLiteral("E038"), QStringLiteral("P/L"));
    g_WordDict.Set(QStringLiteral("T003"), QStringLiteral("Rate")); // the same text as a later column

    const int widths[] = {1980, 1360, 1400, 1100, 1000, 1000, 900, 1200, 800, 1800, 1200, 1200};
    const char *headings[]
        = {"E034", "E035", "Ref", "T002", "Rate", "T004", "T005", "Rate", "E039", "P/L", "T010", "T011"};
    ASSERT_EQ(grid().Cols(), 12);
    EXPECT_EQ(grid().Rows(), 2);
    EXPECT_EQ(grid().FixedRows(), 1);
    EXPECT_EQ(grid().FixedCols(), 0);
    for (int col = 0; col < 12; ++col) {
        EXPECT_EQ(grid().ColWidth(col), widths[col]) << col;
        EXPECT_EQ(grid().TextMatrix(0, col), QString::fromLatin1(headings[col])) << col;
    }
    // The heading map ties heading text to column; with "Rate" on both columns 4 and 7, the
    // earlier column 4 is kept.
    EXPECT_EQ(blotter().m_FieldColumn.Item(QStringLiteral("Ref")), 2);
    EXPECT_EQ(blotter().m_FieldColumn.Item(QStringLiteral("Rate")), 4); // the first column keeps its text
    EXPECT_EQ(blotter().m_FieldColumn.Item(QStringLiteral("P/L")), 9);

    // After the unload, the next blotter() loads the form again; its map still holds "Ref" and
    // gains the new text "Referenz", both pointing to column 2.
    forms.registry().unload<frmViewAllOpenPos>();
    g_WordDict.Set(QStringLiteral("E036"), QStringLiteral("Referenz"));
    EXPECT_EQ(blotter().m_FieldColumn.Item(QStringLiteral("Ref")), 2);
    EXPECT_EQ(blotter().m_FieldColumn.Item(QStringLiteral("Referenz")), 2);
}

TEST_F(OpenPositionGridTest, WritesEachPositionIntoTheRowOfItsWholeReference)
{
    // "123" after "12": a prefix match would hand row 12 the values of 123.
    addPosition(QStringLiteral("12"), QStringLiteral("EURUSD"), QStringLiteral("B"), 1, 1.2, 1.5, 1000.0000000000231);
    addPosition(QStringLiteral("123"), QStringLiteral("EURUSD"), QStringLiteral("B"), 1, 1.2, 1.2053, -1234.5);
    // The reference padded with four NULs still lands on row "7".
    addPosition(QString::fromUtf16(u"7\0\0\0\0", 5), QStringLiteral("EURUSD"), QStringLiteral("B"), 1, 1.2, 2, 3);
    // Row "1" has no position; its cells are filled so that its fate after the refresh is visible.
    showRows({QStringLiteral("12"), QStringLiteral("123"), QStringLiteral("7"), QStringLiteral("1")});
    grid().setTextMatrix(4, 7, QStringLiteral("1.5"));
    grid().setTextMatrix(4, 9, QStringLiteral("1234.5"));

    refresh();

    // With three records the grid is cut to five rows, so the fourth data row becomes the blank
    // last row.
    EXPECT_EQ(grid().Rows(), 5); // three positions under the heading, then the blank row
    EXPECT_EQ(grid().TextMatrix(1, 7), QStringLiteral("1.500000"));
    // 1000.0000000000231 rounds to two decimals and gains a thousands separator.
    EXPECT_EQ(grid().TextMatrix(1, 9), QStringLiteral("1,000.00"));
    EXPECT_EQ(grid().TextMatrix(2, 7), QStringLiteral("1.205300"));
    EXPECT_EQ(grid().TextMatrix(2, 9), QStringLiteral("-1,234.50"));
    EXPECT_EQ(grid().TextMatrix(3, 7), QStringLiteral("2.000000"));
    EXPECT_EQ(grid().TextMatrix(3, 9), QStringLiteral("3.00"));
    EXPECT_EQ(grid().TextMatrix(4, 7), QString()); // the row past the positions became the blank row
    EXPECT_TRUE(grid().Redraw());
}

TEST_F(OpenPositionGridTest, ARowOfNoPositionIsOnlyReformattedAndTheLaterOfTwoRecordsWins)
{
    // Both records carry reference "5"; the later one's 1.3 and 2.0 end up in the row.
    addPosition(QStringLiteral("5"), QStringLiteral("EURUSD"), QStringLiteral("B"), 1, 1.2, 1.1, 1.0);
    addPosition(QStringLiteral("5"), QStringLiteral("EURUSD"), QStringLiteral("B"), 1, 1.2, 1.3, 2.0);
    showRows({QStringLiteral("5"), QStringLiteral("66")});
    grid().setTextMatrix(2, 7, QStringLiteral("1.5"));
    // Row "66" has no record; its own texts are only reformatted, so "12345.678" becomes
    // "12,345.68".
    grid().setTextMatrix(2, 9, QStringLiteral("12345.678"));

    refresh();

    EXPECT_EQ(grid().TextMatrix(1, 7), QStringLiteral("1.300000"));
    EXPECT_EQ(grid().TextMatrix(1, 9), QStringLiteral("2.00"));
    EXPECT_EQ(grid().TextMatrix(2, 7), QStringLiteral("1.500000"));
    EXPECT_EQ(grid().TextMatrix(2, 9), QStringLiteral("12,345.68"));
}

TEST_F(OpenPositionGridTest, FollowsEachSweepAsAFullRefreshWould)
{
    addContract(QStringLiteral("EURUSD"), QStringLiteral("1"), QStringLiteral("1"));
    addContract(QStringLiteral("GBPUSD"), QStringLiteral("1"), QStringLiteral("1"));
    setRate(QStringLiteral("EURUSD"), 1.2050, 1.2053);
    setRate(QStringLiteral("GBPUSD"), 1.5000, 1.5003);
    addPosition(QStringLiteral("1"), QStringLiteral("EURUSD"), QStringLiteral("B"), 1, 1.2);
    addPosition(QStringLiteral("2"), QStringLiteral("GBPUSD"), QStringLiteral("B"), 1, 1.5);
    // With a bid of 1.5010, the first record of reference 2 gives a P/L of 1.00 and this two-lot
    // record gives 2.00.
    addPosition(QStringLiteral("2"), QStringLiteral("GBPUSD"), QStringLiteral("B"), 2, 1.5); // sent twice
    const auto tick = [this] {
        sweepAll();
        refresh();
    };
    tick(); // loads the blotter with rows 2, 2, 1 from the top
    // Position 1 buys one lot of size 1000 at 1.2 against a bid of 1.2050: (1.2050 - 1.2) * 1000 =
    // 5.00.
    EXPECT_EQ(grid().TextMatrix(3, 9), QStringLiteral("5.00"));

    setRate(QStringLiteral("EURUSD"), 1.2060, 1.2063);
    tick();
    EXPECT_EQ(grid().TextMatrix(3, 7), QStringLiteral("1.206000"));
    EXPECT_EQ(grid().TextMatrix(3, 9), QStringLiteral("6.00"));

    // Both rows of reference 2 show its later position, whichever was written last.
    setRate(QStringLiteral("GBPUSD"), 1.5010, 1.5013);
    tick();
    EXPECT_EQ(grid().TextMatrix(1, 9), QStringLiteral("2.00"));
    EXPECT_EQ(grid().TextMatrix(2, 9), QStringLiteral("2.00"));

    // A position inserted by the blotter takes the refresh's formats at the next tick.
    const COpenPosition fresh
        = openPosition(QStringLiteral("3"), QStringLiteral("EURUSD"), QStringLiteral("S"), 1, 1.2, 1.2063, -6.3);
    // The insert writes plain number text at the top row; the formats come only with the next
    // refresh.
    CAction::Act_Add_ViewAllOpenPosToRS(fresh);
    CAction::Act_AddOneOpenPosToGrid_ViewAllOpenPos(blotter(), fresh);
    EXPECT_EQ(grid().TextMatrix(1, 7), QStringLiteral("1.2063"));
    tick();
    EXPECT_EQ(grid().TextMatrix(1, 7), QStringLiteral("1.206300"));
    // A sell closes at the ask: (1.2 - 1.2063) * 1000 = -6.30.
    EXPECT_EQ(grid().TextMatrix(1, 9), QStringLiteral("-6.30"));

    // A closed position: the rows move up and the refresh follows them.
    CAction::Act_RemoveOpenPos_ViewAllOpenPos(QStringLiteral("1"));
    setRate(QStringLiteral("EURUSD"), 1.2070, 1.2073);
    tick();
    EXPECT_EQ(grid().Rows(), 5);
    EXPECT_EQ(grid().TextMatrix(1, 9), QStringLiteral("-7.30"));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(OpenPositionGridTest, AnEmptyRecordSetLeavesTheGridAsItWas)
{
    showRows({QStringLiteral("1"), QStringLiteral("2")});
    grid().setTextMatrix(1, 7, QStringLiteral("1.5"));
    refresh();
    // No record to write, so even the unformatted "1.5" stays as it is.
    EXPECT_EQ(grid().Rows(), 4);
    EXPECT_EQ(grid().TextMatrix(1, 7), QStringLiteral("1.5"));
}

TEST_F(OpenPositionGridTest, WritesOnlyWhatChangedAndAlwaysRepaintsAgain)
{
    addPosition(QStringLiteral("1"), QStringLiteral("EURUSD"), QStringLiteral("B"), 1, 1.2, 1.2, 0.5);
    showRows({QStringLiteral("1")});
    refresh();
    // Changes pending from the first refresh are flushed before the spy starts, so only the second
    // refresh's writes are counted.
    grid().flushChanges();

    QSignalSpy changes(grid().cellModel(), &QAbstractItemModel::dataChanged);
    refresh();
    grid().flushChanges();
    EXPECT_EQ(changes.count(), 0);

    // A heading the map lacks fails the refresh; repainting still comes back.
    blotter().m_FieldColumn.Remove(G_ReturnWords(QStringLiteral("E038")));
    g_OpenPositionsRS->MoveFirst();
    // The first record's rate is changed so that the refresh has a value to write.
    g_OpenPositionsRS->SetValue(QStringLiteral("CurrentRate"), 1.25);
    addPosition(QStringLiteral("2"), QStringLiteral("EURUSD"), QStringLiteral("B"), 1, 1.2);
    EXPECT_THROW(refresh(), RuntimeError);
    EXPECT_TRUE(grid().Redraw());
}

} // namespace
