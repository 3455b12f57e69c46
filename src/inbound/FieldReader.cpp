/*
 * Wraps a ByteReader over a body it does not own and reads typed fields at given offsets. Text
 * comes through the ANSI code page, either byte by byte or as one run for multi-byte text. Numbers
 * and OLE dates are read by ByteReader directly. Text dates are parsed digit by digit, and a
 * non-digit or an impossible day throws BadDate.
 */
#include "inbound/FieldReader.h"

#include <algorithm>

#include "core/Global.h"
#include "platform/AnsiCodec.h"
#include "platform/NaiveDateTime.h"
#include "platform/RuntimeError.h"

namespace {

constexpr int dateTextWidth = 10;
constexpr int dateDigits = 8;

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<uchar>(byte) < 0x80; });
}

QChar decodeOneByte(char byte)
{
    const QString decoded = AnsiCodec::decode(QByteArrayView(&byte, 1));
    // Takes effect when the code page turns the lone byte into no character or into several, for
    // example a lead byte decoded on its own. The result keeps the text at one character per byte.
    return decoded.size() == 1 ? decoded.at(0) : QChar(QChar::ReplacementCharacter);
}

int digitAt(QByteArrayView bytes, int index)
{
    const char byte = bytes.at(index);
    if (byte < '0' || byte > '9')
        throw RuntimeError(RuntimeError::Kind::BadDate, QStringLiteral("date text holds a non-digit"));
    return byte - '0';
}

int numberAt(QByteArrayView bytes, int first, int count)
{
    int value = 0;
    // Builds the number left to right: the digits "0905" give 0, 9, 90, 905.
    for (int index = first; index < first + count; ++index)
        value = value * 10 + digitAt(bytes, index);
    return value;
}

} // namespace

FieldReader::FieldReader(QByteArrayView body)
    : m_reader(body)
{ }

int FieldReader::size() const
{
    return m_reader.size();
}

QByteArrayView FieldReader::bytes() const
{
    return m_reader.bytesAt(0, m_reader.size());
}

QString FieldReader::fixedText(int offset, int width) const
{
    const QByteArrayView bytes = m_reader.bytesAt(offset, width);
    // The common case (codes, numbers, ASCII names) costs one allocation.
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    // This slow path still gives one character per byte. ASCII bytes map directly and each other
    // byte is decoded alone, so the length always equals width.
    QString text(width, Qt::Uninitialized);
    for (int index = 0; index < width; ++index) {
        const char byte = bytes.at(index);
        text[index] = static_cast<uchar>(byte) < 0x80 ? QChar(QLatin1Char(byte)) : decodeOneByte(byte);
    }
    return text;
}

QString FieldReader::cleanText(int offset, int width) const
{
    return cleanKey(fixedText(offset, width));
}

QString FieldReader::multiByteText(int offset, int width) const
{
    return AnsiCodec::decode(m_reader.bytesAt(offset, width));
}

QString FieldReader::cleanMultiByteText(int offset, int width) const
{
    return cleanKey(multiByteText(offset, width));
}

QString FieldReader::cleanMultiByteTextCut(int offset, int width) const
{
    // With a 20-byte body, offset 15 and width 10 read bytes 15 to 20. With offset 25, the clamp
    // turns −5 into 0 and the offset becomes 20, so the read is empty and cannot throw.
    const int available = std::clamp(size() - offset, 0, width);
    return cleanMultiByteText(std::min(offset, size()), available);
}

qint32 FieldReader::int32(int offset) const
{
    return m_reader.int32At(offset);
}

double FieldReader::real(int offset) const
{
    return m_reader.doubleAt(offset);
}

QDateTime FieldReader::oleDate(int offset) const
{
    return m_reader.dateAt(offset);
}

QDateTime FieldReader::dateText(int offset) const
{
    // All 10 bytes are required, so a short body throws ShortBody, but only the first 8 are
    // parsed. A month of 13 passes the digit check yet makes QDate invalid.
    const QByteArrayView bytes = m_reader.bytesAt(offset, dateTextWidth).first(dateDigits);
    const QDate day(numberAt(bytes, 0, 4), numberAt(bytes, 4, 2), numberAt(bytes, 6, 2));
    if (!day.isValid())
        throw RuntimeError(RuntimeError::Kind::BadDate, QStringLiteral("date text is no calendar day"));
    return NaiveDateTime::of(day);
}
