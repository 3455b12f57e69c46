/*
 * Tests PrivateProfile, which reads and writes profile files made of [section] headers and
 * key=value lines, in a fresh temporary folder per test. Reads match sections and keys without
 * regard to case, trim blanks, strip one pair of quotes and take the first of repeated keys. They
 * also cut values at 254 bytes and fall back to a default when anything is missing. Writes keep
 * every other byte, append new keys and sections with CRLF, refuse text that would not read back,
 * and rename a new file over the old one. A read counter checks that an unchanged file is read
 * from disk only once.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/AnsiCodec.h"
#include "platform/PrivateProfile.h"
#include "support/SettingsFileReads.h"

namespace {

class PrivateProfileTest : public ::testing::Test
{
protected:
    // Tests switch the global AnsiCodec language to S; this puts it back to E so that the next
    // test starts with the same codec.
    void TearDown() override { AnsiCodec::setLanguage(QStringLiteral("E")); }

    QString path(const QString &name = QStringLiteral("login.txt")) const { return m_dir.filePath(name); }

    // ASSERT_TRUE inside a void helper only leaves the helper, so a failed open stops the write
    // but not the test.
    void writeRaw(const QByteArray &bytes, const QString &name = QStringLiteral("login.txt")) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readRaw(const QString &name = QStringLiteral("login.txt")) const
    {
        QFile file(path(name));
        // A missing file reads as <missing>, which no expected content equals, so the comparison
        // fails instead of matching an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QString get(const char *section, const char *key, const QString &defaultValue = QStringLiteral("dflt")) const
    {
        return PrivateProfile::getString(path(), QString::fromUtf8(section), QString::fromUtf8(key), defaultValue);
    }

    bool put(const QString &section, const QString &key, const QString &value) const
    {
        return PrivateProfile::putString(path(), section, key, value);
    }

    QTemporaryDir m_dir;
};

// Hand-written content with the awkward cases: a comment, and a key before any section. Padded and
// quoted values, an unclosed quote and a commented-out key. The same key twice in different case,
// and a blank line. Finally a section with a padded lowercase header, LF endings and an '=' inside
// a value.
const QByteArray kSettings = "; written by hand\r\n"
                             "Stray=before any section\r\n"
                             "[ConnectSite]\r\n"
                             "Last=P\r\n"
                             "Twice=first\r\n"
                             "Empty=\r\n"
                             "  Spaced  =  value with blanks  \r\n"
                             "Quoted=\"  quoted  \"\r\n"
                             "Single='x'\r\n"
                             "Half=\"open\r\n"
                             ";Commented=1\r\n"
                             "TWICE=second\r\n"
                             "\r\n"
                             "[ connectionsettings ]\n"
                             "Port=56790\n"
                             "Host=a=b\n";

} // namespace

TEST_F(PrivateProfileTest, MissingFileSectionOrKeyGivesTheDefault)
{
    EXPECT_EQ(get("ConnectSite", "Last"), QStringLiteral("dflt"));
    EXPECT_EQ(get("ConnectSite", "Last", QString()), QString());
    writeRaw(kSettings);
    EXPECT_EQ(get("NoSuchSection", "Last"), QStringLiteral("dflt"));
    EXPECT_EQ(get("ConnectSite", "NoSuchKey"), QStringLiteral("dflt"));
    EXPECT_EQ(get("ConnectSite", "Port"), QStringLiteral("dflt")); // in another section
    EXPECT_EQ(get("ConnectSite", "Stray"), QStringLiteral("dflt")); // before any section
    EXPECT_EQ(get("ConnectSite", "Commented"), QStringLiteral("dflt"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("other.ini"))));
}

TEST_F(PrivateProfileTest, ReadsValuesAsTheProfileFunctionsDo)
{
    writeRaw(kSettings);
    const struct
    {
        const char *section;
        const char *key;
        QString expected;
    } cases[] = {
        {"ConnectSite", "Last", QStringLiteral("P")},
        {"CONNECTSITE", "last", QStringLiteral("P")},
        {"ConnectSite", "Empty", QString()},
        {"ConnectSite", "Spaced", QStringLiteral("value with blanks")},
        {"ConnectSite", "Quoted", QStringLiteral("  quoted  ")},
        {"ConnectSite", "Single", QStringLiteral("x")},
        {"ConnectSite", "Half", QStringLiteral("\"open")},
        {"ConnectSite", "twice", QStringLiteral("first")}, // of a key written twice, the first
        {"ConnectionSettings", "PORT", QStringLiteral("56790")},
        {"ConnectionSettings", "Host", QStringLiteral("a=b")},
    };
    // Expected reads: blanks around keys and values are trimmed, and one pair of double or single
    // quotes is stripped with the blanks inside kept. An unpaired quote is kept. Of two keys
    // differing only in case, the first wins. The header's inner blanks are ignored, and a value
    // is split only at its first '='.
    for (const auto &c : cases)
        EXPECT_EQ(get(c.section, c.key), c.expected) << c.section << "/" << c.key;
}

// An editor's UTF-8 byte-order mark before the first line does not hide the first section,
// and a write keeps it where it was.
TEST_F(PrivateProfileTest, AByteOrderMarkIsNoPartOfTheFirstLine)
{
    const QByteArray mark = "\xEF\xBB\xBF";
    const struct
    {
        const char *name;
        QByteArray file;
    } cases[] = {
        {"before a section", mark + "[ConnectSite]\r\nLast=D\r\n"},
        {"before a comment", mark + "; by hand\r\n[ConnectSite]\r\nLast=D\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeRaw(c.file);
        EXPECT_EQ(get("ConnectSite", "Last"), QStringLiteral("D"));
        EXPECT_EQ(PrivateProfile::sectionEntries(path(), QStringLiteral("connectsite")), QStringList {"Last=D"});
        EXPECT_TRUE(put(QStringLiteral("ConnectSite"), QStringLiteral("Added"), QStringLiteral("1")));
        // The new key goes after the section's last line, and the mark stays as the file's first
        // bytes.
        EXPECT_EQ(readRaw(), c.file + "Added=1\r\n");
    }
    // A mark anywhere else is text of its line.
    writeRaw("[A]\r\n" + mark + "[ConnectSite]\r\nLast=D\r\n");
    EXPECT_EQ(get("ConnectSite", "Last"), QStringLiteral("dflt"));
}

// A file is read from disk once however many keys are read from it, while it stays as it
// was read; a write of ours, or of anybody else, is seen by the next read.
TEST_F(PrivateProfileTest, AFileIsReadOnceWhileItStaysAsItWas)
{
    QByteArray many;
    for (int section = 0; section < 50; ++section)
        many += "[S" + QByteArray::number(section) + "]\r\nTop=" + QByteArray::number(section) + "\r\nLeft=1\r\n";
    // Fifty sections, S0 to S49, then a second [s7] whose Top the reads must ignore, since s7
    // finds the first one and gives 7.
    writeRaw(many + "[s7]\r\nTop=second\r\n");
    SettingsFileReads::settle(path());
    // Counts disk reads from here on; after 150 getString and getInt calls, one sectionEntries
    // call and one read of a missing section, the count must still be 1.
    const SettingsFileReads reads;
    for (int section = 0; section < 50; ++section) {
        const QString name = QStringLiteral("s%1").arg(section);
        EXPECT_EQ(PrivateProfile::getString(path(), name, QStringLiteral("TOP"), QString()), QString::number(section));
        EXPECT_EQ(PrivateProfile::getInt(path(), name, QStringLiteral("Left"), 0), 1);
        EXPECT_EQ(PrivateProfile::getString(path(), name, QStringLiteral("Missing"), QStringLiteral("d")), "d");
    }
    EXPECT_EQ(PrivateProfile::sectionEntries(path(), QStringLiteral("S49")), (QStringList {"Top=49", "Left=1"}));
    EXPECT_EQ(get("Nowhere", "Top"), QStringLiteral("dflt"));
    EXPECT_EQ(reads.of(QStringLiteral("login.txt")), 1);

    EXPECT_TRUE(put(QStringLiteral("S3"), QStringLiteral("Top"), QStringLiteral("x")));
    EXPECT_EQ(get("S3", "Top"), QStringLiteral("x"));

    // Another program's write of the same length, dated back as well.
    writeRaw(many.replace("Top=4\r\n", "Top=y\r\n"));
    SettingsFileReads::settle(path(), 61);
    get("S0", "Top");
    // S0 has just been read with the y content in place, so the next read must notice the
    // same-length change to z.
    const int before = reads.of(QStringLiteral("login.txt"));
    writeRaw(many.replace("Top=y\r\n", "Top=z\r\n"));
    SettingsFileReads::settle(path(), 62);
    EXPECT_EQ(get("S4", "Top"), QStringLiteral("z"));
    // Exactly one more read: the change is noticed and the file is read again once.
    EXPECT_EQ(reads.of(QStringLiteral("login.txt")), before + 1);
}

TEST_F(PrivateProfileTest, LongValuesAreCutAfter254BytesWithoutSplittingACharacter)
{
    AnsiCodec::setLanguage(QStringLiteral("S"));
    const QString zhong(200, QChar(u'中'));
    writeRaw("[S]\r\nAscii=" + QByteArray(300, 'x') + "\r\nWide=" + AnsiCodec::encode(zhong) + "\r\nOdd=a"
        + AnsiCodec::encode(zhong) + "\r\nShort=" + AnsiCodec::encode(QStringLiteral("中文")) + "\r\n");
    // In the S codec each 中 takes two bytes, so 254 bytes hold 127 of them; after the one-byte a
    // only 126 fit, since the 127th would end at byte 255.
    EXPECT_EQ(get("S", "Ascii"), QString(254, QChar(u'x')));
    EXPECT_EQ(get("S", "Wide"), QString(127, QChar(u'中')));
    EXPECT_EQ(get("S", "Odd"), u'a' + QString(126, QChar(u'中')));
    EXPECT_EQ(get("S", "Short"), QStringLiteral("中文"));
}

TEST_F(PrivateProfileTest, WriteCreatesTheFileAndSectionWithCrlf)
{
    AnsiCodec::setLanguage(QStringLiteral("S"));
    EXPECT_TRUE(put(QStringLiteral("ClientLogon"), QStringLiteral("Logon"), QStringLiteral("中文")));
    EXPECT_TRUE(put(QStringLiteral("ConnectSite"), QStringLiteral("Last"), QStringLiteral("D")));
    // Same section and key in other case: the existing header is kept, and the key line is
    // rewritten as LAST=P.
    EXPECT_TRUE(put(QStringLiteral("connectsite"), QStringLiteral("LAST"), QStringLiteral("P")));
    EXPECT_EQ(
        readRaw(), "[ClientLogon]\r\nLogon=" + QByteArray::fromHex("d6d0cec4") + "\r\n[ConnectSite]\r\nLAST=P\r\n");
    EXPECT_EQ(get("ClientLogon", "Logon"), QStringLiteral("中文"));
}

TEST_F(PrivateProfileTest, WriteKeepsTheRestOfTheFile)
{
    writeRaw(kSettings);
    EXPECT_TRUE(put(QStringLiteral("connectsite"), QStringLiteral("LAST"), QStringLiteral("D")));
    EXPECT_TRUE(put(QStringLiteral("ConnectSite"), QStringLiteral("New"), QStringLiteral("1")));
    EXPECT_TRUE(put(QStringLiteral("ConnectionSettings"), QStringLiteral("Proxy"), QStringLiteral("QZ")));
    EXPECT_TRUE(put(QStringLiteral("System"), QStringLiteral("AnsiCodePage"), QStringLiteral("GBK")));
    // LAST replaces Last in place, and New goes after the section's last entry but before its
    // blank line. Proxy is added with CRLF even in a section written with LF. The new System
    // section goes at the end.
    const QByteArray expected = "; written by hand\r\n"
                                "Stray=before any section\r\n"
                                "[ConnectSite]\r\n"
                                "LAST=D\r\n"
                                "Twice=first\r\n"
                                "Empty=\r\n"
                                "  Spaced  =  value with blanks  \r\n"
                                "Quoted=\"  quoted  \"\r\n"
                                "Single='x'\r\n"
                                "Half=\"open\r\n"
                                ";Commented=1\r\n"
                                "TWICE=second\r\n"
                                "New=1\r\n"
                                "\r\n"
                                "[ connectionsettings ]\n"
                                "Port=56790\n"
                                "Host=a=b\n"
                                "Proxy=QZ\r\n"
                                "[System]\r\n"
                                "AnsiCodePage=GBK\r\n";
    EXPECT_EQ(readRaw(), expected);
}

TEST_F(PrivateProfileTest, WriteAfterALastLineWithoutLineEnd)
{
    // The last line has no line end, so one is added before y=2 and x=1 keeps its value.
    writeRaw("[A]\r\nx=1");
    EXPECT_TRUE(put(QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("2")));
    EXPECT_TRUE(put(QStringLiteral("B"), QStringLiteral("z"), QStringLiteral("3")));
    EXPECT_EQ(readRaw(), "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
}

TEST_F(PrivateProfileTest, NamesAndValuesThatCannotBeReadBackAreRefused)
{
    writeRaw(kSettings);
    const QString nul(QChar(u'\0'));
    const struct
    {
        QString section;
        QString key;
        QString value;
    } cases[] = {
        {QStringLiteral("a]b"), QStringLiteral("k"), QStringLiteral("v")},
        {QStringLiteral("a=b"), QStringLiteral("k"), QStringLiteral("v")},
        {QStringLiteral("a\rb"), QStringLiteral("k"), QStringLiteral("v")},
        {QStringLiteral("a\nb"), QStringLiteral("k"), QStringLiteral("v")},
        {QStringLiteral("a") + nul, QStringLiteral("k"), QStringLiteral("v")},
        {QStringLiteral("  "), QStringLiteral("k"), QStringLiteral("v")},
        {QStringLiteral("S"), QStringLiteral("k=x"), QStringLiteral("v")},
        {QStringLiteral("S"), QStringLiteral("k]"), QStringLiteral("v")},
        {QStringLiteral("S"), QStringLiteral("k\n[Other]"), QStringLiteral("v")},
        {QStringLiteral("S"), nul, QStringLiteral("v")},
        {QStringLiteral("S"), QString(), QStringLiteral("v")},
        {QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v\r\n[Other]\r\nx=1")},
        {QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v") + nul},
    };
    // Each case puts a ']', '=', line break or NUL in a name, leaves a name blank or empty, or
    // puts a line break or NUL in the value; any of these would change how the file parses.
    for (const auto &c : cases) {
        EXPECT_FALSE(put(c.section, c.key, c.value)) << c.section.toStdString() << "/" << c.key.toStdString();
        EXPECT_FALSE(PrivateProfile::putString(path(QStringLiteral("new.ini")), c.section, c.key, c.value));
    }
    EXPECT_EQ(readRaw(), kSettings);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("new.ini"))));
}

TEST_F(PrivateProfileTest, AWriteReplacesTheFileInsteadOfRewritingItInPlace)
{
    // A second name for the same file keeps the old contents only if the write went to a new
    // file that was then renamed over the old one, so an interrupted write cannot truncate it.
    writeRaw(kSettings);
    // A hard link makes old.txt the same file; a write in place would change it too, while a
    // rename only points login.txt at the new file.
    ASSERT_EQ(
        ::link(QFile::encodeName(path()).constData(), QFile::encodeName(path(QStringLiteral("old.txt"))).constData()),
        0);
    EXPECT_TRUE(put(QStringLiteral("ConnectSite"), QStringLiteral("Last"), QStringLiteral("D")));
    EXPECT_EQ(readRaw(QStringLiteral("old.txt")), kSettings);
    EXPECT_EQ(get("ConnectSite", "Last"), QStringLiteral("D"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files),
        QStringList({QStringLiteral("login.txt"), QStringLiteral("old.txt")}));
}

TEST_F(PrivateProfileTest, AFailedWriteLeavesTheFileWhole)
{
    EXPECT_FALSE(PrivateProfile::putString(path(QStringLiteral("no/such/folder/login.txt")), QStringLiteral("S"),
        QStringLiteral("k"), QStringLiteral("v")));
    // Root ignores folder permissions, so the read-only case below cannot fail for it.
    if (::geteuid() == 0)
        GTEST_SKIP() << "a read-only folder does not stop root";
    writeRaw(kSettings);
    // Without write permission on the folder, no new file can be created there.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool written = put(QStringLiteral("ConnectSite"), QStringLiteral("Last"), QStringLiteral("D"));
    // Permissions are restored before the checks, so readRaw and the removal of the temporary
    // folder still work whatever the result.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(written);
    EXPECT_EQ(readRaw(), kSettings);
}

TEST_F(PrivateProfileTest, ReadsWholeNumbersAndTheEntriesOfASection)
{
    writeRaw("[Numbers]\r\nPlain=42\r\nNegative=-7\r\nTrailing=12abc\r\nWord=abc\r\nEmpty=\r\n; Note=1\r\n"
             "[Other]\r\nKey=v\r\n");
    const struct
    {
        const char *key;
        qint64 expected;
    } cases[] = {{"Plain", 42}, {"Negative", -7}, {"Trailing", 12}, {"Word", 0}, {"Empty", 0}, {"Missing", 99}};
    // getInt takes the leading digits with their sign: 12abc gives 12, abc and an empty value give
    // 0, and only a missing key gives the default 99.
    for (const auto &c : cases) {
        EXPECT_EQ(PrivateProfile::getInt(path(), QStringLiteral("numbers"), QLatin1String(c.key), 99), c.expected)
            << c.key;
    }
    EXPECT_EQ(
        PrivateProfile::getInt(path(QStringLiteral("absent.ini")), QStringLiteral("S"), QStringLiteral("K"), 5), 5);

    // Entries come back as raw key=value text in file order, with the commented-out line left out.
    EXPECT_EQ(PrivateProfile::sectionEntries(path(), QStringLiteral("Numbers")),
        (QStringList {"Plain=42", "Negative=-7", "Trailing=12abc", "Word=abc", "Empty="}));
    EXPECT_TRUE(PrivateProfile::sectionEntries(path(), QStringLiteral("Nowhere")).isEmpty());
}

TEST_F(PrivateProfileTest, RemovesKeysAndSectionsAndEmptiesASection)
{
    writeRaw("[A]\r\nOne=1\r\nTwo=2\r\n\r\n[B]\r\nThree=3\r\n[C]\r\nFour=4\r\n");
    EXPECT_TRUE(PrivateProfile::removeKey(path(), QStringLiteral("a"), QStringLiteral("ONE")));
    // Removing a key that is not there still succeeds and leaves the file as it was.
    EXPECT_TRUE(PrivateProfile::removeKey(path(), QStringLiteral("A"), QStringLiteral("Missing")));
    EXPECT_EQ(readRaw(), "[A]\r\nTwo=2\r\n\r\n[B]\r\nThree=3\r\n[C]\r\nFour=4\r\n");

    // Clearing keeps the header and the blank line that followed it, dropping only the entries.
    EXPECT_TRUE(PrivateProfile::clearSection(path(), QStringLiteral("A")));
    EXPECT_EQ(readRaw(), "[A]\r\n\r\n[B]\r\nThree=3\r\n[C]\r\nFour=4\r\n");

    EXPECT_TRUE(PrivateProfile::removeSection(path(), QStringLiteral("b")));
    EXPECT_TRUE(PrivateProfile::removeSection(path(), QStringLiteral("Nowhere")));
    EXPECT_EQ(readRaw(), "[A]\r\n\r\n[C]\r\nFour=4\r\n");

    // Clearing a section that does not exist adds its empty header at the end; a name containing
    // ']' is refused.
    EXPECT_TRUE(PrivateProfile::clearSection(path(), QStringLiteral("New")));
    EXPECT_EQ(readRaw(), "[A]\r\n\r\n[C]\r\nFour=4\r\n[New]\r\n");
    EXPECT_FALSE(PrivateProfile::clearSection(path(), QStringLiteral("Bad]Name")));
}
