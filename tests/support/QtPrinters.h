/*
 * GoogleTest picks up these PrintTo overloads to print Qt values in failure messages: text quoted,
 * bytes as spaced hex, times in ISO form with milliseconds.
 */
#pragma once

// Readable failure messages for Qt values in GoogleTest (force-included into every test).
#include <ostream>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &list, std::ostream *out)
{
    *out << '{';
    // The separator comes before each item after the first, giving {"a", "b"}.
    for (qsizetype i = 0; i < list.size(); ++i)
        *out << (i ? ", \"" : "\"") << list.at(i).toStdString() << '"';
    *out << '}';
}

inline void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    *out << bytes.toHex(' ').toStdString();
}

inline void PrintTo(const QDateTime &moment, std::ostream *out)
{
    *out << moment.toString(Qt::ISODateWithMs).toStdString();
}
