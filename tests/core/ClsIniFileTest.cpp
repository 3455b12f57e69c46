#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/CoreTestSupport.h"
#include "core/clsIniFile.h"
#include "support/MsgBoxRecorder.h"

namespace {

class IniFiles : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_folder.filePath(name); }

    void write(const QString &name, const QByteArray &content) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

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
    write(QStringLiteral("login.txt"),
        "[ConnectSite]\r\nLast=\r\n[ClientLogon]\r\nLogon=" + QByteArray(300, 'v') + "\r\n");
    const clsIniFile site = opened(QStringLiteral("login.txt"), QStringLiteral("ConnectSite"));
    EXPECT_EQ(site.GetString(QStringLiteral("Last"), QStringLiteral("P")), QString());
    EXPECT_EQ(site.GetString(QStringLiteral("Missing"), QStringLiteral("P")), QStringLiteral("P"));
    const clsIniFile logon = opened(QStringLiteral("login.txt"), QStringLiteral("ClientLogon"));
    EXPECT_EQ(logon.GetString(QStringLiteral("Logon"), QString()), QString(254, QLatin1Char('v')));
    const clsIniFile nowhere = opened(QStringLiteral("absent.ini"), QStringLiteral("Any"));
    EXPECT_EQ(nowhere.GetString(QStringLiteral("Key"), QStringLiteral("56789")), QStringLiteral("56789"));
    EXPECT_EQ(nowhere.GetString(QStringLiteral("Key"), QString()), QString());
    EXPECT_EQ(m_boxes.count(), 0);
}

TEST_F(IniFiles, WritesCreateFileAndSectionAndReplaceTheKey)
{
    const clsIniFile ini = opened(QStringLiteral("Preference.ini"), QStringLiteral("frmPriceFeed"));
    EXPECT_NE(ini.PutString(QStringLiteral("Top"), QStringLiteral("100")), 0);
    EXPECT_NE(ini.PutString(QStringLiteral("Top"), QStringLiteral("250")), 0);
    EXPECT_NE(ini.PutString(QStringLiteral("Left"), QStringLiteral("30")), 0);
    EXPECT_EQ(ini.GetString(QStringLiteral("Top"), QString()), QStringLiteral("250"));
    EXPECT_EQ(ini.GetString(QStringLiteral("Left"), QString()), QStringLiteral("30"));
    QFile file(path(QStringLiteral("Preference.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().count("Top="), 1);

    const clsIniFile noFolder = opened(QStringLiteral("no/such/folder.ini"), QStringLiteral("S"));
    EXPECT_EQ(noFolder.PutString(QStringLiteral("K"), QStringLiteral("V")), 0);
    EXPECT_EQ(m_boxes.count(), 0);
}

TEST_F(IniFiles, DoubleByteValuesRoundTripInTheCodePage)
{
    CodePageScope gbk(QStringLiteral("S"));
    const clsIniFile ini = opened(QStringLiteral("RateMonitor.ini"), QStringLiteral("EURUSD"));
    ASSERT_NE(ini.PutString(QStringLiteral("Name"), QStringLiteral("欧元美元")), 0);
    EXPECT_EQ(ini.GetString(QStringLiteral("Name"), QString()), QStringLiteral("欧元美元"));
}

TEST_F(IniFiles, SectionMustBeSetBeforeAnyReadOrWrite)
{
    write(QStringLiteral("login.txt"), "[General]\r\nKey=value\r\n");
    clsIniFile ini; // points at the program's own .ini with "General" not set
    EXPECT_EQ(ini.GetString(QStringLiteral("Key"), QStringLiteral("d")), QString());
    ini.setFullPath(path(QStringLiteral("login.txt")));
    ini.setSectionName(QStringLiteral("   "));
    EXPECT_EQ(ini.PutString(QStringLiteral("Key"), QStringLiteral("x")), 0);
    EXPECT_EQ(m_boxes.texts(), QStringList(2, QStringLiteral("[Section] and FileName Not Registered in Private.Ini!")));
    EXPECT_EQ(m_boxes.titles(), QStringList(2, QStringLiteral("IniFile Logic Error")));

    // Section first, path afterwards: the section stays set.
    clsIniFile later;
    later.setSectionName(QStringLiteral("General"));
    later.setFullPath(path(QStringLiteral("login.txt")));
    EXPECT_EQ(later.GetString(QStringLiteral("Key"), QString()), QStringLiteral("value"));
    EXPECT_EQ(m_boxes.count(), 2);
}
