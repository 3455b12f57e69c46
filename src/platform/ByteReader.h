#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

// Little-endian reads at fixed offsets of a received body. Every read is bounds-checked:
// one that runs past the end throws RuntimeError(ShortBody).
class ByteReader
{
public:
    // Does not own the bytes; they must outlive the reader.
    explicit ByteReader(QByteArrayView data);

    int size() const;
    qint16 int16At(int offset) const;
    quint16 uint16At(int offset) const;
    qint32 int32At(int offset) const;
    double doubleAt(int offset) const;
    QDateTime dateAt(int offset) const;
    // The raw double of a date field.
    double oleDateAt(int offset) const;
    QByteArrayView bytesAt(int offset, int count) const;
    // Decoded through AnsiCodec; NULs and blanks kept.
    QString textAt(int offset, int width) const;
    // NUL turned into blank, then trimmed of blanks (spaces) only.
    QString cleanTextAt(int offset, int width) const;

private:
    const char *checked(int offset, int count) const;

    QByteArrayView m_data;
};
