/*
 * Builds the "dd/MMM/yyyy HH:mm:ss" text by writing digits and fixed English month abbreviations
 * straight into a 20-byte buffer. Invalid times, and years outside 1000 to 9999, go to the C
 * locale's formatter instead, so the buffer only ever holds four-digit years.
 */
#include "core/DateTimeText.h"

#include <QLocale>

namespace {

const char *const MonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Fills exactly `width` characters from the right, zero-padded, and advances `out` past them; for
// example, 7 at width 2 gives "07". Digits above `width` are not written, so each caller keeps its
// value within its width.
void putDigits(char *&out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
    out += width;
}

} // namespace

QString DateTimeText::dayMonthYearTime(const QDateTime &time)
{
    const QDate date = time.date();
    if (!time.isValid() || date.year() < 1000 || date.year() > 9999)
        return QLocale::c().toString(time, QStringLiteral("dd/MMM/yyyy HH:mm:ss"));
    const QTime clock = time.time();
    char text[20];
    char *out = text;
    putDigits(out, date.day(), 2);
    *out++ = '/';
    for (const char *name = MonthNames[date.month() - 1]; *name; ++name)
        *out++ = *name;
    *out++ = '/';
    putDigits(out, date.year(), 4);
    *out++ = ' ';
    putDigits(out, clock.hour(), 2);
    *out++ = ':';
    putDigits(out, clock.minute(), 2);
    *out++ = ':';
    putDigits(out, clock.second(), 2);
    return QString::fromLatin1(text, out - text);
}
