#pragma once

#include <QDateTime>

// OLE Automation dates: days since 1899-12-30, the fraction being the time of day.
class SimOleDate
{
public:
    static QDateTime toDateTime(double oleDate);
    static double fromDateTime(const QDateTime &dateTime);
};
