/*
 * Tests clsIniFile, a reader and writer of profile files that works on one file and one section at
 * a time. The fixture writes raw files into a temporary folder and opens a clsIniFile on a path
 * and section, and the tests check both the values read back and the file text. setFullPath and
 * setSectionName must be called before reads and writes. With no section, or a blank one, reads
 * return empty text and writes return 0, each with a message box that MsgBoxRecorder counts. Other
 * tests cover the path-splitting helpers, numbers and true/false flags, listing and deleting
 * sections, finding files without their extension, and redirection to the shared system profile.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/CoreTestSupport.h"
#include "core/clsIniFile.h"
#include "platform/PrivateProfile.h"
#include "platform/RuntimeError.h"
#include "support/MsgBoxRecorder.h"

namespace {

// Fixture giving each test a temporary folder and a recorder of message boxes, so tests can assert
// that no box appeared, or exactly which boxes did.
class IniFiles : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_folder.filePath(name); }

    // ASSERT_TRUE inside a void helper returns only from this helper on failure, so the calling
    // test goes on running.
    void write(const QString &name, const QByteArray &content) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Returns a clsIniFile by value that already points at a file in the temporary folder and a
    // section; the file need not exist.
    clsIniFile opened(const QString &name, const QString &section) const
    {
        clsIniFile ini;
        ini.setFullPath(path(name));
        ini.setSectionName(section);
        return ini;
    }

    QTemporaryDir m_folder;
    MsgBoxRecorder m_boxes;
};

} // namespace

TEST_F(IniFiles, ReadsDefaultsEmptyValuesAndCutsLongValues)
{
    // The Logon value is 300 characters long, more than GetString hands back.
    write(QStringLiteral("login.txt"),
        "[ConnectSite]\r\nLast=\r\n[ClientLogon]\r\nLogon=" + QByteArray(300, 'v') + "\r\n");
    const clsIniFile site = opened(QStringLiteral("login.txt"), QStringLiteral("ConnectSite"));
    // A key that is present with an empty value yields empty text, not the default "P".
    EXPECT_EQ(site.GetString(QStringLiteral("Last"), QStringLiteral("P")), QString());
    EXPECT_EQ(site.GetString(QStringLiteral("Missing"), QStringLiteral("P")), QStringLiteral("P"));
    const clsIniFile logon = opened(QStringLiteral("login.txt"), QStringLiteral("ClientLogon"));
    // Only the first 254 of the 300 characters come back.
    EXPECT_EQ(logon.GetString(QStringLiteral("Logon"), QString()), QString(254, QLatin1Char('v')));
    const clsIniFile nowhere = opened(QStringLiteral("absent.ini"), QStringLiteral("Any"));
    // A file that does not exist yields the default and shows no box.
    EXPECT_EQ(nowhere.GetString(QStringLiteral("Key"), QStringLiteral("56789")), QStringLiteral("56789"));
    EXPECT_EQ(nowhere.GetString(QStringLiteral("Key"), QString()), QString());
    EXPECT_EQ(m_boxes.count(), 0);
}

TEST_F(IniFiles, WritesCreateFileAndSectionAndReplaceTheKey)
{
    // Preference.ini does not exist yet; the first PutString creates the file and the section.
    const clsIniFile ini = opened(QStringLiteral("Preference.ini"), QStringLiteral("frmPriceFeed"));
    EXPECT_NE(ini.PutString(QStringLiteral("Top"), QStringLiteral("100")), 0);
    EXPECT_NE(ini.PutString(QStringLiteral("Top"), QStringLiteral("250")), 0);
    EXPECT_NE(ini.PutString(QStringLiteral("Left"), QStringLiteral("30")), 0);
    EXPECT_EQ(ini.GetString(QStringLiteral("Top"), QString()), QStringLiteral("250"));
    EXPECT_EQ(ini.GetString(QStringLiteral("Left"), QString()), QStringLiteral("30"));
    QFile file(path(QStringLiteral("Preference.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Writing Top twice replaces the value in place, so the file holds a single "Top=" line.
    EXPECT_EQ(file.readAll().count("Top="), 1);

    // A missing folder is not created: the write returns 0 and shows no box.
    const clsIniFile noFolder = opened(QStringLiteral("no/such/folder.ini"), QStringLiteral("S"));
    EXPECT_EQ(noFolder.PutString(QStringLiteral("K"), QStringLiteral("V")), 0);
    EXPECT_EQ(m_boxes.count(), 0);
}

TEST_F(IniFiles, DoubleByteValuesRoundTripInTheCodePage)
{
    CodePageScope gbk(QStringLiteral("S"));
    const clsIniFile ini = opened(QStringLiteral("RateMonitor.ini"), QStringLiteral("EURUSD"));
    // PutString stores the text in the current code page, and GetString decodes it back to the
    // same characters.
    ASSERT_NE(ini.PutString(QStringLiteral("Name"), QStringLiteral("欧元美元")), 0);
    EXPECT_EQ(ini.GetString(QStringLiteral("Name"), QString()), QStringLiteral("欧元美元"));
}

TEST_F(IniFiles, SectionMustBeSetBeforeAnyReadOrWrite)
{
    write(QStringLiteral("login.txt"), "[General]\r\nKey=value\r\n");
    clsIniFile ini; // points at the program's own .ini with "General" not set
    // With no section set, the read returns empty text rather than the default "d" and shows the
    // first box.
    EXPECT_EQ(ini.GetString(QStringLiteral("Key"), QStringLiteral("d")), QString());
    ini.setFullPath(path(QStringLiteral("login.txt")));
    // A section made only of blanks counts as unset, so the write returns 0 and shows the second
    // box.
    ini.setSectionName(QStringLiteral("   "));
    EXPECT_EQ(ini.PutString(QStringLiteral("Key"), QStringLiteral("x")), 0);
    EXPECT_EQ(m_boxes.texts(), QStringList(2, QStringLiteral("[Section] and FileName Not Registered in Private.Ini!")));
    EXPECT_EQ(m_boxes.titles(), QStringList(2, QStringLiteral("IniFile Logic Error")));

    // Section first, path afterwards: the section stays set.
    clsIniFile later;
    // Setting the section before the path keeps it, because setFullPath leaves the section alone,
    // and the read then succeeds with no further box.
    later.setSectionName(QStringLiteral("General"));
    later.setFullPath(path(QStringLiteral("login.txt")));
    EXPECT_EQ(later.GetString(QStringLiteral("Key"), QString()), QStringLiteral("value"));
    EXPECT_EQ(m_boxes.count(), 2);
}

// ExtractName choices as the cases show: 0 gives the name with its extension, 1 the part before
// the first dot, 2 the part after it (or the whole name when there is no dot), and 3 the whole
// name. Backslashes and a drive colon count as separators, and a path ending in a separator has an
// empty name.
TEST(ClsIniFileParts, PathIsSplitIntoFolderNameAndExtension)
{
    clsIniFile ini;
    // The path is split at its last separator and the name at its first dot, which gives the name
    // "Rate" and the extension "Monitor.ini".
    ini.setFullPath(QStringLiteral("/opt/velmora/Rate.Monitor.ini"));
    EXPECT_EQ(ini.PrivPath(), QStringLiteral("/opt/velmora/Rate.Monitor.ini"));
    EXPECT_EQ(ini.FilePath(), QStringLiteral("/opt/velmora"));
    EXPECT_EQ(ini.FileName(), QStringLiteral("Rate"));
    EXPECT_EQ(ini.FileExt(), QStringLiteral("Monitor.ini"));
    EXPECT_EQ(ini.ExtractName(QString(), 3), QStringLiteral("Rate.Monitor.ini")); // empty: FullPath

    const struct
    {
        const char *path;
        int choice;
        const char *name;
    } names[] = {
        {"C:\\Prog\\login.txt", 1, "login"},
        {"C:\\Prog\\login.txt", 2, "txt"},
        {"D:file.ini", 0, "file.ini"},
        {"noext", 2, "noext"},
        {"/srv/data/", 0, ""},
    };
    // On failure, each row prints its path and choice so the failing case can be told apart.
    for (const auto &c : names)
        EXPECT_EQ(ini.ExtractName(QLatin1String(c.path), c.choice), QLatin1String(c.name)) << c.path << c.choice;

    // ExtractPath accepts backslashes, drops doubled separators before the name, keeps "/" for a
    // file at the root, and returns the current directory when there is no folder part.
    EXPECT_EQ(ini.ExtractPath(QStringLiteral("C:\\Prog\\login.txt")), QStringLiteral("C:\\Prog"));
    EXPECT_EQ(ini.ExtractPath(QStringLiteral("/srv/data//x.ini")), QStringLiteral("/srv/data"));
    EXPECT_EQ(ini.ExtractPath(QStringLiteral("/x.ini")), QStringLiteral("/"));
    EXPECT_EQ(ini.ExtractPath(QStringLiteral("x.ini")), QDir::currentPath());
}

TEST_F(IniFiles, NumbersAndFlagsRoundTrip)
{
    const clsIniFile ini = opened(QStringLiteral("Preference.ini"), QStringLiteral("frmRateMonList"));
    // PutInt returns nonzero on success, and a negative number comes back unchanged.
    EXPECT_NE(ini.PutInt(QStringLiteral("Top"), -120), 0);
    EXPECT_EQ(ini.GetInt(QStringLiteral("Top"), 0), -120);
    EXPECT_EQ(ini.GetInt(QStringLiteral("Missing"), 200), 200);
    // A flag of -1 is written as the text True, which GetTF reads as true whatever the default.
    EXPECT_TRUE(ini.PutTF(QStringLiteral("OnScreen"), -1));
    EXPECT_EQ(ini.GetString(QStringLiteral("OnScreen"), QString()), QStringLiteral("True"));
    EXPECT_TRUE(ini.GetTF(QStringLiteral("OnScreen"), 0));
    EXPECT_TRUE(ini.PutTF(QStringLiteral("OnScreen"), 0));
    EXPECT_FALSE(ini.GetTF(QStringLiteral("OnScreen"), 1));
    EXPECT_TRUE(ini.GetTF(QStringLiteral("Missing"), 1));
    EXPECT_FALSE(ini.GetTF(QStringLiteral("Missing"), 0));

    // Surrounding blanks are ignored, as " On " shows; each of these texts reads as true even with
    // a default of 0.
    for (const char *yes : {"yes", " On ", "t", "-1", "1"}) {
        ini.PutString(QStringLiteral("Flag"), QLatin1String(yes));
        EXPECT_TRUE(ini.GetTF(QStringLiteral("Flag"), 0)) << yes;
    }
    // Any other text present in the file reads as false despite the default of 1, including an
    // empty value and "truth", which only begins like a true word.
    for (const char *no : {"no", "2", "", "truth"}) {
        ini.PutString(QStringLiteral("Flag"), QLatin1String(no));
        EXPECT_FALSE(ini.GetTF(QStringLiteral("Flag"), 1)) << no;
    }

    ini.PutString(QStringLiteral("Big"), QStringLiteral("40000"));
    // 40000 is outside the range GetInt accepts, so the call throws RuntimeError instead of
    // returning a wrapped number, and shows no box.
    EXPECT_THROW(ini.GetInt(QStringLiteral("Big"), 0), RuntimeError);
    EXPECT_EQ(m_boxes.count(), 0);
}

TEST_F(IniFiles, ListsSectionsAndEntries)
{
    write(QStringLiteral("RateMonitor.ini"),
        "; pages\r\n[EURUSD] ; euro\r\nVirtualPage=.P1\r\nTop=200\r\n[usdjpy]\r\n;[Hidden]\r\n[Empty]\r\n");
    // The section is named in lower case, yet it finds "[EURUSD]": the lookup ignores case.
    const clsIniFile ini = opened(QStringLiteral("RateMonitor.ini"), QStringLiteral("eurusd"));
    const QChar nul(u'\0');
    // GetSectEntries returns each "key=value" line followed by a NUL.
    EXPECT_EQ(ini.GetSectEntries(), QStringLiteral("VirtualPage=.P1") + nul + QStringLiteral("Top=200") + nul);
    QList<std::pair<QString, QString>> entries;
    // GetSectEntriesEx fills the list with key/value pairs and returns how many it found.
    EXPECT_EQ(ini.GetSectEntriesEx(entries), 2);
    EXPECT_EQ(entries.at(1), std::make_pair(QStringLiteral("Top"), QStringLiteral("200")));

    // GetSections puts a NUL after each name and one more NUL to end the list; the commented-out
    // "[Hidden]" is not listed.
    EXPECT_EQ(ini.GetSections(),
        QStringLiteral("EURUSD") + nul + QStringLiteral("usdjpy") + nul + QStringLiteral("Empty") + nul + nul);
    QStringList sections;
    EXPECT_EQ(ini.GetSectionsEx(sections), 3);
    // SectExist also ignores case.
    EXPECT_TRUE(ini.SectExist(QStringLiteral("USDJPY")));
    EXPECT_FALSE(ini.SectExist(QStringLiteral("Hidden")));

    write(QStringLiteral("blank.ini"), "; nothing\r\n");
    // A file without sections yields just the two closing NULs.
    EXPECT_EQ(opened(QStringLiteral("blank.ini"), QStringLiteral("S")).GetSections(), QString(2, nul));
    // A missing file throws here, unlike GetString, which returns the default.
    EXPECT_THROW(opened(QStringLiteral("absent.ini"), QStringLiteral("S")).GetSections(), RuntimeError);
}

TEST_F(IniFiles, DeletesEntriesAndSections)
{
    write(QStringLiteral("p.ini"), "[0]\r\nX=1\r\n[frmViewTraders]\r\nTop=1\r\nLeft=2\r\nWidth=3\r\n");
    clsIniFile ini = opened(QStringLiteral("p.ini"), QStringLiteral("frmViewTraders"));
    // DeleteStrEntry keeps the key but empties its value, so the read gets empty text and not the
    // default.
    ini.DeleteStrEntry(QStringLiteral("Top"));
    EXPECT_EQ(ini.GetString(QStringLiteral("Top"), QStringLiteral("d")), QString()); // present, empty
    // In this file DeleteNumEntry removes the key altogether, so the default comes back.
    ini.DeleteNumEntry(QStringLiteral("Left"));
    EXPECT_EQ(ini.GetString(QStringLiteral("Left"), QStringLiteral("d")), QStringLiteral("d"));
    ini.FlushCache();
    EXPECT_FALSE(ini.SectExist(QStringLiteral("0")));

    // DeleteSection clears the object's section name but leaves the section in the file, as the
    // next check shows.
    ini.DeleteSection();
    EXPECT_EQ(ini.SectionName(), QString());
    EXPECT_TRUE(ini.SectExist(QStringLiteral("frmViewTraders")));
    EXPECT_EQ(ini.GetString(QStringLiteral("Width"), QStringLiteral("d")), QString()); // no section set now
    // The read without a section accounts for the only box so far.
    EXPECT_EQ(m_boxes.count(), 1);

    // IniRead and IniWrite name their own section and file.
    EXPECT_NE(ini.IniWrite(QStringLiteral("frmViewTraders"), QStringLiteral("Width"), QStringLiteral("7"),
                  path(QStringLiteral("p.ini"))),
        0);
    EXPECT_EQ(ini.IniRead(QStringLiteral("frmViewTraders"), QStringLiteral("Width"), 0, QString(), true,
                  path(QStringLiteral("p.ini"))),
        QStringLiteral("7"));
    // A missing key in IniRead returns the default that was passed, "d".
    EXPECT_EQ(ini.IniRead(QStringLiteral("frmViewTraders"), QStringLiteral("Height"), 0, QStringLiteral("d"), false,
                  path(QStringLiteral("p.ini"))),
        QStringLiteral("d"));
    // Neither IniWrite nor IniRead shows a box, even though the object has no section now.
    EXPECT_EQ(m_boxes.count(), 1);
}

TEST_F(IniFiles, FilesAreFoundWithOrWithoutTheirExtension)
{
    write(QStringLiteral("login.txt"), "");
    // Exists also accepts a path given without its extension when a file of that name with some
    // extension is there; a different extension or a different name is not found.
    EXPECT_TRUE(clsIniFile::Exists(path(QStringLiteral("login.txt"))));
    EXPECT_TRUE(clsIniFile::Exists(path(QStringLiteral("login"))));
    EXPECT_FALSE(clsIniFile::Exists(path(QStringLiteral("login.ini"))));
    EXPECT_FALSE(clsIniFile::Exists(path(QStringLiteral("logon"))));
}

TEST_F(IniFiles, TheSharedWinIniIsUsedOnlyWhileAsked)
{
    QStandardPaths::setTestModeEnabled(true); // the user's real configuration stays untouched
    // Removing the shared profile first means the test starts without it; creating its folder lets
    // the first write succeed.
    QFile::remove(PrivateProfile::systemProfilePath());
    QDir().mkpath(QFileInfo(PrivateProfile::systemProfilePath()).path());

    clsIniFile ini = opened(QStringLiteral("own.ini"), QStringLiteral("Shared"));
    // While UseWinINI is on, FullPath and FileName report the shared profile, but PrivPath keeps
    // the object's own path.
    ini.setUseWinINI(true);
    EXPECT_TRUE(ini.UseWinINI());
    EXPECT_EQ(ini.FullPath(), PrivateProfile::systemProfilePath());
    EXPECT_EQ(ini.FileName(), QStringLiteral("WIN"));
    EXPECT_EQ(ini.PrivPath(), path(QStringLiteral("own.ini")));
    EXPECT_NE(ini.PutString(QStringLiteral("Key"), QStringLiteral("v")), 0);
    ini.DeleteNumEntry(QStringLiteral("Key")); // writes 0 rather than removing it
    EXPECT_EQ(ini.GetString(QStringLiteral("Key"), QString()), QStringLiteral("0"));

    // Turning it off goes back to the own file. The key is absent there and own.ini was never
    // created, which proves every write above went to the shared profile.
    ini.setUseWinINI(false);
    EXPECT_EQ(ini.FullPath(), path(QStringLiteral("own.ini")));
    EXPECT_EQ(ini.GetString(QStringLiteral("Key"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("own.ini"))));

    // Removes the shared profile and leaves test mode, so other tests see the normal paths.
    QFile::remove(PrivateProfile::systemProfilePath());
    QStandardPaths::setTestModeEnabled(false);
}
