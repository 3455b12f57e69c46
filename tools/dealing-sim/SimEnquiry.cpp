#include "SimEnquiry.h"

#include "SimMessageId.h"

#include <QJsonArray>

SimEnquiry::SimEnquiry(const SimMessageBuilder &builder)
    : m_builder(builder)
{ }

template<typename Encode>
QList<QByteArray> SimEnquiry::list(
    const QJsonObject &enquiry, const char *key, int recordId, int endId, Encode encode) const
{
    QList<QByteArray> units;
    for (const QJsonValue &row : enquiry.value(QLatin1String(key)).toArray())
        units << SimMessageBuilder::unit(recordId, (m_builder.*encode)(row.toObject()));
    units << SimMessageBuilder::unit(endId, QByteArray());
    return units;
}

QList<QByteArray> SimEnquiry::answer(const QJsonObject &enquiry, const QString &user) const
{
    using namespace SimMessageId;
    QJsonObject client = enquiry.value(QLatin1String("client")).toObject();
    if (!client.contains(QLatin1String("ClientCode")))
        client.insert(QLatin1String("ClientCode"), user);

    QList<QByteArray> units {SimMessageBuilder::unit(ClientEnquiryBegin, QByteArray()),
        SimMessageBuilder::unit(ClientInfoRecord, m_builder.clientInfoRecord(client))};
    units << list(enquiry, "dayTrades", DayTradeRecord, DayTradeListEnd, &SimMessageBuilder::dayTradeRecord);
    units << list(enquiry, "dailyLiquidations", DailyLiquidationRecord, DailyLiquidationListEnd,
        &SimMessageBuilder::dailyLiquidationRecord);
    units << list(enquiry, "outstandingPositions", OutstandingPositionRecord, OutstandingPositionListEnd,
        &SimMessageBuilder::outstandingPositionRecord);
    units << list(
        enquiry, "depositsInOut", DepositInOutRecord, DepositInOutListEnd, &SimMessageBuilder::depositInOutRecord);
    units << list(enquiry, "ccyBalances", CCYBalanceRecord, CCYBalanceListEnd, &SimMessageBuilder::ccyBalanceRecord);
    units << SimMessageBuilder::unit(ClientEnquiryEnd, QByteArray());
    return units;
}
