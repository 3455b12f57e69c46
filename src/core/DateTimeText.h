#pragma once

#include <QDateTime>
#include <QString>

// The text of QLocale::c().toString(time, "dd/MMM/yyyy HH:mm:ss"), the time the price board
// shows with every tick, made without the locale's pattern machinery for the years 1000 to
// 9999 (the locale itself makes the others).
class DateTimeText
{
public:
    static QString dayMonthYearTime(const QDateTime &time);
};
