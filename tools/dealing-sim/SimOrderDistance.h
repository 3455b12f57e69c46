#pragma once

#include "SimScenario.h"

#include <QString>

// The desk's rule for pending orders: a rate must stay at least the least distance away from
// the market price it is measured against, or the order is refused.
class SimOrderDistance
{
public:
    // The least distance for the contract as a price difference: the server parameters
    // "LimitOrderSettingByContract" ("F": "LeastLimitOrderRatePipsDiff" for every contract;
    // another value: the contract's MinOrderPips) or 30 pips; 0 for an unknown contract.
    static double leastDistance(const SimScenario &scenario, const QString &contract);

    // The reason to refuse an order of that side and type whose rate (and, for
    // one-cancels-other, stop rate) lies nearer the market than the least distance; empty
    // when it may be placed.
    static QString refusal(const SimScenario &scenario, const QString &contract, const QString &side,
        const QString &orderType, double rate, double ocoStopRate);
};
