/*
 * A date editor that shows only the day while keeping a full date-time value. A picked day
 * replaces the value's date and keeps its time of day, and the stored bounds follow the editor's
 * limits.
 */
#include "platform/DatePicker.h"

#include <QLocale>

#include "platform/Clock.h"
#include "platform/NaiveDateTime.h"

DatePicker::DatePicker(QWidget *parent)
    : QDateEdit(parent)
    , m_value(Clock::now())
    , m_minDate(NaiveDateTime::of(minimumDate()))
    , m_maxDate(NaiveDateTime::of(maximumDate(), QTime(23, 59, 59)))
{
    // One fixed form, whatever the machine's locale.
    setLocale(QLocale::c());
    setDisplayFormat(QStringLiteral("dd/MMM/yyyy"));
    setCalendarPopup(true);
    setDate(m_value.date());
    connect(this, &QDateEdit::dateChanged, this, &DatePicker::dayPicked);
}

void DatePicker::setValue(const QDateTime &value)
{
    m_value = NaiveDateTime::of(value);
    setDate(value.date());
    // When the clamped day equals the day already shown, dateChanged does not fire; with the
    // maximum shown, a value a week later still gets the maximum's day here.
    m_value.setDate(date()); // a day out of bounds is brought within them
}

void DatePicker::setMinDate(const QDateTime &earliest)
{
    m_minDate = earliest;
    setMinimumDate(earliest.date());
}

void DatePicker::setMaxDate(const QDateTime &latest)
{
    m_maxDate = latest;
    setMaximumDate(latest.date());
}

void DatePicker::dayPicked(QDate day)
{
    m_value.setDate(day);
}
