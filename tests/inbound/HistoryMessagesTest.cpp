// The history windows over the scripted link: Search sends the range, and the server's
// begin, records and end rebuild the grid.
#include <gtest/gtest.h>

#include <QJsonObject>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>

#include "InboundFixture.h"
#include "SimCodePage.h"
#include "SimMessageBuilder.h"
#include "app/CAction.h"
#include "blotters/frmViewInactiveOrders.h"
#include "blotters/frmViewInactiveTraders.h"
#include "core/CSTTradeRecord.h"
#include "core/Global.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/MenuRegistry.h"
#include "platform/PlainLabel.h"
#include "platform/ProgramFolder.h"
#include "platform/Twips.h"
#include "platform/RecordSet.h"

namespace {

// Builds one inactive-trade record for the builder to pack into the server's layout. Only the
// number, side and status vary, so rows differ just in those cells. A side such as "X" shows how a
// side other than "B" is listed.
QJsonObject trade(int number, const char *side, const char *status = "Executed")
{
    return {{"TradeNum", number}, {"ContractFx", "EURUSD"}, {"BSCode", side}, {"Lots", 2.0}, {"ExecutedLots", 1.5},
        {"Rate", 1.0831}, {"EntryDate", "2024-03-04T11:22:01"}, {"TradeStatus", status},
        {"TradeType", "Direct Dealing"}, {"RelatedOrderNum", 40001}, {"TradeDate", "2024-03-04T00:00:00"},
        {"ValueDate", "2024-03-06T00:00:00"}};
}

// Builds one inactive-order record with every field set, so the nineteen-column test can check
// each cell of its row.
QJsonObject order(int number)
{
    return {{"OrderNum", number}, {"ContractFx", "USDJPY"}, {"BSCode", "S"}, {"Lots", 0.5}, {"Rate", 150.5},
        {"OrderDate", "2024-03-05T15:10:00"}, {"OrderStatus", "Expired"}, {"isLockTrade", "Y"}, {"ExpiryMode", "D"},
        {"ExpiryDate", "2024-03-07T03:59:59"}, {"OrderType", "Limit"}, {"ReferenceRate", 150.25},
        {"AcceptedBy", "AUTO"}, {"PriceHitDate", "2024-03-06T10:00:00"}, {"Creator", "demo"},
        {"ExecutionRate", 150.375}, {"LastModifiedBy", "dealer"}, {"LastModifiedDate", "2024-03-06T10:00:01"},
        {"OCOOrderNum", 39999}};
}

// Reads the text of every column in one grid row. Row 0 is the heading row.
QStringList rowTexts(const FlexGrid &grid, int row)
{
    QStringList texts;
    for (int col = 0; col < grid.Cols(); ++col)
        texts << grid.TextMatrix(row, col);
    return texts;
}

// Reads the first column of each row under the heading, including the blank row that the grid
// keeps last.
QStringList column0(const FlexGrid &grid)
{
    QStringList numbers;
    for (int row = 1; row < grid.Rows(); ++row)
        numbers << grid.TextMatrix(row, 0);
    return numbers;
}

class HistoryMessagesTest : public InboundFixture
{
protected:
    // The base constructor runs first and resets the store, so these record sets start empty in
    // each test.
    HistoryMessagesTest() { CAction::Act_Init_AllRecordSet(); }

    // Fetching a window through the registry loads it. A test that checks a reply waits for an
    // unloaded window must never call these.
    frmViewInactiveTraders &trades() { return forms.registry().get<frmViewInactiveTraders>(); }
    frmViewInactiveOrders &orders() { return forms.registry().get<frmViewInactiveOrders>(); }

    // Plays one reply as the server sends it: the begin unit, one record unit per record, then the
    // end unit. With ended false the reply stays open, so a test can send the end on its own
    // later.
    void tradeReply(const QList<QJsonObject> &records, bool ended = true)
    {
        receive(MessageId::InactiveTradeListBegin);
        for (const QJsonObject &record : records)
            receive(MessageId::InactiveTradeRecord, builder.packedTrade(record));
        if (ended)
            receive(MessageId::InactiveTradeListEnd);
    }

    // The unit as it went out: header and the two dates.
    QByteArray sentUnit()
    {
        // Clearing after reading makes each call return only the unit of the latest search, not
        // earlier ones as well.
        const QByteArray bytes = socket.sent();
        socket.clearSent();
        return bytes;
    }

    const SimMessageBuilder builder {SimCodePage()};
};

// Encodes start and then end as OLE automation dates: days since 30 Dec 1899 plus the fraction of
// the day, each as an 8-byte little-endian double. For example, noon on 31 Dec 1899 is 1 +
// 43200000/86400000 = 1.5.
QByteArray oleDates(const QDateTime &start, const QDateTime &end)
{
    QByteArray bytes;
    for (const QDateTime &at : {start, end}) {
        const double days = QDate(1899, 12, 30).daysTo(at.date()) + at.time().msecsSinceStartOfDay() / 86400000.0;
        char raw[8];
        qToLittleEndian<double>(days, raw);
        bytes.append(raw, 8);
    }
    return bytes;
}

} // namespace

// Records 101, 102 and 103 arrive in that order and are listed newest first. A "B" trade puts its
// rate in column 2 and leaves column 3 empty. Other sides use the reverse.
TEST_F(HistoryMessagesTest, TradeReplyIsListedLastReceivedFirstWithEveryColumn)
{
    const FlexGrid &grid = *trades().gridViewInactiveTraders;
    tradeReply({trade(101, "B"), trade(102, "S", "Cancelled"), trade(103, "X")});
    EXPECT_EQ(column0(grid), (QStringList {"103", "102", "101", ""})); // the blank row stays last
    EXPECT_EQ(rowTexts(grid, 3),
        (QStringList {"101", "EURUSD", "1.0831", "", "2.0", "1.5", "04/Mar/2024 11:22:01", "S155", "S166",
            "04/Mar/2024", "06/Mar/2024", "40001"}));
    EXPECT_EQ(grid.TextMatrix(2, 2), QString()); // any side but "B" shows its rate as a sale
    EXPECT_EQ(grid.TextMatrix(2, 3), QStringLiteral("1.0831"));
    EXPECT_EQ(grid.TextMatrix(2, 7), QStringLiteral("S150"));
    // Trade 103's side "X" is also listed with its rate in the sale column.
    EXPECT_EQ(grid.TextMatrix(1, 3), QStringLiteral("1.0831"));
    // Redraw is back on once the end unit has rebuilt the grid.
    EXPECT_TRUE(grid.Redraw());
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(HistoryMessagesTest, EachEndRebuildsTheGridFromWhatTheRecordSetHolds)
{
    const FlexGrid &grid = *trades().gridViewInactiveTraders;
    tradeReply({trade(101, "B"), trade(102, "B")});

    // A reply without its end leaves the previous list on screen.
    tradeReply({trade(201, "B")}, false);
    // The grid still shows the old list, but the store already holds only the new record. The
    // begin unit emptied the store, and only an end unit redraws the grid.
    EXPECT_EQ(column0(grid), (QStringList {"102", "101", ""}));
    EXPECT_EQ(g_InactiveTradesRS->RecordCount(), 1);

    // The end unit alone rebuilds the grid from the store, with no records attached to it.
    receive(MessageId::InactiveTradeListEnd);
    EXPECT_EQ(column0(grid), (QStringList {"201", ""}));

    // A search that finds nothing leaves the heading and blank rows.
    tradeReply({});
    // Two rows remain: the heading and the trailing blank row.
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(g_InactiveTradesRS->RecordCount(), 0);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(HistoryMessagesTest, OrderReplyShowsTheNineteenColumns)
{
    const FlexGrid &grid = *orders().gridViewInactiveOrders;
    receive(MessageId::InactiveOrderListBegin);
    receive(MessageId::InactiveOrderRecord, builder.packedOrder(order(40001)));
    receive(MessageId::InactiveOrderListEnd);
    // The three rows are the heading, the one order, and the blank row.
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(rowTexts(grid, 1),
        (QStringList {"40001", "USDJPY", "", "150.5000", "0.5", "S159", "05/Mar/2024 15:10:00", "S151", "39999", "S167",
            "S161", "07/Mar/2024 03:59:59", "150.25", "AUTO", "06/Mar/2024 10:00:00", "demo", "150.375",
            "06/Mar/2024 10:00:01", "dealer"}));
    EXPECT_EQ(boxes.count(), 0);
}

// Records are stored even while the window is not loaded, so the window can show them once it
// opens.
TEST_F(HistoryMessagesTest, RepliesWaitInTheStoreForAWindowNotLoaded)
{
    tradeReply({trade(101, "B")});
    EXPECT_FALSE(forms.registry().isLoaded<frmViewInactiveTraders>());
    EXPECT_EQ(g_InactiveTradesRS->RecordCount(), 1);

    // A record cut short breaks the link and is not stored.
    receive(MessageId::InactiveTradeRecord, builder.packedTrade(trade(102, "B")).left(300));
    EXPECT_EQ(g_InactiveTradesRS->RecordCount(), 1);
    EXPECT_EQ(takeLinkBreaks(), 1);
    EXPECT_EQ(boxes.count(), 0);
}

// An end date before the start date shows the message key and sends nothing.
TEST_F(HistoryMessagesTest, TradeSearchChecksTheRangeBeforeSending)
{
    frmViewInactiveTraders &window = trades();
    const QDateTime now = Clock::now();
    window.DTStartDate->setValue(now);
    window.DTEndDate->setValue(now.addDays(-1));
    window.btnSearch->click();
    EXPECT_EQ(window.lblMessage->text(), QStringLiteral("M170"));
    EXPECT_TRUE(socket.sends().isEmpty());

    // The same day in both pickers carries the same time of day, and goes out as it stands.
    window.DTEndDate->setDate(now.date());
    window.btnSearch->click();
    EXPECT_EQ(window.lblMessage->text(), QString());
    EXPECT_EQ(sentUnit(), QByteArray::fromHex("b4051000") + oleDates(now, now));
}

// The order window checks nothing: a reversed range goes out exactly as the pickers hold it.
TEST_F(HistoryMessagesTest, OrderSearchSendsAnyRangeAsThePickersHoldIt)
{
    frmViewInactiveOrders &window = orders();
    const QDateTime now = Clock::now();
    window.DTStartDate->setValue(now);
    window.DTEndDate->setValue(now.addDays(5));
    // setDate changes only the day and keeps now's time of day, so the start goes out as now minus
    // three days.
    window.DTStartDate->setDate(now.date().addDays(-3));
    window.btnSearch->click();
    EXPECT_EQ(sentUnit(), QByteArray::fromHex("a0051000") + oleDates(now.addDays(-3), now.addDays(5)));

    window.DTStartDate->setValue(now);
    window.DTEndDate->setValue(now.addDays(-2));
    window.btnSearch->click();
    EXPECT_EQ(sentUnit(), QByteArray::fromHex("a0051000") + oleDates(now, now.addDays(-2)));
}

TEST_F(HistoryMessagesTest, LoadSetsUpTheWindowsEvenWithoutTheIcon)
{
    QTemporaryDir empty;
    const QString savedFolder = ProgramFolder::override();
    ProgramFolder::setOverride(empty.path());
    frmViewInactiveTraders &tradeWindow = trades();
    frmViewInactiveOrders &orderWindow = orders();
    ProgramFolder::setOverride(savedFolder);

    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(tradeWindow.Caption(), QStringLiteral("G106"));
    EXPECT_EQ(tradeWindow.btnSearch->text(), QStringLiteral("I061"));
    // The fixed clock reads 15 Mar 2024 09:41:07, so the start picker's default is fourteen days
    // earlier at the same time of day.
    EXPECT_EQ(tradeWindow.DTStartDate->Value(), QDateTime(QDate(2024, 3, 1), QTime(9, 41, 7)));
    EXPECT_FALSE(tradeWindow.isCloseButtonEnabled());
    EXPECT_EQ(rowTexts(*tradeWindow.gridViewInactiveTraders, 0).first(), QStringLiteral("T001"));
    EXPECT_EQ(tradeWindow.gridViewInactiveTraders->ColWidth(6), 1800);
    EXPECT_EQ(tradeWindow.Width(), 15250);
    EXPECT_EQ(tradeWindow.Top(), 4960);

    EXPECT_EQ(orderWindow.Caption(), QStringLiteral("G108"));
    EXPECT_EQ(orderWindow.DTEndDate->Value(), Clock::now());
    const QStringList headings = rowTexts(*orderWindow.gridViewInactiveOrders, 0);
    EXPECT_EQ(headings.mid(0, 3), (QStringList {"R013", "Contract", "T003"}));
    EXPECT_EQ(headings.last(), QStringLiteral("R028"));
    // The reference-rate column is loaded at zero width, which hides it.
    EXPECT_EQ(orderWindow.gridViewInactiveOrders->ColWidth(frmViewInactiveOrders::ReferenceRateColumn), 0);
}

TEST_F(HistoryMessagesTest, ResizeKeepsTheWindowWideEnoughAndCloseHides)
{
    mainWindow->show(); // a hidden window gets its resize only when shown
    frmViewInactiveTraders &window = trades();
    window.Show();
    window.setWidth(7850);
    // A width of 7850 is raised to 7860, the narrowest width the window allows.
    EXPECT_EQ(window.Width(), 7860);
    window.setWidth(9000);
    window.setHeight(4000);
    // The grid fills the window minus 125 twips across and 1350 twips down, converted to pixels.
    EXPECT_EQ(window.gridViewInactiveTraders->width(), Twips::toPixels(9000 - 125));
    EXPECT_EQ(window.gridViewInactiveTraders->height(), Twips::toPixels(4000 - 1350));

    mainWindow->menus->setChecked(QStringLiteral("mnuInactiveTrade"), true);
    // Close only hides the window: it stays loaded and its menu item is unchecked.
    window.btnClose->click();
    EXPECT_FALSE(window.Visible());
    EXPECT_TRUE(forms.registry().isLoaded<frmViewInactiveTraders>());
    EXPECT_FALSE(mainWindow->menus->Checked(QStringLiteral("mnuInactiveTrade")));
}
