/*
 * Decides whether a pending order's rate lies too close to the market. leastDistance turns a pip
 * count into a price step, using the contract's DecimalPlace and the server parameters in the
 * scenario's systemInfo. refusal looks up the contract and its current rate, picks the bid or the
 * ask through marketPrice, and compares each rate the order carries against that distance.
 */
#include "SimOrderDistance.h"

#include <cmath>

namespace {

constexpr double defaultPips = 30;
// Rates typed at the edge differ from the edge only by the doubles' rounding.
constexpr double tolerance = 1e-9;

QString parameter(const SimScenario &scenario, const QString &name, bool *present)
{
    // The first entry with the name wins, and later duplicates are ignored.
    for (const auto &[key, value] : scenario.systemInfo) {
        if (key == name) {
            *present = true;
            return value;
        }
    }
    *present = false;
    return QString();
}

// The market price an order of that side is measured against: the ask for a buy on a
// contract quoted in its traded currency, the bid for a sell, and the other way round.
double marketPrice(const QJsonObject &contract, const QJsonObject &rate, const QString &side)
{
    const bool quotedInTraded = contract.value(QLatin1String("RateDisplayNotationCode")).toString()
        == contract.value(QLatin1String("TradingCCY")).toString();
    const bool buy = side == QLatin1String("B");
    // Example: a buy on a contract whose RateDisplayNotationCode equals its TradingCCY is measured
    // against Ask, while a buy on one where the two differ is measured against Bid.
    return rate.value(QLatin1String(quotedInTraded == buy ? "Ask" : "Bid")).toDouble();
}

} // namespace

double SimOrderDistance::leastDistance(const SimScenario &scenario, const QString &contract)
{
    const int index = scenario.indexOfContract(contract);
    if (index < 0)
        return 0;
    const QJsonObject &info = scenario.contracts.at(index);
    // DecimalPlace 4 gives a pip of 0.0001, so the 30-pip default is 0.003. A missing DecimalPlace
    // reads as 0 and gives a pip of 1.
    const double pip = std::pow(10.0, -info.value(QLatin1String("DecimalPlace")).toInt());
    bool hasSetting = false;
    const QString setting = parameter(scenario, QStringLiteral("LimitOrderSettingByContract"), &hasSetting);
    if (hasSetting && setting == QLatin1String("F")) {
        bool hasLeast = false;
        bool numeric = false;
        const double least = parameter(scenario, QStringLiteral("LeastLimitOrderRatePipsDiff"), &hasLeast)
                                 .trimmed()
                                 .toDouble(&numeric);
        // Under "F", an absent or non-numeric pip count falls through to the 30-pip default, not
        // to MinOrderPips.
        if (hasLeast && numeric)
            return least * pip;
    } else if (hasSetting) {
        const int minimum = info.value(QLatin1String("MinOrderPips")).toInt();
        // A MinOrderPips of 0, or a missing one, also falls back to 30 pips. When the setting is
        // absent altogether, MinOrderPips is never read.
        if (minimum != 0)
            return minimum * pip;
    }
    return defaultPips * pip;
}

QString SimOrderDistance::refusal(const SimScenario &scenario, const QString &contract, const QString &side,
    const QString &orderType, double rate, double ocoStopRate)
{
    const int contractIndex = scenario.indexOfContract(contract);
    const int rateIndex = scenario.indexOfRate(contract);
    // An order on an unknown contract, or on one without a rate, is never refused.
    if (contractIndex < 0 || rateIndex < 0)
        return QString();
    const double market = marketPrice(scenario.contracts.at(contractIndex), scenario.rates.at(rateIndex), side);
    const double least = leastDistance(scenario, contract);
    // A distance exactly equal to the least one passes. Example: with a market of 1.1000 and a
    // least distance of 0.003, a rate of 1.1030 passes and 1.1025 is refused.
    const auto tooNear = [&](double price) { return std::fabs(price - market) < least - tolerance; };
    if (tooNear(rate))
        return QStringLiteral("Rate too near the market");
    // Only order type "O" checks the stop rate; for any other type ocoStopRate is ignored.
    if (orderType == QLatin1String("O") && tooNear(ocoStopRate))
        return QStringLiteral("Stop rate too near the market");
    return QString();
}
