// The client searches its trade and order history on the dealing sim and sees it listed.
#include "E2EHarness.h"

#include <QPushButton>

#include "blotters/frmViewInactiveOrders.h"
#include "blotters/frmViewInactiveTraders.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"

namespace {

using HistoryE2ETest = E2EHarness;

// Reads column 0 from row 1 up to Rows() - 2, so the heading row and the grid's last row are both
// left out; with Rows() at 5 it reads rows 1, 2 and 3.
QStringList numbersOf(const FlexGrid &grid)
{
    QStringList numbers;
    for (int row = 1; row < grid.Rows() - 1; ++row)
        numbers << grid.TextMatrix(row, 0);
    return numbers;
}

// Prepending reverses the scenario's order, so records numbered 7, 8, 9 give "9", "8", "7", which
// is compared against the grid read top to bottom.
QStringList numbersOf(const QList<QJsonObject> &records, const char *key)
{
    QStringList numbers;
    for (const QJsonObject &record : records)
        numbers.prepend(QString::number(record.value(QLatin1String(key)).toInt())); // the last one on top
    return numbers;
}

} // namespace

TEST_F(HistoryE2ETest, SearchesOverTheLastSixtyDaysListTheServersHistory)
{
    ASSERT_TRUE(startLive());
    // Loaded, hidden, at the end of the download.
    frmViewInactiveTraders *trades = Forms().find<frmViewInactiveTraders>();
    frmViewInactiveOrders *orders = Forms().find<frmViewInactiveOrders>();
    ASSERT_TRUE(trades && orders);

    // Setting the start date to the picker's MinDate widens the search as far back as the picker
    // allows, so every history record should fall inside it.
    trades->DTStartDate->setValue(trades->DTStartDate->MinDate());
    trades->btnSearch->click();
    const QStringList tradeNumbers = numbersOf(sim.scenario().inactiveTrades, "TradeNum");
    // Without this guard, an empty scenario would match an empty grid and the check below would
    // pass without any search result.
    ASSERT_FALSE(tradeNumbers.isEmpty());
    EXPECT_TRUE(waitFor([&] { return numbersOf(*trades->gridViewInactiveTraders) == tradeNumbers; }))
        << numbersOf(*trades->gridViewInactiveTraders).join(QLatin1Char(',')).toStdString();

    orders->DTStartDate->setValue(orders->DTStartDate->MinDate());
    orders->btnSearch->click();
    const QStringList orderNumbers = numbersOf(sim.scenario().inactiveOrders, "OrderNum");
    EXPECT_TRUE(waitFor([&] { return numbersOf(*orders->gridViewInactiveOrders) == orderNumbers; }))
        << numbersOf(*orders->gridViewInactiveOrders).join(QLatin1Char(',')).toStdString();
    // Neither search may raise a message box.
    EXPECT_EQ(boxes.texts(), QStringList());
}
