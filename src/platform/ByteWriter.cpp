/*
 * Appends fields to a growing byte array in call order. Each setter returns the writer so calls
 * can chain, and the order of calls alone fixes the layout.
 */
#include "ByteWriter.h"

#include <bit>

#include <QtEndian>

#include "platform/AnsiCodec.h"
#include "platform/OleDate.h"

template<typename T> ByteWriter &ByteWriter::littleEndian(T v)
{
    char buffer[sizeof(T)];
    // The value goes into a stack buffer in little-endian order whatever the host's byte order,
    // and is then appended.
    qToLittleEndian<T>(v, buffer);
    m_data.append(buffer, sizeof(T));
    return *this;
}

ByteWriter &ByteWriter::int16(qint16 v)
{
    return littleEndian(v);
}

ByteWriter &ByteWriter::int32(qint32 v)
{
    return littleEndian(v);
}

ByteWriter &ByteWriter::real(double v)
{
    return littleEndian(std::bit_cast<quint64>(v));
}

ByteWriter &ByteWriter::date(const QDateTime &v)
{
    return real(OleDate::fromDateTime(v));
}

ByteWriter &ByteWriter::oleDate(double v)
{
    return real(v);
}

ByteWriter &ByteWriter::text(const QString &v, int width)
{
    // Appends exactly width bytes, or none when width is zero or less, so the offsets of later
    // fields stay fixed.
    m_data.append(AnsiCodec::encodeFixed(v, width));
    return *this;
}

ByteWriter &ByteWriter::bytes(QByteArrayView v)
{
    m_data.append(v);
    return *this;
}

ByteWriter &ByteWriter::byte(char v)
{
    m_data.append(v);
    return *this;
}

const QByteArray &ByteWriter::data() const
{
    return m_data;
}

int ByteWriter::size() const
{
    return static_cast<int>(m_data.size());
}
