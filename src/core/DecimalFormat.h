#pragma once

#include <QString>

// The texts of NumberFormat for the patterns that every price tick refreshes ("0.000000",
// "#,###,###,##0.00"), made in a character buffer instead of through a chain of strings.
// The digits are the same: the shortest decimal form of the value, rounded half away from
// zero, and no minus sign on a value that rounds to zero.
class DecimalFormat
{
public:
    static constexpr int MaxPlaces = 30;

    enum class Grouping { None, Thousands };

    // Whether fixed() takes the value: a finite number and 0 to MaxPlaces decimals.
    static bool handles(double value, int places);

    // NumberFormat(value, places), with a comma between groups of three integer digits when
    // asked. Empty for what handles() refuses.
    static QString fixed(double value, int places, Grouping grouping = Grouping::None);

    // The same characters into `text`, for a caller that copies them anyway; returns their
    // count, 0 for what handles() refuses.
    static constexpr int MaxTextSize = 720;
    static int write(char (&text)[MaxTextSize], double value, int places, Grouping grouping = Grouping::None);

    // The number as plain decimal text: the shortest text of the value rounded to at most 15
    // significant digits, never with an exponent or a trailing zero ("1.5", "0.00001").
    static QString plain(double value);
    // The value that plain() reads back as.
    static double plainValue(double value);
};
