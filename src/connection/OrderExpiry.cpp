#include "OrderExpiry.h"

#include <array>

#include "platform/RuntimeError.h"

namespace {
constexpr int saturday = 6; // Qt::Saturday
constexpr int daysPerWeek = 7;
} // namespace

double OrderExpiry::Calculate(const QString &ExpiryMode, const QDateTime &serverTime, const QString &dayEndTime)
{
    // Only the hours and minutes of the day end count.
    const QTime readEnd = readTimeOfDay(dayEndTime);
    const QTime dayEnd(readEnd.hour(), readEnd.minute());
    const QDate trading = tradingDay(serverTime, dayEnd);
    const int expirySecond = dayEnd.hour() * 3600 + dayEnd.minute() * 60 - 1;

    if (ExpiryMode == QLatin1String("D"))
        return oleDate(trading.addDays(1), expirySecond);
    if (ExpiryMode == QLatin1String("G")) {
        // Good till Friday's trading day, which ends early on Saturday. A Saturday trading day
        // runs on to the next Saturday: its own Saturday's day end has already gone by.
        int days = (saturday - trading.dayOfWeek() + daysPerWeek) % daysPerWeek;
        if (days == 0)
            days = daysPerWeek;
        return oleDate(trading.addDays(days), expirySecond);
    }
    return 0.0;
}

QDate OrderExpiry::tradingDay(const QDateTime &serverTime, const QTime &dayEnd)
{
    // Only the hours are compared: with a day end of 04:30, 04:10 already opens the new day.
    const QDate serverDate = serverTime.date();
    return serverTime.time().hour() < dayEnd.hour() ? serverDate.addDays(-1) : serverDate;
}

QTime OrderExpiry::readTimeOfDay(const QString &text)
{
    static const std::array<QString, 4> formats
        = {QStringLiteral("H:m"), QStringLiteral("H:m:s"), QStringLiteral("h:m AP"), QStringLiteral("h:m:s AP")};
    const QString value = text.trimmed();
    for (const QString &format : formats) {
        const QTime time = QTime::fromString(value, format);
        if (time.isValid())
            return time;
    }
    throw RuntimeError(RuntimeError::Kind::BadDate, QStringLiteral("day end is not a time of day: ") + text);
}

double OrderExpiry::oleDate(const QDate &day, int secondsIntoDay)
{
    // Computed on the calendar, not through a local QDateTime, so no time zone shift applies.
    static const QDate epoch(1899, 12, 30);
    return static_cast<double>(epoch.daysTo(day)) + secondsIntoDay / 86400.0;
}
