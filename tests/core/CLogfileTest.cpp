// The day's log file below the program's folder.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/CLogfile.h"
#include "core/CoreTestSupport.h"
#include "platform/ProgramFolder.h"
#include "platform/RuntimeError.h"
#include "support/FixedClock.h"

namespace {

// Fixture that points ProgramFolder at a fresh temporary folder for each test and puts the
// previous override back on destruction, so log files land in that folder and later tests see the
// old setting. m_folder is declared before m_previousFolder, so the folder already exists when the
// constructor body installs its path.
class CLogfileTest : public ::testing::Test
{
protected:
    CLogfileTest()
        : m_previousFolder(ProgramFolder::override())
    {
        ProgramFolder::setOverride(m_folder.path());
    }
    ~CLogfileTest() override { ProgramFolder::setOverride(m_previousFolder); }

    // Returns the file's bytes, or the marker "<missing>" when the file can't be opened, so a
    // missing file shows up as a clear mismatch and not as an empty array.
    QByteArray read(const QString &relative) const
    {
        QFile file(m_folder.filePath(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_folder;
    QString m_previousFolder;
    // The fixed clock supplies both the line timestamps and the day in the file name; tests move
    // it with advanceSeconds and set.
    FixedClock m_clock {QDateTime(QDate(2026, 12, 12), QTime(9, 5, 7))};
};

TEST_F(CLogfileTest, AppendsDatedLinesToTheFileOfTheDay)
{
    const CLogfile log;
    log.WriteString(QStringLiteral("first"), QStringLiteral("Trade"));
    // One minute later the second line is stamped 09:06:07 and appended to the same file, because
    // the day has not changed.
    m_clock.advanceSeconds(60);
    log.WriteString(QStringLiteral("second"), QStringLiteral("Trade"));
    EXPECT_EQ(read(QStringLiteral("log/2026-12-12Trade.dat")),
        "2026-12-12 09:05:07\tfirst\r\n2026-12-12 09:06:07\tsecond\r\n");

    // Crossing midnight sends the next write to a new file named for the new day.
    m_clock.set(QDateTime(QDate(2026, 12, 13), QTime(0, 0, 1)));
    log.WriteString(QStringLiteral("next day"), QStringLiteral("Trade"));
    EXPECT_EQ(read(QStringLiteral("log/2026-12-13Trade.dat")), "2026-12-13 00:00:01\tnext day\r\n");
}

TEST_F(CLogfileTest, WritesTheMessageInTheCodePage)
{
    const CodePageScope gbk(QStringLiteral("S"));
    // An empty category gives a file name made of only the day and ".dat".
    CLogfile().WriteString(QStringLiteral("成交"), QString());
    // The message is written as the code page's bytes, not UTF-8, and each line ends in CR LF.
    EXPECT_EQ(read(QStringLiteral("log/2026-12-12.dat")), "2026-12-12 09:05:07\t\xB3\xC9\xBD\xBB\r\n");
}

TEST_F(CLogfileTest, AFolderThatCannotBeMadeReachesTheCaller)
{
    QFile blocker(m_folder.filePath(QStringLiteral("log")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    // With a plain file in place of the "log" folder, the folder can't be created and WriteString
    // lets RuntimeError reach the caller.
    EXPECT_THROW(CLogfile().WriteString(QStringLiteral("lost"), QStringLiteral("Trade")), RuntimeError);
}

} // namespace
