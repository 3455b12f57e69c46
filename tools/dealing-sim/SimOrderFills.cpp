// The dealer's fills of working orders and its trade status changes.
#include "SimDealer.h"

#include "SimMessageId.h"

#include <QJsonObject>

namespace {

const QString isoFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

QString cleaned(QString text)
{
    return text.replace(QChar(u'\0'), QChar(u' ')).trimmed();
}

QString str(const QJsonObject &record, const char *key)
{
    return record.value(QLatin1String(key)).toString();
}

double num(const QJsonObject &record, const char *key)
{
    return record.value(QLatin1String(key)).toDouble();
}

bool isWorking(const QJsonObject &order)
{
    const QString status = cleaned(str(order, "OrderStatus"));
    return status == QLatin1String("Placed") || status == QLatin1String("Pending")
        || status == QLatin1String("Waiting");
}

// A buy deals at the ask, a sell at the bid. A limit (and either side of a one-cancels-other
// pair) fills once the market is at its rate or better, a stop once the market reaches it.
bool isCrossed(const QJsonObject &order, double bid, double ask)
{
    const bool buy = str(order, "BSCode") == QLatin1String("B");
    const double market = buy ? ask : bid;
    const double rate = num(order, "Rate");
    const bool stop = cleaned(str(order, "OrderType")).startsWith(QLatin1Char('S'));
    if (stop)
        return buy ? market >= rate : market <= rate;
    return buy ? market <= rate : market >= rate;
}

} // namespace

QList<QByteArray> SimDealer::fillCrossedOrders(const QString &contract, const SimLinkState &link)
{
    const int rateIndex = m_scenario.indexOfRate(contract);
    if (!link.loggedOn || rateIndex < 0)
        return {};
    const QJsonObject &rate = m_scenario.rates.at(rateIndex);
    if (str(rate, "ActiveOrSuspend") != QLatin1String("A"))
        return {};
    const double bid = num(rate, "Bid");
    const double ask = num(rate, "Ask");
    QList<QByteArray> units;
    for (int i = 0; i < m_scenario.orders.size();) {
        const QJsonObject &order = m_scenario.orders.at(i);
        if (belongsTo(order, link) && isWorking(order) && cleaned(str(order, "ContractFx")) == contract
            && isCrossed(order, bid, ask)) {
            const bool stop = cleaned(str(order, "OrderType")).startsWith(QLatin1Char('S'));
            const bool buy = str(order, "BSCode") == QLatin1String("B");
            const double executionRate = stop ? (buy ? ask : bid) : num(order, "Rate");
            units << fillOrder(i, executionRate, link); // the order leaves the working list
            continue;
        }
        ++i;
    }
    return units;
}

QList<QByteArray> SimDealer::fillOrder(int index, double executionRate, const SimLinkState &link)
{
    using namespace SimMessageId;
    QJsonObject order = m_scenario.orders.takeAt(index);
    const QString now = serverTime().toString(isoFormat);
    order.insert(QLatin1String("OrderStatus"), QStringLiteral("Accepted"));
    order.insert(QLatin1String("ExecutionRate"), executionRate);
    order.insert(QLatin1String("PriceHitDate"), now);
    order.insert(QLatin1String("LastModifiedDate"), now);
    order.insert(QLatin1String("LastModifiedBy"), QStringLiteral("AUTO"));
    m_scenario.inactiveOrders << order;

    // The fill deals as the client would, closing the position the order names, if any.
    SimRequest request;
    request.id = AddNewTradeRequest;
    request.fields = {{QStringLiteral("ContractFx"), cleaned(str(order, "ContractFx"))},
        {QStringLiteral("BuySellCode"), str(order, "BSCode")}, {QStringLiteral("Lots"), num(order, "Lots")},
        {QStringLiteral("Rate"), executionRate}, {QStringLiteral("RefNum"), cleaned(str(order, "ClosingPosition"))},
        {QStringLiteral("isLockTrade"), str(order, "isLockTrade")}};
    QList<QByteArray> dealt = deal(request, link);
    QList<QByteArray> units {SimMessageBuilder::unit(OrderStatusUpdate, m_builder.orderStatusUpdate(order))};
    if (dealt.size() < 2)
        return units; // refused: the order is spent all the same
    QJsonObject &trade = m_scenario.trades.last();
    trade.insert(QLatin1String("TradeType"), QStringLiteral("Accepted Order"));
    trade.insert(QLatin1String("RelatedOrderNum"), order.value(QLatin1String("OrderNum")).toInt());
    units << SimMessageBuilder::unit(NewTrade, m_builder.packedTrade(trade));
    return units + dealt.mid(2); // the deal's own result is not the client's to see
}

QByteArray SimDealer::setTradeStatus(int tradeNum, const QString &status)
{
    for (QJsonObject &trade : m_scenario.trades) {
        if (trade.value(QLatin1String("TradeNum")).toInt() != tradeNum)
            continue;
        trade.insert(QLatin1String("TradeStatus"), status);
        return SimMessageBuilder::unit(SimMessageId::TradeStatusUpdate, m_builder.tradeStatusUpdate(trade));
    }
    return QByteArray();
}
