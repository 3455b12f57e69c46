#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The one process-wide ANSI code page through which every text goes to and from the wire
// and the settings files. It follows the language chosen at logon unless login.txt names
// a code page of its own.
class AnsiCodec
{
public:
    // "E" windows-1252, "S" GBK, "T" Big5; anything else falls back to windows-1252.
    // Ignored while an override is set.
    static void setLanguage(const QString &languageCode);
    // A code page name as Qt knows it (e.g. "GBK"); empty clears the override. A name that
    // Qt cannot convert with is ignored, so the text never silently stops converting.
    static void setOverride(const QByteArray &codePageName);
    static QByteArray codePage();
    static bool isAvailable(const QByteArray &codePageName);

    // Whether the text goes out unchanged through the code page that the language would bring
    // (or the override): a character that code page lacks would go out as a substitute byte.
    static bool canEncode(const QString &text, const QString &languageCode);

    static QByteArray encode(const QString &text);
    // NULs and blanks are kept as they are.
    static QString decode(QByteArrayView bytes);
    // Encoded and cut to at most maxBytes, never in the middle of a double-byte character.
    static QByteArray encodeCut(const QString &text, int maxBytes);
    // encodeCut, then NUL-filled to exactly width bytes.
    static QByteArray encodeFixed(const QString &text, int width);
};
