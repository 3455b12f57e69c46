#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

// The word files shipped beside the program: one per language, each in its own code page.
namespace {

constexpr int kWordCount = 218;

// A shipped word file and the code page it is written in.
struct WordFileCodePage
{
    const char *name;
    const char *codePage;
};

const WordFileCodePage kWordFiles[] = {
    {"DefinEng.dat", "windows-1252"},
    {"DefinChi.dat", "GBK"},
    {"DefinTB.dat", "Big5"},
};

struct WordFile
{
    QMap<QString, QString> words;
    QStringList problems;
};

QString dataFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("VELMORA_DATA_DIR");
    return fromEnvironment.isEmpty() ? QCoreApplication::applicationDirPath() : fromEnvironment;
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Null unless the bytes are proper text of the code page: decoders map stray bytes to the
// replacement character or to private-use characters rather than failing.
QString decodeStrictly(const QByteArray &bytes, const char *codePage)
{
    QStringDecoder decoder(codePage);
    QStringEncoder encoder(codePage);
    const QString text = decoder.decode(bytes);
    if (!decoder.isValid() || decoder.hasError() || QByteArray(encoder.encode(text)) != bytes)
        return {};
    for (const QChar c : text) {
        if (c == QChar::ReplacementCharacter || c.category() == QChar::Other_PrivateUse)
            return {};
    }
    return text;
}

// Reads a word file strictly: every line "code TAB text" ending in CR LF, decoded in the file's code page.
WordFile readWordFile(const WordFileCodePage &file)
{
    WordFile result;
    const QByteArray bytes = readBytes(QDir(dataFolder()).filePath(QStringLiteral("lang/") + QLatin1String(file.name)));
    if (bytes.isEmpty()) {
        result.problems << QStringLiteral("missing or empty");
        return result;
    }
    if (!bytes.endsWith("\r\n"))
        result.problems << QStringLiteral("last line does not end in CR LF");

    static const QRegularExpression line(QStringLiteral("^([A-Z][0-9]{3})\\t([^\\t]+)$"));
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast(); // what follows the final line feed
    for (const QByteArray &raw : std::as_const(lines)) {
        if (!raw.endsWith('\r') || raw.count('\r') != 1) {
            result.problems << QStringLiteral("line not ended by CR LF: ") + QString::fromLatin1(raw.left(20));
            continue;
        }
        const QByteArray bytes = raw.chopped(1);
        const QString text = decodeStrictly(bytes, file.codePage);
        if (text.isNull()) {
            result.problems << QStringLiteral("does not decode: ") + QString::fromLatin1(bytes.left(4));
            continue;
        }
        const QRegularExpressionMatch match = line.match(text);
        if (!match.hasMatch()) {
            result.problems << QStringLiteral("malformed line: ") + text;
            continue;
        }
        const QString code = match.captured(1);
        const QString word = match.captured(2);
        if (result.words.contains(code))
            result.problems << QStringLiteral("code given twice: ") + code;
        // The loader trims blanks, and an ampersand turns into a mnemonic in menu and button captions.
        if (word.trimmed().isEmpty() || word != word.trimmed() || word.contains(QLatin1Char('&')))
            result.problems << QStringLiteral("bad text for ") + code + QStringLiteral(": ") + word;
        result.words.insert(code, word);
    }
    return result;
}

QList<WordFile> readAllWordFiles()
{
    QList<WordFile> files;
    for (const WordFileCodePage &file : kWordFiles)
        files << readWordFile(file);
    return files;
}

// Word codes that the application's sources look up: direct lookups and comma-separated heading lists.
QSet<QString> codesUsedBySources(const QString &sourceFolder)
{
    static const QRegularExpression lookup(
        QStringLiteral("G_ReturnWords\\(\\s*(?:QStringLiteral\\(|u)?\"([A-Z][0-9]{3})\""));
    static const QRegularExpression literal(QStringLiteral("\"([^\"\\n]*)\""));
    static const QRegularExpression codeList(QStringLiteral("^\\s*[A-Z][0-9]{3}(\\s*,\\s*([A-Z][0-9]{3})?)+\\s*$"));
    static const QRegularExpression code(QStringLiteral("[A-Z][0-9]{3}"));

    QSet<QString> codes;
    QDirIterator it(
        sourceFolder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = QString::fromUtf8(readBytes(it.next()));
        for (const QRegularExpressionMatch &match : lookup.globalMatch(source))
            codes.insert(match.captured(1));
        for (const QRegularExpressionMatch &match : literal.globalMatch(source)) {
            if (!codeList.match(match.captured(1)).hasMatch())
                continue;
            for (const QRegularExpressionMatch &listed : code.globalMatch(match.captured(1)))
                codes.insert(listed.captured(0));
        }
    }
    return codes;
}

} // namespace

TEST(WordFiles, EachFileDecodesInItsCodePageWithOneWordPerCrLfLine)
{
    const QList<WordFile> files = readAllWordFiles();
    for (qsizetype i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(kWordFiles[i].name);
        EXPECT_TRUE(files[i].problems.isEmpty()) << files[i].problems.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(files[i].words.size(), kWordCount);
    }
}

TEST(WordFiles, AllLanguagesDefineTheSameCodes)
{
    const QList<WordFile> files = readAllWordFiles();
    const QStringList english = files.first().words.keys();
    for (qsizetype i = 1; i < files.size(); ++i) {
        const QStringList codes = files[i].words.keys();
        QStringList missing, extra;
        for (const QString &code : english) {
            if (!codes.contains(code))
                missing << code;
        }
        for (const QString &code : codes) {
            if (!english.contains(code))
                extra << code;
        }
        EXPECT_TRUE(missing.isEmpty() && extra.isEmpty())
            << kWordFiles[i].name << " lacks " << missing.join(QLatin1Char(' ')).toStdString() << "; has besides "
            << extra.join(QLatin1Char(' ')).toStdString();
    }
}

TEST(WordFiles, EveryCodeTheSourcesLookUpIsDefined)
{
    const QString sourceFolder = QDir(dataFolder()).filePath(QStringLiteral("../src"));
    if (!QFileInfo(sourceFolder).isDir())
        GTEST_SKIP() << "source tree not found beside " << dataFolder().toStdString();

    const QList<WordFile> files = readAllWordFiles();
    for (const QString &code : codesUsedBySources(sourceFolder)) {
        for (qsizetype i = 0; i < files.size(); ++i)
            EXPECT_TRUE(files[i].words.contains(code)) << code.toStdString() << " missing in " << kWordFiles[i].name;
    }
}

TEST(WordFiles, ComposedWordsKeepTheirShape)
{
    const QList<WordFile> files = readAllWordFiles();
    for (qsizetype i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(kWordFiles[i].name);
        const WordFile &file = files[i];
        // The approval view splits this word at commas into one heading per field.
        EXPECT_EQ(file.words.value(QStringLiteral("A001")).split(QLatin1Char(',')).size(), 10);
        // The enquiry title grows by ">" marks up to 20 characters; a longer word would never show them.
        EXPECT_LT(file.words.value(QStringLiteral("C064")).size(), 20);
    }
}

TEST(WordFiles, OpenPositionColumnsStayFindableByHeadingInEveryLanguage)
{
    // The open-position window maps heading text to column, keeping the first column of a text and the
    // headings of every language used in a run; the refresh finds three columns by their word.
    const QStringList headings
        = QStringLiteral("E034,E035,E036,T002,T003,T004,T005,E037,E039,E038,T010,T011").split(QLatin1Char(','));
    const QStringList lookedUp = {QStringLiteral("E036"), QStringLiteral("E037"), QStringLiteral("E038")};

    const QList<WordFile> files = readAllWordFiles();
    for (const QString &wanted : lookedUp) {
        for (const WordFile &wantedIn : files) {
            const QString text = wantedIn.words.value(wanted);
            for (const QString &other : headings) {
                if (other == wanted)
                    continue;
                for (const WordFile &otherIn : files)
                    EXPECT_NE(otherIn.words.value(other), text)
                        << wanted.toStdString() << " reads like " << other.toStdString();
            }
        }
    }
}
