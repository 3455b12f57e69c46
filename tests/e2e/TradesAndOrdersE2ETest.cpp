// Trades and orders from the local server to the blotters: the download, a fill and a
// trade status change.
#include "E2EHarness.h"

#include "blotters/frmViewAllOpenPos.h"
#include "blotters/frmViewOrders.h"
#include "blotters/frmViewTraders.h"
#include "core/Global.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"

namespace {

// In each logon language: the words of the blotters come from that language's word file.
class TradesAndOrdersE2ETest : public E2EHarness, public ::testing::WithParamInterface<const char *>
{
};

constexpr int RelatedOrderColumn = 11;
constexpr int LotsColumn = 6;

// Column 0 of a grid's data rows, top to bottom.
QStringList numbers(const FlexGrid &grid)
{
    QStringList texts;
    for (int row = 1; row < grid.Rows() - 1; ++row)
        texts << grid.TextMatrix(row, 0);
    return texts;
}

FlexGrid &trades()
{
    return *Forms().get<frmViewTraders>().gridViewTraders;
}

FlexGrid &orders()
{
    return *Forms().get<frmViewOrders>().gridViewOrders;
}

int rowOf(const FlexGrid &grid, const QString &number)
{
    for (int row = 1; row < grid.Rows() - 1; ++row) {
        if (grid.TextMatrix(row, 0) == number)
            return row;
    }
    return 0;
}

QString positionLots(const QString &reference)
{
    const FlexGrid &grid = *Forms().get<frmViewAllOpenPos>().gridViewAllOpenPos;
    for (int row = 1; row < grid.Rows() - 1; ++row) {
        if (cleanKey(grid.TextMatrix(row, frmViewAllOpenPos::ReferenceColumn)) == reference)
            return grid.TextMatrix(row, LotsColumn);
    }
    return QString();
}

TEST_P(TradesAndOrdersE2ETest, TheDownloadListsTheTradesAndAFillShowsEverywhere)
{
    ASSERT_TRUE(startServer());
    startClient();
    logOn(demoUser(), demoPassword(), QLatin1String(GetParam()));
    ASSERT_TRUE(waitUntilLive());
    ASSERT_NE(G_ReturnWords(QStringLiteral("S149")), QStringLiteral("S149")) << "the word file is loaded";
    EXPECT_TRUE(Forms().get<frmViewTraders>().Visible());
    EXPECT_TRUE(Forms().get<frmViewOrders>().Visible());
    EXPECT_EQ(
        numbers(trades()), (QStringList {"50007", "50006", "50005", "50004", "50003", "50002", "50001", "50000"}));
    EXPECT_EQ(numbers(orders()), (QStringList {"40005", "40004", "40003", "40002"}));
    EXPECT_EQ(positionLots(QStringLiteral("60001")), QStringLiteral("2.0"));

    // The sell limit below the market fills at the contract's next tick, as an unlocked deal
    // that closes half of the bought position.
    ASSERT_TRUE(sim.sendPriceTick(QStringLiteral("EURUSD")));
    ASSERT_TRUE(waitFor([] { return numbers(trades()).size() == 9 && positionLots(QStringLiteral("60001")) == "1.0"; }))
        << numbers(trades()).join(QLatin1Char(' ')).toStdString() << " / "
        << positionLots(QStringLiteral("60001")).toStdString();
    EXPECT_EQ(trades().TextMatrix(1, RelatedOrderColumn), QStringLiteral("40005"));
    EXPECT_EQ(trades().TextMatrix(1, frmViewTraders::StatusColumn), G_ReturnWords(QStringLiteral("S155")));
    EXPECT_EQ(orders().TextMatrix(rowOf(orders(), QStringLiteral("40005")), frmViewOrders::StatusColumn),
        G_ReturnWords(QStringLiteral("S149")));

    // A trade status changed at the desk.
    const QString newTrade = trades().TextMatrix(1, 0);
    ASSERT_TRUE(sim.sendTradeStatus(newTrade.toInt(), QStringLiteral("Cancelled")));
    EXPECT_TRUE(waitFor(
        [] { return trades().TextMatrix(1, frmViewTraders::StatusColumn) == G_ReturnWords(QStringLiteral("S150")); }));
    EXPECT_EQ(boxes.count(), 0) << boxes.last().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, TradesAndOrdersE2ETest, ::testing::Values("E", "S", "T"));

} // namespace
