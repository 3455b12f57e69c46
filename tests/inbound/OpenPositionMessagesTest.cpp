/*
 * Checks how inbound open-position messages are decoded into COpenPosition and how record,
 * new-position and closed-position deliveries change g_OpenPositionsRS and the blotter's grid.
 * gridRefs and heldRefs read back both lists with their keys cleaned, so the expectations hold
 * whatever padding a reference arrived with. The fixed clock supplies the time printed in the
 * dispatcher's error box, which the bad-date test matches exactly. Each test starts from loaded
 * forms, an empty store and an empty box recorder.
 */
#include <gtest/gtest.h>

#include "InboundBodies.h"
#include "OpenPositionTestSupport.h"
#include "blotters/frmViewAllOpenPos.h"
#include "connection/frmMain.h"
#include "inbound/FieldReader.h"
#include "inbound/OpenPositionMessages.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/ImageList.h"
#include "platform/RecordSet.h"
#include "support/FakeWinsock.h"
#include "support/FixedClock.h"
#include "support/MsgBoxRecorder.h"

namespace {

class OpenPositionMessagesTest : public ::testing::Test
{
protected:
    // Only rows between the heading and the blank last row are read, so an empty grid gives an
    // empty list.
    QStringList gridRefs()
    {
        // Reading the grid loads the blotter when it is not loaded; the load lists every held
        // position, newest on top.
        const FlexGrid &grid = *forms.registry().get<frmViewAllOpenPos>().gridViewAllOpenPos;
        QStringList refs;
        for (int row = 1; row < grid.Rows() - 1; ++row)
            refs << cleanKey(grid.TextMatrix(row, frmViewAllOpenPos::ReferenceColumn));
        return refs;
    }

    QStringList heldRefs()
    {
        QStringList refs;
        // The walk leaves the record set's cursor at its end.
        for (g_OpenPositionsRS->MoveFirst(); !g_OpenPositionsRS->EOF(); g_OpenPositionsRS->MoveNext())
            refs << cleanKey(g_OpenPositionsRS->Value(QStringLiteral("RefNum")).toString());
        return refs;
    }

    FixedClock clock {QDateTime(QDate(2024, 3, 15), QTime(9, 41, 7))};
    ScopedForms forms;
    FreshStore store;
    MsgBoxRecorder boxes;
};

TEST_F(OpenPositionMessagesTest, DecodesThePositionWithItsProfitAndLossCurrency)
{
    // "USDOLLAR" is the contract's CCY2; only its first four characters reach the position's P/L
    // currency.
    addContract(QStringLiteral("EURUSD"), QStringLiteral("1"), QStringLiteral("1"), 1000, QStringLiteral("USDOLLAR"));
    const QByteArray body = positionBody("123\0\0", "EURUSD", "S", -2.5, 1.2, 1.25, -12.5);
    const COpenPosition position = OpenPositionMessages::decodeOpenPosition(FieldReader(body));
    // The reference field is ten characters wide, so "123" comes back followed by seven NULs; the
    // client code is fifteen wide and the contract ten.
    EXPECT_EQ(position.ReferenceID(), QStringLiteral("123") + QString(7, QChar(u'\0')));
    EXPECT_EQ(position.ClientCode(), QStringLiteral("C001") + QString(11, QChar(u'\0')));
    EXPECT_EQ(position.ContractFx(), QStringLiteral("EURUSD") + QString(4, QChar(u'\0')));
    EXPECT_EQ(position.BuySellCode(), QStringLiteral("S"));
    EXPECT_DOUBLE_EQ(position.Lots(), -2.5);
    EXPECT_DOUBLE_EQ(position.Rate(), 1.2);
    EXPECT_DOUBLE_EQ(position.CurrentRate(), 1.25);
    EXPECT_EQ(position.TradeDate(), QDateTime(QDate(2024, 3, 4), QTime(0, 0)));
    EXPECT_EQ(position.ValueDate(), QDateTime(QDate(2024, 3, 6), QTime(0, 0)));
    EXPECT_DOUBLE_EQ(position.FloatingPL(), -12.5);
    EXPECT_EQ(position.PLCCY(), QStringLiteral("USDO")); // cut to its four characters

    const QByteArray unknown = positionBody("124", "XAUUSD", "B", 1, 1);
    // No contract is known for XAUUSD, so the P/L currency is four spaces.
    EXPECT_EQ(OpenPositionMessages::decodeOpenPosition(FieldReader(unknown)).PLCCY(), QStringLiteral("    "));
}

TEST_F(OpenPositionMessagesTest, AddsKeepsOnceAndRemovesPositionsByTheirWholeReference)
{
    addContract(QStringLiteral("EURUSD"), QStringLiteral("1"), QStringLiteral("1"));
    deliver(MessageId::OpenPositionRecord, positionBody("123", "EURUSD", "B", 1, 1.2));
    deliver(MessageId::OpenPositionRecord, positionBody("9", "EURUSD", "B", 1, 1.2));
    // Download records are held as often as they arrive, so reference 9 is held twice.
    deliver(MessageId::OpenPositionRecord, positionBody("9", "EURUSD", "B", 1, 1.2)); // the download repeats
    EXPECT_EQ(heldRefs(), (QStringList {"123", "9", "9"}));
    EXPECT_EQ(gridRefs(), (QStringList {"9", "9", "123"})); // loading the blotter lists them, newest on top

    // "12" is not "123": it is new; sent again, with other padding, it is held once.
    deliver(MessageId::NewOpenPosition, positionBody("12", "EURUSD", "S", 1, 1.2));
    // The leading space and trailing NULs are cleaned away, so this is the held "12" again and is
    // not added.
    deliver(MessageId::NewOpenPosition, positionBody(" 12\0\0", "EURUSD", "S", 1, 1.2));
    EXPECT_EQ(heldRefs(), (QStringList {"123", "9", "9", "12"}));
    EXPECT_EQ(gridRefs(), (QStringList {"12", "9", "9", "123"}));

    // Closing "12" leaves "123"; a reference not held changes nothing.
    deliver(MessageId::OpenPositionClosed, closedBody("12\0\0\0\0\0\0\0\0"));
    // Reference "1" matches no whole reference, so it removes nothing, and "12" does not reach
    // "123".
    deliver(MessageId::OpenPositionClosed, closedBody("1"));
    EXPECT_EQ(heldRefs(), (QStringList {"123", "9", "9"}));
    EXPECT_EQ(gridRefs(), (QStringList {"9", "9", "123"}));
    // Only one of the two records of reference 9 is removed.
    deliver(MessageId::OpenPositionClosed, closedBody("9"));
    EXPECT_EQ(heldRefs(), (QStringList {"123", "9"}));
    EXPECT_EQ(gridRefs(), (QStringList {"9", "123"}));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(OpenPositionMessagesTest, PositionsOpenedAndClosedDuringTheDownloadAllReachTheGrid)
{
    deliver(MessageId::OpenPositionRecord, positionBody("1", "EURUSD", "B", 1, 1.2));
    deliver(MessageId::NewOpenPosition, positionBody("2", "EURUSD", "B", 1, 1.2));
    deliver(MessageId::OpenPositionRecord, positionBody("3", "EURUSD", "S", 1, 1.2));
    // Closing "1" during the download removes its record even though the blotter is not loaded
    // yet.
    deliver(MessageId::OpenPositionClosed, closedBody("1"));
    deliver(MessageId::OpenPositionRecord, positionBody("4", "EURUSD", "B", 1, 1.2));
    EXPECT_FALSE(forms.registry().isLoaded<frmViewAllOpenPos>()) << "only the end of the download loads it";
    // The records stay in arrival order: 1 then 2, with 1 then removed.
    EXPECT_EQ(heldRefs(), (QStringList {"2", "3", "4"}));
    EXPECT_EQ(gridRefs(), (QStringList {"4", "3", "2"}));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(OpenPositionMessagesTest, ANewPositionBeforeTheBlotterLoadsIsListedOnce)
{
    deliver(MessageId::NewOpenPosition, positionBody("5", "EURUSD", "B", 1, 1.5, 1.5));
    // The first delivery comes before any load; reading the grid loads it once with "5".
    EXPECT_EQ(gridRefs(), (QStringList {"5"}));
    deliver(MessageId::NewOpenPosition, positionBody("6", "EURUSD", "B", 1, 1.5, 1.5));
    const FlexGrid &grid = *forms.registry().get<frmViewAllOpenPos>().gridViewAllOpenPos;
    // The second delivery goes straight into the loaded grid at the top with its own plain texts.
    EXPECT_EQ(grid.TextMatrix(1, 7), QStringLiteral("1.5")); // plain number text until the next tick
    EXPECT_EQ(grid.TextMatrix(1, 9), QStringLiteral("0.00"));
    EXPECT_EQ(grid.TextMatrix(2, 7), QStringLiteral("1.5000")); // the load's price pattern
}

TEST_F(OpenPositionMessagesTest, ActionCellsShowTheMainWindowsPicturesOnEveryPositionRow)
{
    // The main window supplies the image list whose pictures the blotter's action cells are
    // compared with.
    frmMain main(new FakeWinsock);
    const ImageList &pictures = *main.ButtonImageList;
    deliver(MessageId::OpenPositionRecord, positionBody("1", "EURUSD", "B", 1, 1.2));
    deliver(MessageId::OpenPositionRecord, positionBody("2", "EURUSD", "S", 1, 1.2));
    deliver(MessageId::NewOpenPosition, positionBody("3", "EURUSD", "B", 1, 1.2)); // listed by the load
    deliver(MessageId::NewOpenPosition, positionBody("4", "EURUSD", "B", 1, 1.2));

    const FlexGridModel &cells = *forms.registry().get<frmViewAllOpenPos>().gridViewAllOpenPos->cellModel();
    // Heading, four positions and the blank last row.
    ASSERT_EQ(cells.gridRows(), 6);
    const auto shows = [&](int row, int col, int picture) {
        const FlexGridModel::Cell &cell = cells.cell(row, col);
        return cell.picture.toImage() == pictures.picture(picture).toImage()
            && cell.pictureAlignment == FlexAlignment::CenterCenter
            && cell.pictureLayout == FlexPictureLayout::BesideText; // never over the caption
    };
    for (int row = 1; row <= 4; ++row) {
        EXPECT_TRUE(shows(row, 0, 2)) << "close by order, row " << row;
        EXPECT_TRUE(shows(row, 1, 1)) << "liquidation, row " << row;
    }
    EXPECT_TRUE(cells.cell(5, 0).picture.isNull()); // the blank last row
    EXPECT_TRUE(cells.cell(5, 1).picture.isNull());
}

// A bad date is the dispatcher's to report; a short body never reaches it: the reader breaks
// the link.
TEST_F(OpenPositionMessagesTest, ABadDateOrAShortBodyStoresNothing)
{
    // Month 13 in the date makes the dispatcher report case 584, and the position is not stored.
    deliver(MessageId::NewOpenPosition, positionBody("1", "EURUSD", "B", 1, 1.2, 0, 0, "20241340  "));
    // 87 bytes are too few for a position record, so the reader fails before any handler runs.
    EXPECT_TRUE(breaksTheLink(int(MessageId::OpenPositionRecord), positionBody("2", "EURUSD", "B", 1, 1.2).left(87)));
    EXPECT_EQ(g_OpenPositionsRS->RecordCount(), 0);
    // Only the bad date produces a box, stamped with the fixed clock's time.
    EXPECT_EQ(boxes.texts(),
        QStringList {QStringLiteral("Error Detected: Modules = Global, Sub = AnalyzeData()  09:41:07  Case ID =584")});
}

} // namespace
