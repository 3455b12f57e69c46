/*
 * Appends fields in call order to one growing buffer. Each method returns the writer so that calls
 * chain, and a field's offset follows only from the order and widths of the calls before it.
 */
#include "SimWireWriter.h"

#include "SimOleDate.h"

#include <QtEndian>

#include <cstring>

SimWireWriter::SimWireWriter(const SimCodePage &codePage)
    : m_codePage(codePage)
{ }

SimWireWriter &SimWireWriter::int32(qint32 value)
{
    char raw[4];
    qToLittleEndian<qint32>(value, raw);
    m_data.append(raw, 4);
    return *this;
}

SimWireWriter &SimWireWriter::real(double value)
{
    quint64 bits = 0;
    // The double's raw bits are written little-endian, the layout SimWireReader::doubleAt reads
    // back.
    std::memcpy(&bits, &value, sizeof bits);
    char raw[8];
    qToLittleEndian<quint64>(bits, raw);
    m_data.append(raw, 8);
    return *this;
}

SimWireWriter &SimWireWriter::date(const QDateTime &value)
{
    // An invalid date is written as 0.0.
    return real(value.isValid() ? SimOleDate::fromDateTime(value) : 0.0);
}

SimWireWriter &SimWireWriter::text(const QString &value, int width)
{
    m_data.append(m_codePage.encodeFixed(value, width));
    return *this;
}

SimWireWriter &SimWireWriter::byte(char value)
{
    m_data.append(value);
    return *this;
}

SimWireWriter &SimWireWriter::fill(int count)
{
    // Writes count zero bytes as padding.
    m_data.append(QByteArray(count, '\0'));
    return *this;
}

SimWireWriter &SimWireWriter::bytes(const QByteArray &value)
{
    m_data.append(value);
    return *this;
}
