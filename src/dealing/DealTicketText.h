#pragma once

#include <optional>

#include <QString>

// How the deal ticket reads the numbers in its entries and price labels.
class DealTicketText
{
public:
    // The text read as a number when it holds one: blanks around an optional sign, digits
    // and at most one decimal point. Nothing otherwise (empty, letters, "1e5").
    static std::optional<double> number(const QString &text);
    // The same, or RuntimeError(NotNumeric).
    static double numberOrThrow(const QString &text);
    // Lots that can be dealt: a number above zero.
    static std::optional<double> positiveLots(const QString &text);
};
