#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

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
    QByteArray m_name;
};
