#pragma once

#include <QDateTime>
#include <QString>

// The expiry of a new order, worked out from the server's clock and the day end.
class OrderExpiry
{
public:
    // The day end used when the server has sent no "DayEndTime".
    static QString defaultDayEndTime() { return QStringLiteral("04:00"); }

    // OLE date of the expiry: "D" the second before the next day end, "G" the second
    // before the day end of the coming Saturday, any other mode 0.0. Throws
    // RuntimeError(BadDate) when dayEndTime does not read as a time of day.
    static double Calculate(const QString &ExpiryMode, const QDateTime &serverTime, const QString &dayEndTime);

    // The trading day that serverTime belongs to: its date, or the day before while its
    // hour is earlier than the day end's hour (the minutes do not count).
    static QDate tradingDay(const QDateTime &serverTime, const QTime &dayEnd);

private:
    static QTime readTimeOfDay(const QString &text);
    static double oleDate(const QDate &day, int secondsIntoDay);
};
