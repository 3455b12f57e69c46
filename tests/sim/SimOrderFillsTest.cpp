// The dealer's fills of working orders and its trade status changes.
#include "SimDealer.h"
#include "SimMessageId.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

namespace {

using namespace SimMessageId;

// The first two bytes of a unit are its message id, low byte first.
int idOf(const QByteArray &unit)
{
    return qFromLittleEndian<quint16>(unit.constData());
}

QList<int> idsOf(const QList<QByteArray> &units)
{
    QList<int> ids;
    for (const QByteArray &unit : units)
        ids << idOf(unit);
    return ids;
}

// Drops the 4-byte header, the id and the length, leaving only the message body.
QByteArray bodyOf(const QByteArray &unit)
{
    return unit.mid(4);
}

// Builds a placed, locked, one-lot EURUSD order; the owner goes into ClientCode, and an order
// owned by another client does not fill for the demo link, as tested below.
QJsonObject order(int number, const char *side, const char *type, double rate, const char *owner = "demo")
{
    return {{"OrderNum", number}, {"ClientCode", owner}, {"ContractFx", "EURUSD"}, {"BSCode", side}, {"Lots", 1.0},
        {"Rate", rate}, {"OrderStatus", "Placed"}, {"isLockTrade", "Y"}, {"OrderType", type}};
}

// EURUSD at 1.0850 / 1.0852 and orders on either side of it.
QJsonObject scenario(const QJsonArray &orders)
{
    // Trade 50001 is there so that setTradeStatus has a known trade to change.
    return {{"accounts", QJsonArray {QJsonObject {{"user", "demo"}, {"password", "demo123"}}}},
        {"contracts", QJsonArray {QJsonObject {{"ContractFx", "EURUSD"}, {"ContractSize", 100000}}}},
        {"rates",
            QJsonArray {QJsonObject {{"ContractID", "EURUSD"}, {"Bid", 1.0850}, {"Ask", 1.0852},
                {"PriceDecimalPlace", 4}, {"ActiveOrSuspend", "A"}}}},
        {"trades",
            QJsonArray {QJsonObject {
                {"TradeNum", 50001}, {"ClientCode", "demo"}, {"ContractFx", "EURUSD"}, {"TradeStatus", "Executed"}}}},
        {"orders", orders}};
}

class SimOrderFillsTest : public ::testing::Test
{
protected:
    // An ASSERT inside a helper only returns from the helper, so a failed load does not stop the
    // test that called it.
    void load(const QJsonArray &orders) { ASSERT_EQ(dealer.loadScenario(scenario(orders)), QString()); }

    SimDealer dealer;
    SimLinkState demo {QStringLiteral("demo"), true};
};

TEST_F(SimOrderFillsTest, ACrossedOrderGivesItsStatusTheTradeAndThePosition)
{
    // The buy limit at 1.0860 is above the ask 1.0852, so it crosses; the one at 1.0840 is below
    // the ask and stays working.
    load({order(40001, "B", "L", 1.0860), order(40002, "B", "L", 1.0840)});

    const QList<QByteArray> units = dealer.fillCrossedOrders(QStringLiteral("EURUSD"), demo);

    // The units come in this order: the order's status, then the trade, then the position it
    // opens.
    ASSERT_EQ(idsOf(units), (QList<int> {OrderStatusUpdate, NewTrade, NewOpenPosition}));
    // The status body holds the order number as a little-endian int32 at offset 0 and the status
    // text from offset 4.
    EXPECT_EQ(qFromLittleEndian<qint32>(bodyOf(units[0]).constData()), 40001);
    EXPECT_EQ(bodyOf(units[0]).mid(4, 8), QByteArray("Accepted"));
    EXPECT_EQ(dealer.scenario().orders.size(), 1) << "the filled order leaves the working list";
    EXPECT_EQ(dealer.scenario().inactiveOrders.size(), 1);
    const QJsonObject trade = dealer.scenario().trades.last();
    EXPECT_EQ(trade.value("TradeType").toString(), QStringLiteral("Accepted Order"));
    EXPECT_EQ(trade.value("RelatedOrderNum").toInt(), 40001);
    EXPECT_DOUBLE_EQ(trade.value("Rate").toDouble(), 1.0860) << "a limit fills at its rate";
    EXPECT_TRUE(dealer.fillCrossedOrders(QStringLiteral("EURUSD"), demo).isEmpty()) << "filled once";
}

TEST_F(SimOrderFillsTest, EachKindFillsOnlyWhenTheMarketCrossesIt)
{
    struct Case
    {
        const char *side;
        const char *type;
        double rate;
        bool fills;
    };
    // Each filling row sits exactly on the quote, buys on the ask 1.0852 and sells on the bid
    // 1.0850. Each row that must not fill is one pip short of crossing on the order's own side.
    const Case cases[] = {
        {"B", "L", 1.0852, true},
        {"B", "L", 1.0851, false},
        {"S", "L", 1.0850, true},
        {"S", "Limit", 1.0851, false},
        {"B", "S", 1.0852, true},
        {"B", "Stop", 1.0853, false},
        {"S", "S", 1.0850, true},
        {"S", "S", 1.0849, false},
    };
    for (const Case &c : cases) {
        // Reloading for each case puts back a single working order, so an earlier fill cannot hide
        // a later one.
        load({order(40001, c.side, c.type, c.rate)});
        EXPECT_EQ(!dealer.fillCrossedOrders(QStringLiteral("EURUSD"), demo).isEmpty(), c.fills)
            << c.side << " " << c.type << " " << c.rate;
    }
}

TEST_F(SimOrderFillsTest, AnotherClientsOrderOrALinkNotLoggedOnFillsNothing)
{
    // The order belongs to "other", so the demo link gets nothing even though 1.0860 crosses the
    // ask.
    load({order(40001, "B", "L", 1.0860, "other")});
    EXPECT_TRUE(dealer.fillCrossedOrders(QStringLiteral("EURUSD"), demo).isEmpty());
    load({order(40001, "B", "L", 1.0860)});
    // A default-constructed link state has neither the demo user nor the true flag; the order must
    // also stay in the working list.
    EXPECT_TRUE(dealer.fillCrossedOrders(QStringLiteral("EURUSD"), SimLinkState {}).isEmpty());
    EXPECT_EQ(dealer.scenario().orders.size(), 1);
}

TEST_F(SimOrderFillsTest, ATradeStatusChangeIsSentAsItsStatusUnit)
{
    load({});
    const QByteArray unit = dealer.setTradeStatus(50001, QStringLiteral("Cancelled"));
    ASSERT_EQ(idOf(unit), TradeStatusUpdate);
    // The status body is 152 bytes long, and the status text starts at offset 4.
    EXPECT_EQ(bodyOf(unit).size(), 152);
    EXPECT_EQ(bodyOf(unit).mid(4, 9), QByteArray("Cancelled"));
    // An unknown trade number gives an empty unit instead of a message.
    EXPECT_TRUE(dealer.setTradeStatus(1, QStringLiteral("Cancelled")).isEmpty());
}

TEST(SimDemoFills, OneOrderOfTheDemoFillsAtItsContractsFirstTick)
{
    const QString dataDir = qEnvironmentVariable("VELMORA_DATA_DIR");
    // The demo scenario is read from a directory named by the environment, so without it the test
    // is skipped rather than failed.
    if (dataDir.isEmpty())
        GTEST_SKIP() << "VELMORA_DATA_DIR not set";
    QFile file(QDir(dataDir).filePath(QStringLiteral("demo-scenario.json")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    SimDealer dealer;
    ASSERT_EQ(dealer.loadScenario(QJsonDocument::fromJson(file.readAll()).object()), QString());
    const SimLinkState demo {QStringLiteral("demo"), true};

    // Twice a second, as the demo ticks: a minute of ticks.
    QList<int> ids;
    // The loop ends at the first tick that fills anything, or after 120 ticks.
    for (int tick = 0; tick < 120 && ids.isEmpty(); ++tick) {
        // The tick and the fill check use the same contract, so only orders on the price that just
        // moved are tried.
        const QString contract = dealer.randomActiveContract();
        dealer.priceTick(contract);
        ids = idsOf(dealer.fillCrossedOrders(contract, demo));
    }
    EXPECT_EQ(ids, (QList<int> {OrderStatusUpdate, NewTrade, OpenPositionClosed, NewOpenPosition}))
        << "the unlocked sell closes part of the bought position";
}

} // namespace
