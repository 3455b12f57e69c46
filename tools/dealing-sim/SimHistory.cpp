#include "SimHistory.h"

#include "SimScenario.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

namespace {

const char *const dateKeys[] = {"EntryDate", "TradeDate", "ValueDate", "OrderDate", "ExpiryDate", "PriceHitDate",
    "LastModifiedDate", "LastUpdated", "ValDt", "DateInput", "RecordDate"};

// Dates are written either as ISO date and time or as yyyyMMdd; each keeps its form.
QString shifted(const QString &written, qint64 days)
{
    const QDateTime at = QDateTime::fromString(written, Qt::ISODate);
    if (at.isValid())
        return at.addDays(days).toString(Qt::ISODate);
    const QString compact = QStringLiteral("yyyyMMdd");
    const QDate day = QDate::fromString(written, compact);
    if (written.size() == 8 && day.isValid())
        return day.addDays(days).toString(compact);
    return written;
}

void shift(QJsonObject &record, qint64 days)
{
    for (const char *key : dateKeys) {
        const QJsonValue value = record.value(QLatin1String(key));
        if (value.isString())
            record.insert(QLatin1String(key), shifted(value.toString(), days));
    }
}

void shift(QList<QJsonObject> &records, qint64 days)
{
    for (QJsonObject &record : records)
        shift(record, days);
}

void shiftEnquiry(QJsonObject &account, qint64 days)
{
    QJsonObject enquiry = account.value(QLatin1String("enquiry")).toObject();
    for (auto list = enquiry.begin(); list != enquiry.end(); ++list) {
        if (!list.value().isArray())
            continue;
        QJsonArray rows = list.value().toArray();
        for (QJsonValueRef row : rows) {
            QJsonObject record = row.toObject();
            shift(record, days);
            row = record;
        }
        list.value() = rows;
    }
    account.insert(QLatin1String("enquiry"), enquiry);
}

} // namespace

void SimHistory::bringForward(SimScenario &scenario, QDate today)
{
    if (!scenario.historyAsOf.isValid() || !today.isValid())
        return;
    const qint64 days = scenario.historyAsOf.daysTo(today);
    for (QList<QJsonObject> *records : {&scenario.trades, &scenario.orders, &scenario.openPositions,
             &scenario.inactiveTrades, &scenario.inactiveOrders, &scenario.rates, &scenario.contracts})
        shift(*records, days);
    for (QJsonObject &account : scenario.accounts)
        shiftEnquiry(account, days);
}
