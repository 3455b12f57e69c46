/*
 * Builds encoded inbound units for the benchmarks: each is an id with an optional body, and bodies
 * are encoded by one shared builder from JSON records of contracts, rates, positions, trades and
 * orders. download() chains these lists, each closed by its end unit; priceTicks() visits the
 * contracts in turn with bids that swing up and down in pips.
 */
#include "BenchUnits.h"

#include <QDateTime>
#include <QJsonObject>

#include "SimCodePage.h"
#include "SimMessageBuilder.h"
#include "SimMessageId.h"

namespace {

// Ticks in one full up-and-down swing of a contract's bid; tickBid peaks at half of it.
constexpr int StepsPerSwing = 20;

const SimMessageBuilder &builder()
{
    static const SimMessageBuilder instance {SimCodePage()};
    return instance;
}

QByteArray unit(int id, const QByteArray &body = QByteArray())
{
    return SimMessageBuilder::unit(id, body);
}

QString isoTime(int dayOffset = 0)
{
    // Every timestamp is the same clock time on a fixed date shifted by dayOffset days; value and
    // expiry dates use offsets 2 and 30.
    return QDateTime(QDate(2024, 3, 5).addDays(dayOffset), QTime(14, 3, 9)).toString(Qt::ISODate);
}

QJsonObject contract(int index)
{
    return {{"ContractFx", BenchUnits::contractCode(index)}, {"TradingCCY", "1"}, {"ContractSize", 100000.0},
        {"BoContractCode", BenchUnits::contractCode(index)}, {"CCY1", "EUR"}, {"CCY2", "USD"},
        {"RateDisplayNotationCode", "1"}, {"DecimalPlace", 4}, {"ValDt", "20240307"}};
}

QJsonObject rate(int contract, double bid, int step)
{
    return {{"ContractID", BenchUnits::contractCode(contract)}, {"HighBid", bid + 0.01}, {"LowAsk", bid - 0.0097},
        {"Bid", bid}, {"Ask", bid + 0.0003}, {"PriceDecimalPlace", 4}, {"LastUpdated", isoTime()},
        {"ActiveOrSuspend", "A"}, {"HighAsk", bid + 0.0103}, {"LowBid", bid - 0.01}, {"Closing", bid - 0.002},
        {"QuoteRef", QStringLiteral("Q%1-%2").arg(contract).arg(step)}};
}

QJsonObject position(int index, int contracts)
{
    // Positions cycle through the contracts and flip between buy and sell on each full pass; with
    // 50 contracts, index 49 is a buy on contract 49 and index 50 a sell on contract 0.
    const int contract = index % contracts;
    const bool buy = (index / contracts) % 2 == 0;
    return {{"ReferenceID", QString::number(1000000 + index)}, {"ClientCode", "demo"},
        {"ContractFx", BenchUnits::contractCode(contract)}, {"BuySellCode", buy ? "B" : "S"}, {"Lots", 1.0 + index % 5},
        {"Rate", BenchUnits::openingBid(contract) + 0.0001 * (index % 7)}, {"TradeDate", "20240305  "},
        {"ValueDate", "20240307  "}, {"CurrentRate", 0.0}, {"FloatingPL", 0.0}};
}

QJsonObject trade(int index, int contracts)
{
    return {{"TradeNum", 500000 + index}, {"ClientCode", "demo"},
        {"ContractFx", BenchUnits::contractCode(index % contracts)}, {"BSCode", index % 2 ? "S" : "B"}, {"Lots", 1.0},
        {"ExecutedLots", 1.0}, {"Rate", BenchUnits::openingBid(index % contracts)}, {"EntryDate", isoTime()},
        {"TradeStatus", "Executed"}, {"isLockTrade", "N"}, {"TradeType", "Market"}, {"TradeDate", isoTime()},
        {"ValueDate", isoTime(2)}, {"Remarks", "benchmark"}};
}

QJsonObject order(int index, int contracts)
{
    return {{"OrderNum", 700000 + index}, {"ClientCode", "demo"},
        {"ContractFx", BenchUnits::contractCode(index % contracts)}, {"BSCode", index % 2 ? "S" : "B"}, {"Lots", 1.0},
        {"Rate", BenchUnits::openingBid(index % contracts) - 0.01}, {"OrderDate", isoTime()},
        {"OrderStatus", "Working"}, {"isLockTrade", "N"}, {"ExpiryMode", "G"}, {"ExpiryDate", isoTime(30)},
        {"OrderType", "Limit"}, {"Remarks", "benchmark"}};
}

// Appends count record units, each with body(i), then one end unit without a body; a count of 0
// writes only the end unit.
template<typename Body> QByteArray list(int recordId, int endId, int count, Body body)
{
    QByteArray units;
    for (int i = 0; i < count; ++i)
        units += unit(recordId, body(i));
    return units + unit(endId);
}

} // namespace

QString BenchUnits::contractCode(int index)
{
    // Padded to at least three digits, so contract 7 is CT007; indexes above 999 give longer
    // codes.
    return QStringLiteral("CT%1").arg(index, 3, 10, QLatin1Char('0'));
}

double BenchUnits::openingBid(int contract)
{
    return 1.1 + 0.05 * contract;
}

double BenchUnits::tickBid(int contract, int step)
{
    // Up and down in pips, so that consecutive ticks of a contract always differ.
    const int phase = step % StepsPerSwing;
    // For example, step 3 gives 3 pips, step 10 the peak of 10, step 13 gives 7, and step 20 wraps
    // back to 0.
    const int pips = phase <= StepsPerSwing / 2 ? phase : StepsPerSwing - phase;
    return openingBid(contract) + 0.0001 * pips;
}

QByteArray BenchUnits::download(const Download &sizes)
{
    using namespace SimMessageId;
    const SimMessageBuilder &b = builder();
    const int contracts = sizes.contracts;
    // Positions, trades and orders pick their contract by index modulo sizes.contracts, so
    // contracts must be above zero whenever any of those lists is non-empty.
    QByteArray units = unit(LogonAccepted);
    units += list(
        ContractInfoRecord, ContractInfoListEnd, contracts, [&](int i) { return b.contractInfoRecord(contract(i)); });
    units += unit(FxRateListBegin);
    units += list(
        FxRateRecord, FxRateListEnd, contracts, [&](int i) { return b.priceRecord(rate(i, openingBid(i), 0)); });
    units += unit(SystemInfoListBegin) + unit(SystemInfoListEnd);
    units += list(
        ActiveTradeRecord, ActiveTradeListEnd, sizes.trades, [&](int i) { return b.packedTrade(trade(i, contracts)); });
    units += list(
        ActiveOrderRecord, ActiveOrderListEnd, sizes.orders, [&](int i) { return b.packedOrder(order(i, contracts)); });
    units += list(OpenPositionRecord, OpenPositionListEnd, sizes.positions,
        [&](int i) { return b.openPosition(position(i, contracts)); });
    units += unit(OrderApprovalListEnd);
    units += unit(SystemDayReply, b.systemDayReply(QDateTime::fromString(isoTime(), Qt::ISODate)));
    return units;
}

QByteArray BenchUnits::heartBeatReply()
{
    return unit(SimMessageId::HeartBeatReply);
}

int BenchUnits::ticksPerCycle(int contracts)
{
    // One cycle gives every contract one full swing; for example, 50 contracts make 1000 ticks.
    return contracts * StepsPerSwing;
}

QList<QByteArray> BenchUnits::priceTicks(int contracts, int count)
{
    QList<QByteArray> ticks;
    for (int i = 0; i < count; ++i) {
        const int contract = i % contracts;
        // Steps start at 1, so a contract's first tick differs from the step-0 opening bid that
        // the download sent; with 50 contracts, tick 50 is contract 0 at step 2.
        const int step = i / contracts + 1;
        ticks.append(
            unit(SimMessageId::PriceTick, builder().priceRecord(rate(contract, tickBid(contract, step), step))));
    }
    return ticks;
}
