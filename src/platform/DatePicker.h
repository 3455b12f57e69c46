#pragma once

#include <QDateEdit>
#include <QDateTime>

// A date picker whose value is a date with a time of day: the client picks the day, and the
// time of day already in the value stays. The earliest and latest values bound the days it
// offers; a value set outside them is brought to the nearest day allowed.
class DatePicker : public QDateEdit
{
    Q_OBJECT

public:
    explicit DatePicker(QWidget *parent = nullptr);

    QDateTime Value() const { return m_value; }
    void setValue(const QDateTime &value);
    QDateTime MinDate() const { return m_minDate; }
    void setMinDate(const QDateTime &earliest);
    QDateTime MaxDate() const { return m_maxDate; }
    void setMaxDate(const QDateTime &latest);

private:
    void dayPicked(QDate day);

    QDateTime m_value;
    QDateTime m_minDate;
    QDateTime m_maxDate;
};
