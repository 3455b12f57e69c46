// A word file as it may be found beside the program. The first byte picks the file, and with
// it the code page; the rest is the file's bytes.
#include "FuzzTargets.h"

#include "connection/WordFile.h"
#include "platform/RuntimeError.h"

int FuzzTargets::wordFile(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    static const QString files[] = {QStringLiteral("lang/DefinEng.dat"), QStringLiteral("lang/DefinChi.dat"),
        QStringLiteral("lang/DefinTB.dat"), QStringLiteral("lang/Other.dat")};
    const QString &file = files[data[0] % std::size(files)];
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    OrderedDict<QString, QString> words;
    try {
        WordFile::addWords(WordFile::splitLines(WordFile::decode(bytes, WordFile::codePageFor(file))), words);
    } catch (const RuntimeError &) {
        // A line without its TAB: the loader reports it.
    }
    return 0;
}
