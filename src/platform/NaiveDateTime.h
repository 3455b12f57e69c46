#pragma once

#include <QDateTime>

// The dates of this program are naive wall-clock values: the server's, the user's and the
// local clock's date and time as they read, never converted between zones. They are held in
// UTC, a zone without daylight saving, so a time in the local clock's spring-forward
// gap stays valid and differences are plain arithmetic.
namespace NaiveDateTime {

inline QDateTime of(QDate date, QTime time = QTime(0, 0))
{
    return QDateTime(date, time, Qt::UTC);
}

// The same date and time, whatever zone setting it came with.
inline QDateTime of(const QDateTime &dateTime)
{
    return of(dateTime.date(), dateTime.time());
}

// The same date and time without its milliseconds: the system's clocks count whole seconds.
inline QDateTime toTheSecond(const QDateTime &dateTime)
{
    return dateTime.addMSecs(-dateTime.time().msec());
}

} // namespace NaiveDateTime
