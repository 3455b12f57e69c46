/*
 * Turns a language word file into code-to-text pairs. codePageFor picks the encoding from the file
 * name alone, decode converts the bytes through QStringDecoder, and splitLines cuts the text at CR
 * LF. addWords then fills an OrderedDict, keeping the first text given for each code.
 */
#include "connection/WordFile.h"

#include <QFileInfo>
#include <QStringDecoder>

#include "core/Global.h"
#include "platform/AnsiCodec.h"
#include "platform/RuntimeError.h"

QByteArray WordFile::codePageFor(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    if (name == QLatin1String("DefinEng.dat"))
        return QByteArrayLiteral("windows-1252");
    if (name == QLatin1String("DefinChi.dat"))
        return QByteArrayLiteral("GBK");
    if (name == QLatin1String("DefinTB.dat"))
        return QByteArrayLiteral("Big5");
    // Any other name, including a path with no file name, falls back to the process code page.
    return AnsiCodec::codePage();
}

QString WordFile::decode(const QByteArray &bytes, const QByteArray &codePage)
{
    QStringDecoder decoder(codePage.constData());
    // An encoding name QStringDecoder does not know throws Io instead of decoding with some other
    // code page.
    if (!decoder.isValid())
        throw RuntimeError(RuntimeError::Kind::Io, QStringLiteral("no converter for ") + QString::fromLatin1(codePage));
    return decoder.decode(bytes);
}

QStringList WordFile::splitLines(const QString &text)
{
    return text.split(QStringLiteral("\r\n"));
}

void WordFile::addWords(const QStringList &lines, OrderedDict<QString, QString> &words)
{
    for (const QString &line : lines) {
        if (trimBlanks(line).isEmpty())
            continue;
        // Fields after the second are ignored: "A1\tyes\tno" adds the text "yes".
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 2)
            throw RuntimeError(RuntimeError::Kind::InvalidArgument, QStringLiteral("no TAB in: ") + line);
        const QString code = trimBlanks(fields.at(0));
        // A code that appears again later keeps its first text, because a duplicate is skipped
        // rather than overwritten.
        if (!words.Exists(code))
            words.Add(code, trimBlanks(fields.at(1)));
    }
}
