#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

// Builds a request body field by field, numbers little-endian.
class ByteWriter
{
public:
    ByteWriter &int16(qint16 v);
    ByteWriter &int32(qint32 v);
    // IEEE 754, little-endian.
    ByteWriter &real(double v);
    // As an OLE date double.
    ByteWriter &date(const QDateTime &v);
    ByteWriter &oleDate(double v);
    // AnsiCodec::encodeFixed: cut to width bytes or NUL-filled up to it.
    ByteWriter &text(const QString &v, int width);
    ByteWriter &bytes(QByteArrayView v);
    ByteWriter &byte(char v);

    const QByteArray &data() const;
    int size() const;

private:
    template<typename T> ByteWriter &littleEndian(T v);

    QByteArray m_data;
};
