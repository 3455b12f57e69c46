#pragma once

#include <optional>

#include <QString>

// The checks of the order form's entries before an order is sent. Each gives the entry's
// value when it passes and nothing when the form must ask the user to correct it.
class OrderEntryCheck
{
public:
    // A positive number of lots with at most one decimal place, judged on the value ("1.50"
    // passes): the one rule of the order form and the deal ticket.
    static std::optional<double> lots(const QString &text);
    // A positive rate with no more decimals than the contract's prices, whose value in units
    // of the last decimal fits a signed 32-bit number as the server keeps it.
    static std::optional<double> rate(const QString &text, int priceDecimals);
    // Whether the rate lies on the advised side of the advised rate: at least it for ">",
    // at most it for any other sign; equality passes.
    static bool followsAdvice(double rate, const QString &comparisonAction, double advisedRate);
};
