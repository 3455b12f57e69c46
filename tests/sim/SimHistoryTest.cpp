#include "SimHistory.h"
#include "SimScenario.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace {

QDate dayOf(const QJsonObject &record, const char *key)
{
    return QDateTime::fromString(record.value(QLatin1String(key)).toString(), Qt::ISODate).date();
}

} // namespace

TEST(SimHistoryTest, TheBookWrittenAsOfADayMovesToTheServersToday)
{
    const QJsonObject root = QJsonDocument::fromJson(R"({
        "historyAsOf": "2024-03-06",
        "accounts": [ { "user": "demo", "password": "x", "enquiry": {
            "depositsInOut": [ { "DateInput": "20240301", "BORef": "D1", "ValueDate": "20240304" } ] } } ],
        "contracts": [ { "ContractFx": "EURUSD", "ValDt": "20240308" } ],
        "rates": [ { "ContractID": "EURUSD", "LastUpdated": "2024-03-06T09:30:00" } ],
        "trades": [ { "TradeNum": 3, "TradeDate": "2024-03-06T00:00:00", "ValueDate": "2024-03-08T00:00:00" } ],
        "orders": [ { "OrderNum": 4, "OrderDate": "2024-03-06T08:30:00", "ExpiryDate": "2024-03-07T03:59:59" } ],
        "openPositions": [ { "ReferenceID": "5", "TradeDate": "20240306", "ValueDate": "20240308" } ],
        "inactiveTrades": [ { "TradeNum": 1, "TradeDate": "2024-03-04T00:00:00", "EntryDate": "2024-03-04T11:22:01" } ],
        "inactiveOrders": [ { "OrderNum": 2, "OrderDate": "2024-02-28T15:10:00", "ExpiryDate": "" } ]
    })")
                                 .object();
    SimScenario scenario;
    ASSERT_EQ(scenario.load(root), QString());
    SimHistory::bringForward(scenario, QDate(2026, 12, 12));

    const auto text
        = [](const QJsonObject &record, const char *key) { return record.value(QLatin1String(key)).toString(); };
    const QJsonObject deposit
        = scenario.accounts.first()["enquiry"].toObject()["depositsInOut"].toArray().first().toObject();
    const struct
    {
        QString moved;
        const char *expected;
    } cases[] = {
        {text(scenario.inactiveTrades.first(), "TradeDate"), "2026-12-10T00:00:00"},
        {text(scenario.inactiveTrades.first(), "EntryDate"), "2026-12-10T11:22:01"},
        {text(scenario.inactiveOrders.first(), "OrderDate"), "2026-12-05T15:10:00"}, // across 29 February
        {text(scenario.inactiveOrders.first(), "ExpiryDate"), ""},
        {text(scenario.trades.first(), "TradeDate"), "2026-12-12T00:00:00"},
        {text(scenario.trades.first(), "ValueDate"), "2026-12-14T00:00:00"},
        {text(scenario.orders.first(), "ExpiryDate"), "2026-12-13T03:59:59"},
        {text(scenario.openPositions.first(), "TradeDate"), "20261212"},
        {text(scenario.openPositions.first(), "ValueDate"), "20261214"},
        {text(scenario.rates.first(), "LastUpdated"), "2026-12-12T09:30:00"},
        {text(scenario.contracts.first(), "ValDt"), "20261214"},
        {text(deposit, "DateInput"), "20261207"},
        {text(deposit, "ValueDate"), "20261210"},
        {text(deposit, "BORef"), "D1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.moved, QLatin1String(c.expected)) << c.expected;

    // Without historyAsOf the dates stand as written.
    SimScenario plain;
    ASSERT_EQ(plain.load(QJsonObject {{"inactiveTrades", root.value(QLatin1String("inactiveTrades"))}}), QString());
    SimHistory::bringForward(plain, QDate(2026, 12, 12));
    EXPECT_EQ(dayOf(plain.inactiveTrades.first(), "TradeDate"), QDate(2024, 3, 4));
}

TEST(SimHistoryTest, TheDemosBookIsTodaysAndItsHistoryWithinTheClientsSixtyDays)
{
    const QString dataDir = qEnvironmentVariable("VELMORA_DATA_DIR");
    if (dataDir.isEmpty())
        GTEST_SKIP() << "VELMORA_DATA_DIR not set";
    QFile file(QDir(dataDir).filePath(QStringLiteral("demo-scenario.json")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    SimScenario scenario;
    ASSERT_EQ(scenario.load(QJsonDocument::fromJson(file.readAll()).object()), QString());
    const QDate today(2026, 12, 12);
    SimHistory::bringForward(scenario, today);
    ASSERT_FALSE(scenario.inactiveTrades.isEmpty());
    ASSERT_FALSE(scenario.inactiveOrders.isEmpty());
    for (const QJsonObject &trade : std::as_const(scenario.inactiveTrades)) {
        EXPECT_LE(dayOf(trade, "TradeDate"), today);
        EXPECT_GE(dayOf(trade, "TradeDate"), today.addDays(-60));
    }
    for (const QJsonObject &order : std::as_const(scenario.inactiveOrders)) {
        EXPECT_LE(dayOf(order, "OrderDate"), today);
        EXPECT_GE(dayOf(order, "OrderDate"), today.addDays(-60));
    }

    // The live book is today's: its trades are the day's, each after the order it came from,
    // and no working order has expired.
    QHash<int, QDateTime> orderPlaced;
    for (const QJsonObject &order : scenario.orders + scenario.inactiveOrders)
        orderPlaced.insert(order.value(QLatin1String("OrderNum")).toInt(),
            QDateTime::fromString(order.value(QLatin1String("OrderDate")).toString(), Qt::ISODate));
    // Every contract dealt today was dealt both ways, so the enquiry's summary of the day's
    // trades has no empty side.
    QHash<QString, QSet<QString>> sides;
    for (const QJsonObject &trade : std::as_const(scenario.trades))
        sides[trade.value(QLatin1String("ContractFx")).toString()].insert(
            trade.value(QLatin1String("BSCode")).toString());
    for (auto it = sides.cbegin(); it != sides.cend(); ++it)
        EXPECT_EQ(it.value(), (QSet<QString> {"B", "S"})) << it.key().toStdString();
    for (const QJsonObject &trade : std::as_const(scenario.trades)) {
        const int number = trade.value(QLatin1String("TradeNum")).toInt();
        EXPECT_EQ(dayOf(trade, "TradeDate"), today) << number;
        const int order = trade.value(QLatin1String("RelatedOrderNum")).toInt();
        if (order != 0) {
            ASSERT_TRUE(orderPlaced.contains(order)) << number;
            const QDateTime dealt
                = QDateTime::fromString(trade.value(QLatin1String("EntryDate")).toString(), Qt::ISODate);
            EXPECT_LE(orderPlaced.value(order), dealt) << number;
            EXPECT_GE(orderPlaced.value(order), dealt.addDays(-7)) << number;
        }
    }
    for (const QJsonObject &order : std::as_const(scenario.orders)) {
        EXPECT_EQ(dayOf(order, "OrderDate"), today);
        EXPECT_GT(dayOf(order, "ExpiryDate"), today) << order.value(QLatin1String("OrderNum")).toInt();
    }
    for (const QJsonObject &position : std::as_const(scenario.openPositions)) {
        EXPECT_EQ(QDate::fromString(position.value(QLatin1String("TradeDate")).toString(), QStringLiteral("yyyyMMdd")),
            today);
    }
}
