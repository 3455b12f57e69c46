/*
 * Loads word files through CAction::Act_ReadFile_Lang and checks the global table g_WordDict that
 * it fills. Each test writes bytes into the lang folder of a copy of the program folder, loads
 * them, and reads the table back as code=text pairs in the table's own order. Message boxes are
 * recorded, not shown. The fixture resets the store before and after each test and sets the
 * code-page language back to E.
 */
#include <gtest/gtest.h>

#include <QStringEncoder>

#include "MainWindowFixture.h"
#include "app/CAction.h"
#include "core/Global.h"
#include "platform/AnsiCodec.h"
#include "support/MsgBoxRecorder.h"
#include "support/StoreReset.h"

namespace {

// Word-file loading in a copy of the program folder, with boxes recorded.
class WordFileLoading : public ::testing::Test
{
protected:
    WordFileLoading() { resetStoreForTests(); }
    ~WordFileLoading() override
    {
        resetStoreForTests();
        AnsiCodec::setLanguage(QStringLiteral("E"));
    }

    // Writes under lang/ so the load finds its folder, then returns the table as words() renders
    // it.
    QString load(const QByteArray &bytes, const QString &name = QStringLiteral("Test.dat"))
    {
        folder.write(QStringLiteral("lang/") + name, bytes);
        CAction::Act_ReadFile_Lang(folder.path(QStringLiteral("lang/") + name));
        return words();
    }

    // The table as "code=text;" in table order.
    static QString words()
    {
        QString all;
        for (const QString &code : g_WordDict.Keys())
            all += code + QLatin1Char('=') + g_WordDict.Item(code) + QLatin1Char(';');
        return all;
    }

    ProgramFolderCopy folder;
    MsgBoxRecorder boxes;
};

} // namespace

TEST_F(WordFileLoading, LinesReadAsCodeTabText)
{
    // Each case is one load, and the whole table is compared, so a word left over from an earlier
    // case would break the match.
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *words;
    } cases[] = {
        {"blanks around code and text", "  A001 \t  Add \r\n", "A001=Add;"},
        {"first definition wins, case matters", "A001\tOne\r\nA001\tTwo\r\na001\tThree\r\n", "A001=One;a001=Three;"},
        {"text ends at a second TAB", "A001\tText\tmore\tstill\r\n", "A001=Text;"},
        {"empty text", "A001\t\r\nA002\t   \r\n", "A001=;A002=;"},
        {"blank lines anywhere", "\r\n   \r\nA001\tX\r\n\r\n  \r\n", "A001=X;"},
        {"last line without an end", "A001\tX\r\nA002\tY", "A001=X;A002=Y;"},
        // Only CR LF ends a line: a LF alone stays in the line, so the text runs on.
        {"LF alone ends no line", "A001\tX\nA002\tY\n", "A001=X\nA002;"},
        {"mixed line ends", "A001\tX\r\nA002\tY\nA003\tZ\r\n", "A001=X;A002=Y\nA003;"},
        {"TAB is not a blank", "A001\t\tX\r\n", "A001=;"},
        {"empty file", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(load(c.bytes), QLatin1String(c.words));
    }
    // last() is streamed only on failure, when at least one box exists to print.
    EXPECT_EQ(boxes.count(), 0) << boxes.last().toStdString();
}

TEST_F(WordFileLoading, LineWithoutTabStopsTheLoadingAfterTheWordsAboveIt)
{
    // Words above the bad line stay loaded; A002 below it is never read.
    EXPECT_EQ(load("A001\tX\r\nbroken line\r\nA002\tY\r\n"), QStringLiteral("A001=X;"));
    ASSERT_EQ(boxes.count(), 1);
    // The box text ends in a time, so only its start is compared.
    EXPECT_TRUE(
        boxes.last().startsWith(QStringLiteral("Error Detected: Class = CAction, Sub = Act_ReadFile_Lang()  ")));
}

TEST_F(WordFileLoading, MissingFolderOrFileLeavesAnEmptyTable)
{
    load("A001\tX\r\n");
    ASSERT_EQ(g_WordDict.Count(), 1);

    // A missing file empties the table loaded just before, and a lookup then gives back the code
    // itself.
    CAction::Act_ReadFile_Lang(folder.path(QStringLiteral("lang/Nowhere.dat")));
    EXPECT_EQ(boxes.last(), QStringLiteral("Can't found file"));
    EXPECT_EQ(g_WordDict.Count(), 0);
    EXPECT_EQ(G_ReturnWords(QStringLiteral("A001")), QStringLiteral("A001"));

    load("A001\tX\r\n");
    // Removing the whole lang folder brings the path box rather than the file box.
    folder.remove(QStringLiteral("lang"));
    CAction::Act_ReadFile_Lang(folder.path(QStringLiteral("lang/Test.dat")));
    EXPECT_EQ(boxes.last(), QStringLiteral("Can't found Path"));
    EXPECT_EQ(g_WordDict.Count(), 0);
    // One box for each failed load.
    EXPECT_EQ(boxes.count(), 2);
}

// Well past what a 16-bit line counter could number.
TEST_F(WordFileLoading, NoLimitOnTheNumberOfLines)
{
    QByteArray bytes;
    // 40000 lines with codes W0 to W39999.
    for (int i = 0; i < 40000; ++i)
        bytes += QByteArray("W") + QByteArray::number(i) + "\tword " + QByteArray::number(i) + "\r\n";
    load(bytes);
    EXPECT_EQ(g_WordDict.Count(), 40000);
    // The very last line is looked up, showing the loading reached the end.
    EXPECT_EQ(G_ReturnWords(QStringLiteral("W39999")), QStringLiteral("word 39999"));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(WordFileLoading, EachLanguageFileDecodesInItsOwnCodePageWhateverTheProcessOne)
{
    // The shipped files, read from the copied program folder rather than written by the test.
    const char *files[] = {"DefinEng.dat", "DefinChi.dat", "DefinTB.dat"};
    // The process language is fixed at E, yet each file must still come out in its own code page.
    AnsiCodec::setLanguage(QStringLiteral("E"));
    for (const char *file : files) {
        SCOPED_TRACE(file);
        CAction::Act_ReadFile_Lang(folder.path(QStringLiteral("lang/") + QLatin1String(file)));
        // Each shipped file holds 218 words.
        EXPECT_EQ(g_WordDict.Count(), 218);
        // Each sampled word must equal what shippedWord gives for that file and code.
        for (const char *code : {"G102", "C189", "M119", "A045"})
            EXPECT_EQ(G_ReturnWords(QLatin1String(code)), shippedWord(QLatin1String(file), QLatin1String(code)));
    }
    // The Chinese words really are Chinese, not bytes read as Latin-1.
    EXPECT_GT(G_ReturnWords(QStringLiteral("G102")).front().unicode(), 0x2E80);

    // Choosing another language leaves only the new file's words.
    CAction::Act_ReadFile_Lang(folder.path(QStringLiteral("lang/DefinEng.dat")));
    // Loading the English file after the others brings G102 back in English.
    EXPECT_EQ(
        G_ReturnWords(QStringLiteral("G102")), shippedWord(QStringLiteral("DefinEng.dat"), QStringLiteral("G102")));
    EXPECT_EQ(boxes.count(), 0) << boxes.last().toStdString();
}
