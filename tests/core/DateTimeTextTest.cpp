/*
 * Checks that DateTimeText::dayMonthYearTime produces the same text as the C locale with the
 * pattern "dd/MMM/yyyy HH:mm:ss". The cases cover the ends of the four-digit year range,
 * milliseconds being dropped, years below 1000, a year before year 1 and an invalid QDateTime.
 * Where the expected text is null, only agreement with the locale is checked.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "core/DateTimeText.h"

namespace {

QString byLocale(const QDateTime &time)
{
    // The C locale keeps English month abbreviations whatever the system locale is.
    return QLocale::c().toString(time, QStringLiteral("dd/MMM/yyyy HH:mm:ss"));
}

TEST(DateTimeTextTest, SameTextAsTheLocale)
{
    const struct
    {
        QDateTime time;
        const char *expected; // nullptr: whatever the locale makes
    } cases[] = {
        {QDateTime(QDate(2024, 3, 5), QTime(14, 3, 9)), "05/Mar/2024 14:03:09"},
        {QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58, 999)), "31/Dec/2024 23:59:58"},
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), "30/Dec/1899 00:00:00"},
        {QDateTime(QDate(1000, 1, 1), QTime(0, 0)), "01/Jan/1000 00:00:00"},
        {QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)), "31/Dec/9999 23:59:59"},
        {QDateTime(QDate(999, 12, 31), QTime(1, 2, 3)), nullptr},
        {QDateTime(QDate(-44, 3, 15), QTime(12, 0)), nullptr},
        {QDateTime(), nullptr},
    };
    for (const auto &c : cases) {
        // SCOPED_TRACE labels every failure in this iteration with the locale's text for the case.
        SCOPED_TRACE(byLocale(c.time).toStdString());
        EXPECT_EQ(DateTimeText::dayMonthYearTime(c.time), byLocale(c.time));
        if (c.expected) {
            EXPECT_EQ(DateTimeText::dayMonthYearTime(c.time), QString::fromLatin1(c.expected));
        }
    }
    // Every month and a day and hour of one and of two digits.
    for (int month = 1; month <= 12; ++month) {
        // The day is twice the month and the hour one less than that: month 5 gives day 10 at
        // 09:20:05. Months 1 to 4 have single-digit days and months 1 to 5 single-digit hours.
        const QDateTime time(QDate(2025, month, month * 2), QTime(month * 2 - 1, month * 4, month));
        EXPECT_EQ(DateTimeText::dayMonthYearTime(time), byLocale(time)) << month;
    }
}

} // namespace
