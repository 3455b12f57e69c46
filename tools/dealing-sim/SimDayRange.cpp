/*
 * Reads a rate's high and low fields and writes one common high and one common low back to both
 * the bid and the ask side, treating a value of 0 or less as no low yet.
 */
#include "SimDayRange.h"

#include <algorithm>
#include <optional>

namespace {

double value(const QJsonObject &rate, const char *key)
{
    return rate.value(QLatin1String(key)).toDouble();
}

std::optional<double> low(double a, double b)
{
    // The smaller of the positive values wins: low(1.10, 0) gives 1.10 and low(0, 0) gives no low,
    // in which case put leaves both low fields as they were.
    if (a > 0 && b > 0)
        return std::min(a, b);
    if (a > 0)
        return a;
    if (b > 0)
        return b;
    return std::nullopt;
}

void put(QJsonObject &rate, double high, std::optional<double> lowest)
{
    rate.insert(QLatin1String("HighBid"), high);
    rate.insert(QLatin1String("HighAsk"), high);
    if (lowest) {
        rate.insert(QLatin1String("LowBid"), *lowest);
        rate.insert(QLatin1String("LowAsk"), *lowest);
    }
}

} // namespace

namespace SimDayRange {

void settle(QJsonObject &rate)
{
    put(rate, std::max(value(rate, "HighBid"), value(rate, "HighAsk")),
        low(value(rate, "LowBid"), value(rate, "LowAsk")));
}

void widen(QJsonObject &rate, double bid, double ask)
{
    const double high = std::max({value(rate, "HighBid"), bid, ask});
    // A missing low becomes 0 through value_or, and the outer low ignores 0, so the ask alone can
    // set the first low.
    const std::optional<double> lowest = low(low(value(rate, "LowBid"), bid).value_or(0), ask);
    put(rate, high, lowest);
}

} // namespace SimDayRange
