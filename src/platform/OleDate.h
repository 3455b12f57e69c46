#pragma once

#include <QDateTime>

// OLE Automation dates: days since 1899-12-30, the fraction being the time of day. Before
// the epoch the integer part is the day and the fraction still counts forward from that
// day's midnight, so -1.25 is 1899-12-29 06:00.
class OleDate
{
public:
    // A naive wall-clock value (NaiveDateTime), rounded to the millisecond; never invalid. A value that is not a number
    // or lies outside the years 100 to 9999 throws RuntimeError(BadDate).
    static QDateTime toDateTime(double oleDate);
    // Uses the date and time as they read, whatever the time zone; an invalid QDateTime
    // throws RuntimeError(BadDate).
    static double fromDateTime(const QDateTime &dateTime);
};
