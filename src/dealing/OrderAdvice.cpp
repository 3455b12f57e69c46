/*
 * Works out the advice for an order's rate: the comparison rule comes from the contract type, side
 * and order type; the contract type comes from the rate dictionary; and the least distance comes
 * from the contract dictionary and the system settings. The three functions share no state beyond
 * the global dictionaries they read.
 */
#include "dealing/OrderAdvice.h"

#include <cmath>

#include "core/CContractInfo.h"
#include "core/CFxRecord.h"
#include "core/Global.h"

namespace {

const QString Below = QStringLiteral("<");
const QString Above = QStringLiteral(">");
const QString Ask = QStringLiteral("A");
const QString Bid = QStringLiteral("B");

constexpr double DefaultPips = 30;

} // namespace

std::optional<OrderAdvice::Rule> OrderAdvice::rule(int contractType, const QString &side, const QString &orderType)
{
    const bool buy = side == QLatin1String("B");
    if (!buy && side != QLatin1String("S"))
        return std::nullopt;
    // Quoted the other way round, a buy is priced like a sell.
    const bool buyPriced = (contractType == 1) == buy;
    const QString &price = buyPriced ? Ask : Bid;
    if (orderType == QLatin1String("L"))
        return Rule {buyPriced ? Below : Above, price, QString()};
    if (orderType == QLatin1String("S"))
        return Rule {buyPriced ? Above : Below, price, QString()};
    if (orderType == QLatin1String("O"))
        return Rule {buyPriced ? Below : Above, price, buyPriced ? Above : Below};
    return std::nullopt;
}

int OrderAdvice::contractType(const QString &contract)
{
    const auto *rate = g_RateDict.find(trimBlanks(contract));
    return rate ? (*rate)->ContractType() : 0;
}

double OrderAdvice::leastDistance(const QString &contract)
{
    const auto *info = g_ContractDict.find(trimBlanks(contract));
    if (!info)
        return 0;
    // One pip is one unit of the contract's last decimal: with 4 places it is 0.0001, so the
    // 30-pip default gives 0.003.
    const double pip = std::pow(10.0, -(*info)->DecimalPlace());
    const QString *setting = g_SystemInfoDict.find(QStringLiteral("LimitOrderSettingByContract"));
    // With the setting "F" the server-wide pip count applies, and a missing or non-numeric count
    // falls to the 30-pip default, not to the contract's own minimum.
    if (setting && *setting == QLatin1String("F")) {
        const QString *least = g_SystemInfoDict.find(QStringLiteral("LeastLimitOrderRatePipsDiff"));
        if (const std::optional<double> pips = least ? plainNumberValue(*least) : std::nullopt)
            return *pips * pip;
    } else if (setting && (*info)->MinOrderPips() != 0) {
        return (*info)->MinOrderPips() * pip;
    }
    return DefaultPips * pip;
}
