#pragma once

#include <QDateTime>
#include <QString>

#include "platform/NaiveDateTime.h"

// Rules shared by the record classes: a fixed-width text member starts as NULs, is cut or
// blank-filled when set, and a date member starts at the OLE date 0.
namespace RecordFields {

// The value cut to `width` characters or filled with blanks up to it.
inline QString fixedText(const QString &value, int width)
{
    return value.size() >= width ? value.left(width) : value.leftJustified(width, QLatin1Char(' '));
}

// A member that was never set: `width` NUL characters.
inline QString nulText(int width)
{
    return QString(width, QChar(u'\0'));
}

// The OLE Automation date 0: 30 December 1899, 00:00, a naive value.
inline QDateTime oleZeroDate()
{
    return NaiveDateTime::of(QDate(1899, 12, 30));
}

} // namespace RecordFields
