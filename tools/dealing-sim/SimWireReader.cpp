/*
 * Reads fields from a copied body by absolute offset, and every read goes through check first. A
 * field that does not fit throws std::out_of_range instead of touching memory past the data.
 * Doubles are rebuilt from their little-endian bits, dates are converted from OLE doubles, and
 * text loses trailing NULs before code-page decoding.
 */
#include "SimWireReader.h"

#include "SimOleDate.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <stdexcept>

SimWireReader::SimWireReader(const QByteArray &data, const SimCodePage &codePage)
    : m_data(data)
    , m_codePage(codePage)
{ }

void SimWireReader::check(int offset, int count) const
{
    // With a 10-byte body, offset 8 and count 4 throw, because 12 is greater than 10.
    if (offset < 0 || count < 0 || offset + count > m_data.size())
        throw std::out_of_range("field beyond the end of the body");
}

quint8 SimWireReader::byteAt(int offset) const
{
    check(offset, 1);
    return static_cast<quint8>(m_data.at(offset));
}

qint32 SimWireReader::int32At(int offset) const
{
    check(offset, 4);
    return qFromLittleEndian<qint32>(m_data.constData() + offset);
}

double SimWireReader::doubleAt(int offset) const
{
    check(offset, 8);
    // The eight bytes are reinterpreted bit for bit as an IEEE double.
    const quint64 bits = qFromLittleEndian<quint64>(m_data.constData() + offset);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QDateTime SimWireReader::dateAt(int offset) const
{
    return SimOleDate::toDateTime(doubleAt(offset));
}

QByteArray SimWireReader::bytesAt(int offset, int count) const
{
    check(offset, count);
    return m_data.mid(offset, count);
}

QString SimWireReader::textAt(int offset, int width) const
{
    QByteArray field = bytesAt(offset, width);
    // Only trailing NULs go, so "AB\0\0" decodes as "AB" while an inner NUL stays.
    while (!field.isEmpty() && field.back() == '\0')
        field.chop(1);
    return m_codePage.decode(field);
}

bool SimWireReader::isZeroAt(int offset, int count) const
{
    const QByteArray field = bytesAt(offset, count);
    return std::all_of(field.cbegin(), field.cend(), [](char c) { return c == '\0'; });
}
