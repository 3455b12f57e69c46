/*
 * Converts OLE Automation day numbers to naive date-times and back: the truncated part picks the
 * day counted from the 1899-12-30 epoch, and the absolute fraction gives milliseconds from that
 * day's midnight.
 */
#include "OleDate.h"

#include <cmath>

#include "platform/NaiveDateTime.h"
#include "platform/RuntimeError.h"

namespace {

const QDate kEpoch(1899, 12, 30);
constexpr qint64 kMsecsPerDay = 86'400'000;
// 0100-01-01 and the day after 9999-12-31, the range that OLE dates may hold.
constexpr double kFirstDay = -657'434.0;
constexpr double kEndDay = 2'958'466.0;

} // namespace

QDateTime OleDate::toDateTime(double oleDate)
{
    // Truncation moves negative values toward zero, so anything above kFirstDay - 1 still lands on
    // 0100-01-01.
    if (!std::isfinite(oleDate) || oleDate <= kFirstDay - 1.0 || oleDate >= kEndDay)
        throw RuntimeError(RuntimeError::Kind::BadDate, QStringLiteral("OLE date out of range"));
    const double day = std::trunc(oleDate);
    // For -1.25: day is -1 and msecs is 21,600,000, giving 1899-12-29 06:00.
    const qint64 msecs = std::llround(std::fabs(oleDate - day) * kMsecsPerDay);
    // Rounding may carry into the next midnight.
    const QDate date = kEpoch.addDays(static_cast<qint64>(day) + msecs / kMsecsPerDay);
    return NaiveDateTime::of(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs % kMsecsPerDay)));
}

double OleDate::fromDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        throw RuntimeError(RuntimeError::Kind::BadDate, QStringLiteral("invalid date"));
    const qint64 day = kEpoch.daysTo(dateTime.date());
    const double fraction = static_cast<double>(dateTime.time().msecsSinceStartOfDay()) / kMsecsPerDay;
    // Before the epoch the fraction is subtracted, since its size still counts forward from
    // midnight.
    return day >= 0 ? static_cast<double>(day) + fraction : static_cast<double>(day) - fraction;
}
