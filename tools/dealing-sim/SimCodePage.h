#pragma once

#include <memory>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

// The server's text code page: windows-1252, GBK or Big5, through Qt's converters.
class SimCodePage
{
public:
    explicit SimCodePage(const QByteArray &name = "windows-1252");

    QByteArray name() const { return m_name; }
    bool isValid() const;

    QByteArray encode(const QString &text) const;
    QString decode(QByteArrayView bytes) const;
    // Cut to at most `width` bytes, never inside a double-byte character, then NUL-filled.
    QByteArray encodeFixed(const QString &text, int width) const;

private:
    // Made once per code page: a converter is dear to make and the desk encodes every field.
    // Shared by copies (each message's writer has one); reset before each use, so each text
    // is converted as by a new converter.
    struct Converters
    {
        QStringEncoder encoder;
        QStringDecoder decoder;
    };

    QByteArray m_name;
    std::shared_ptr<Converters> m_converters;
};
