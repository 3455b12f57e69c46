#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// One request as the server decoded it. Text fields hold the field's bytes without their
// NUL padding, decoded through the code page; one-letter codes hold their byte as a letter.
struct SimRequest
{
    int id = 0;
    QString name;
    QByteArray body;
    QVariantMap fields;
    QStringList problems; // where the bytes break the layout (length, fill bytes, fixed letters)
    int connection = 0; // number of the connection it came on, 1 upward

    QString text(const QString &field) const { return fields.value(field).toString(); }
    double number(const QString &field) const { return fields.value(field).toDouble(); }
    QDateTime dateTime(const QString &field) const { return fields.value(field).toDateTime(); }
};
