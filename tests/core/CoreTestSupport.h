#pragma once

#include <cstring>

#include <QByteArray>
#include <QtEndian>

#include "platform/AnsiCodec.h"

// A body of `size` bytes that tests fill field by field at explicit offsets.
class PackedBody
{
public:
    explicit PackedBody(int size, char fill = '\0')
        : m_bytes(size, fill)
    { }

    PackedBody &int32(int offset, qint32 value)
    {
        qToLittleEndian(value, m_bytes.data() + offset);
        return *this;
    }
    PackedBody &real(int offset, double value)
    {
        quint64 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        qToLittleEndian(bits, m_bytes.data() + offset);
        return *this;
    }
    PackedBody &bytes(int offset, const QByteArray &value)
    {
        std::memcpy(m_bytes.data() + offset, value.constData(), size_t(value.size()));
        return *this;
    }
    const QByteArray &data() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Switches the process-wide code page for one test and puts the default back afterwards.
class CodePageScope
{
public:
    explicit CodePageScope(const QString &languageCode) { AnsiCodec::setLanguage(languageCode); }
    ~CodePageScope() { AnsiCodec::setLanguage(QStringLiteral("E")); }
    CodePageScope(const CodePageScope &) = delete;
    CodePageScope &operator=(const CodePageScope &) = delete;
};

inline QString nuls(int count)
{
    return QString(count, QChar(u'\0'));
}
