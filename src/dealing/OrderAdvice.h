#pragma once

#include <optional>

#include <QString>

// How an order's rate is advised: which live price it starts from, on which side of it the
// order must lie, and how far from the market it must stay at least.
class OrderAdvice
{
public:
    struct Rule
    {
        QString comparisonAction; // "<": at most the advised rate; ">": at least it
        QString comparisonRate; // "A" ask, "B" bid
        QString comparisonOCOAction; // the stop leg's sign; empty for limit and stop orders
    };

    // The rule for a contract type (1: quoted in its traded currency, any other value: the
    // other way round), a side ("B", "S") and an order type ("L", "S", "O"); nothing for any
    // other side or order type.
    static std::optional<Rule> rule(int contractType, const QString &side, const QString &orderType);

    // The contract type the rate dictionary keeps for the contract; 0 when it has none.
    static int contractType(const QString &contract);

    // The least distance between an order's rate and the market for the contract, as a price
    // difference: from the server's parameters or the contract's own minimum, 30 pips without
    // either, 0 for a contract the contract list lacks.
    static double leastDistance(const QString &contract);
};
