/*
 * Reads little-endian fields at fixed offsets from a borrowed byte view. Every read passes one
 * bounds check that throws on a short body. Dates are doubles turned into date-times through
 * OleDate, and texts are decoded through the process code page.
 */
#include "ByteReader.h"

#include <bit>

#include <QtEndian>

#include "platform/AnsiCodec.h"
#include "platform/Blanks.h"
#include "platform/OleDate.h"
#include "platform/RuntimeError.h"

ByteReader::ByteReader(QByteArrayView data)
    : m_data(data)
{ }

int ByteReader::size() const
{
    return static_cast<int>(m_data.size());
}

const char *ByteReader::checked(int offset, int count) const
{
    // The sum is taken in qsizetype so that a large offset cannot wrap an int. For example, a read
    // of 8 bytes at offset 100 in a 104-byte body throws.
    if (offset < 0 || count < 0 || qsizetype(offset) + count > m_data.size()) {
        throw RuntimeError(RuntimeError::Kind::ShortBody,
            QStringLiteral("read of %1 bytes at %2 past a body of %3 bytes").arg(count).arg(offset).arg(m_data.size()));
    }
    return m_data.data() + offset;
}

qint16 ByteReader::int16At(int offset) const
{
    return qFromLittleEndian<qint16>(checked(offset, 2));
}

quint16 ByteReader::uint16At(int offset) const
{
    return qFromLittleEndian<quint16>(checked(offset, 2));
}

qint32 ByteReader::int32At(int offset) const
{
    return qFromLittleEndian<qint32>(checked(offset, 4));
}

double ByteReader::doubleAt(int offset) const
{
    // The eight bytes are read as an integer and their bits reinterpreted, so no numeric
    // conversion touches the double.
    return std::bit_cast<double>(qFromLittleEndian<quint64>(checked(offset, 8)));
}

QDateTime ByteReader::dateAt(int offset) const
{
    return OleDate::toDateTime(doubleAt(offset));
}

double ByteReader::oleDateAt(int offset) const
{
    return doubleAt(offset);
}

QByteArrayView ByteReader::bytesAt(int offset, int count) const
{
    return QByteArrayView(checked(offset, count), count);
}

QString ByteReader::textAt(int offset, int width) const
{
    return AnsiCodec::decode(bytesAt(offset, width));
}

QString ByteReader::cleanTextAt(int offset, int width) const
{
    QString text = textAt(offset, width);
    // NULs become spaces before trimming, so NUL padding after the text is removed with the
    // blanks.
    text.replace(QChar(u'\0'), QLatin1Char(' '));
    return trimBlanks(text);
}
