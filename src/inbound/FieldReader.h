#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include "platform/ByteReader.h"

// Reads the fields of an inbound body at fixed offsets, one method per wire encoding.
// Every field must lie whole within the body; one that reaches beyond it throws
// RuntimeError(ShortBody), and the dispatcher reports the message.
class FieldReader
{
public:
    // Does not own the bytes; they must outlive the reader.
    explicit FieldReader(QByteArrayView body);

    int size() const;
    // The whole body, for decoders that take the raw bytes.
    QByteArrayView bytes() const;

    // An: one character per byte through the ANSI code page; NULs and blanks kept.
    QString fixedText(int offset, int width) const;
    // An*: fixed text with every NUL turned into a blank, then trimmed of blanks.
    QString cleanText(int offset, int width) const;
    // Mn: the bytes decoded together, so a double-byte character takes two bytes.
    QString multiByteText(int offset, int width) const;
    // Mn*: multi-byte text cleaned like An*.
    QString cleanMultiByteText(int offset, int width) const;
    // Mn* cut to the bytes of [offset, offset + width) that the body has; never fails.
    QString cleanMultiByteTextCut(int offset, int width) const;
    // I4
    qint32 int32(int offset) const;
    // F8
    double real(int offset) const;
    // D8, as a naive local date and time.
    QDateTime oleDate(int offset) const;
    // Y10: yyyymmdd at 00:00; the last two bytes are not read but must be there.
    // Digits that do not form a date throw RuntimeError(BadDate).
    QDateTime dateText(int offset) const;

private:
    ByteReader m_reader;
};
