/*
 * Moves the dated fields of the scenario's inactive trades and orders forward by the whole days
 * from historyAsOf to today.
 */
#include "SimHistory.h"

#include "SimScenario.h"

#include <QDateTime>
#include <QJsonObject>

namespace {

const char *const dateKeys[]
    = {"EntryDate", "TradeDate", "ValueDate", "OrderDate", "ExpiryDate", "PriceHitDate", "LastModifiedDate"};

void shift(QList<QJsonObject> &records, qint64 days)
{
    for (QJsonObject &record : records) {
        for (const char *key : dateKeys) {
            const QDateTime at = QDateTime::fromString(record.value(QLatin1String(key)).toString(), Qt::ISODate);
            // Only values that parse as ISO date-times are moved and rewritten in ISO form;
            // anything else stays as it is.
            if (at.isValid())
                record.insert(QLatin1String(key), at.addDays(days).toString(Qt::ISODate));
        }
    }
}

} // namespace

void SimHistory::bringForward(SimScenario &scenario, QDate today)
{
    if (!scenario.historyAsOf.isValid() || !today.isValid())
        return;
    // If historyAsOf is three days before today, every date moves forward 3 days; a later
    // historyAsOf gives a negative count and moves dates back.
    const qint64 days = scenario.historyAsOf.daysTo(today);
    shift(scenario.inactiveTrades, days);
    shift(scenario.inactiveOrders, days);
}
