#include "SimOleDate.h"

#include <cmath>

namespace {
const QDate epoch(1899, 12, 30);
constexpr double msecsPerDay = 86400000.0;
} // namespace

QDateTime SimOleDate::toDateTime(double oleDate)
{
    // Before the epoch the whole part counts days back while the fraction still runs forward.
    const double whole = std::trunc(oleDate);
    qint64 msecs = std::llround(std::fabs(oleDate - whole) * msecsPerDay);
    QDate date = epoch.addDays(static_cast<qint64>(whole));
    if (msecs >= static_cast<qint64>(msecsPerDay)) {
        date = date.addDays(1);
        msecs -= static_cast<qint64>(msecsPerDay);
    }
    // Naive: a time in the local clock's spring-forward gap stays valid.
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)), Qt::UTC);
}

double SimOleDate::fromDateTime(const QDateTime &dateTime)
{
    const double days = static_cast<double>(epoch.daysTo(dateTime.date()));
    const double fraction = dateTime.time().msecsSinceStartOfDay() / msecsPerDay;
    return days < 0 ? days - fraction : days + fraction;
}
