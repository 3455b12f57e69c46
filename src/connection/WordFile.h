#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/OrderedDict.h"

// A language word file: one "code TAB text" per line, each file in its own code page.
class WordFile
{
public:
    // DefinEng.dat windows-1252, DefinChi.dat GBK, DefinTB.dat Big5; any other file is in
    // the process code page.
    static QByteArray codePageFor(const QString &path);
    static QString decode(const QByteArray &bytes, const QByteArray &codePage);

    // Lines end at CR LF; a CR or a LF alone stays inside its line. The number of lines is
    // not limited.
    static QStringList splitLines(const QString &text);

    // Adds each line's code and text to words unless the code is there already; blank lines
    // are skipped. A non-blank line without a TAB throws RuntimeError(InvalidArgument), the
    // words of the lines before it staying in words.
    static void addWords(const QStringList &lines, OrderedDict<QString, QString> &words);
};
