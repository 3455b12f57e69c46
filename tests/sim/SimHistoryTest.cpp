/*
 * Checks that SimHistory::bringForward moves the dates of a loaded scenario's inactive trades and
 * orders from the scenario's historyAsOf day to a given today. Every date moves by the same count
 * of days, keeping its time of day, and empty dates stay empty. A scenario without historyAsOf
 * keeps its dates as written. A second test loads the demo scenario file from the directory named
 * by VELMORA_DATA_DIR and checks that, once brought forward, every inactive trade and order falls
 * within the sixty days before today.
 */
#include "SimHistory.h"
#include "SimScenario.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace {

// Parses the ISO date-time held at the key and keeps only its date; a missing or unparsable value
// gives an invalid date.
QDate dayOf(const QJsonObject &record, const char *key)
{
    return QDateTime::fromString(record.value(QLatin1String(key)).toString(), Qt::ISODate).date();
}

} // namespace

TEST(SimHistoryTest, HistoryWrittenAsOfADayMovesToTheServersToday)
{
    const QJsonObject root = QJsonDocument::fromJson(R"({
        "historyAsOf": "2024-03-06",
        "inactiveTrades": [ { "TradeNum": 1, "TradeDate": "2024-03-04T00:00:00", "EntryDate": "2024-03-04T11:22:01" } ],
        "inactiveOrders": [ { "OrderNum": 2, "OrderDate": "2024-02-28T15:10:00", "ExpiryDate": "" } ]
    })")
                                 .object();
    SimScenario scenario;
    ASSERT_EQ(scenario.load(root), QString());
    // The as-of day 2024-03-06 maps to 2026-12-12, so TradeDate 2024-03-04, two days earlier,
    // becomes 2026-12-10 with its time of day kept.
    SimHistory::bringForward(scenario, QDate(2026, 12, 12));

    const QJsonObject trade = scenario.inactiveTrades.first();
    EXPECT_EQ(trade.value(QLatin1String("TradeDate")).toString(), QStringLiteral("2026-12-10T00:00:00"));
    EXPECT_EQ(trade.value(QLatin1String("EntryDate")).toString(), QStringLiteral("2026-12-10T11:22:01"));
    // OrderDate 2024-02-28 lies seven days before the as-of day in a leap year, so the shift keeps
    // that count of days rather than the month and day.
    EXPECT_EQ(
        dayOf(scenario.inactiveOrders.first(), "OrderDate"), QDate(2026, 12, 5)); // a week before, across 29 February
    // An empty date is left as an empty string rather than being parsed and shifted.
    EXPECT_EQ(scenario.inactiveOrders.first().value(QLatin1String("ExpiryDate")).toString(), QString());

    // Without historyAsOf the dates stand as written.
    SimScenario plain;
    // Only the trade list is reused, with no historyAsOf key.
    ASSERT_EQ(plain.load(QJsonObject {{"inactiveTrades", root.value(QLatin1String("inactiveTrades"))}}), QString());
    SimHistory::bringForward(plain, QDate(2026, 12, 12));
    EXPECT_EQ(dayOf(plain.inactiveTrades.first(), "TradeDate"), QDate(2024, 3, 4));
}

TEST(SimHistoryTest, TheDemosHistoryIsWithinTheClientsSixtyDays)
{
    const QString dataDir = qEnvironmentVariable("VELMORA_DATA_DIR");
    // Skips rather than fails where the data directory is not given.
    if (dataDir.isEmpty())
        GTEST_SKIP() << "VELMORA_DATA_DIR not set";
    QFile file(QDir(dataDir).filePath(QStringLiteral("demo-scenario.json")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    SimScenario scenario;
    ASSERT_EQ(scenario.load(QJsonDocument::fromJson(file.readAll()).object()), QString());
    // A fixed today keeps the window checks independent of the clock.
    const QDate today(2026, 12, 12);
    SimHistory::bringForward(scenario, today);
    // Non-empty lists keep the loops below from passing with nothing checked.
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
}
