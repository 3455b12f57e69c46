// The Link Configuration dialog: what it shows, what OK keeps and writes, and a bad port.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "connection/frmConfig.h"
#include "core/Global.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/PrivateProfile.h"
#include "platform/ProgramFolder.h"
#include "support/MsgBoxRecorder.h"
#include "support/StoreReset.h"

namespace {

// The login file as each test starts it. The proxy flag is 0 here while the global is set to 1, so
// the dialog's tick comes from the globals. The [ClientLogon] section is there to show that
// writing keeps the other sections.
const QByteArray kLogin = "[ConnectSite]\r\nLast=P\r\n[ConnectionSettings]\r\nHost=10.0.0.1\r\nPort=56790\r\n"
                          "ConnectThruProxy=0\r\nProxyConnectionName=QZ\r\n[ClientLogon]\r\nLogon=demo\r\n";

class LinkConfigurationTest : public ::testing::Test
{
protected:
    // The program folder is pointed at a temporary folder that holds the login file. The
    // destructor restores the previous override.
    LinkConfigurationTest()
        : m_previousFolder(ProgramFolder::override())
    {
        resetStoreForTests();
        ProgramFolder::setOverride(m_folder.path());
        QFile file(loginPath());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kLogin);
        g_Host = QStringLiteral("10.0.0.1");
        g_Port = 56790;
        g_ConnectThruProxy = 1;
        g_ProxyConnectionName = QStringLiteral("QZ");
    }

    ~LinkConfigurationTest() override
    {
        resetStoreForTests();
        ProgramFolder::setOverride(m_previousFolder);
    }

    QString loginPath() const { return ProgramFolder::file(QStringLiteral("login.txt")); }

    QByteArray loginFile() const
    {
        QFile file(loginPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Reads one ConnectionSettings key from the login file, giving "?" when the key is absent.
    QString setting(const QString &key) const
    {
        return PrivateProfile::getString(loginPath(), QStringLiteral("ConnectionSettings"), key, QStringLiteral("?"));
    }

    frmConfig &open()
    {
        frmConfig &dialog = m_forms.registry().show<frmConfig>();
        // Active, so that where the focus goes can be seen.
        QApplication::setActiveWindow(dialog.window());
        return dialog;
    }

    // Clears the box and types key by key, so it handles the input as it would keyboard input.
    static void type(QLineEdit &box, const QString &text)
    {
        box.clear();
        QTest::keyClicks(&box, text);
    }

    QTemporaryDir m_folder;
    QString m_previousFolder;
    MsgBoxRecorder m_boxes;
    ScopedForms m_forms;
};

TEST_F(LinkConfigurationTest, ShowsTheConnectionValuesInUse)
{
    const frmConfig &dialog = open();
    EXPECT_EQ(dialog.Caption(), QStringLiteral("Link Configuration"));
    EXPECT_EQ(dialog.txtHostName->text(), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(dialog.txtSocketPort->text(), QStringLiteral("56790"));
    EXPECT_EQ(dialog.txtProxy->text(), QStringLiteral("QZ"));
    EXPECT_TRUE(dialog.chkProxy->isChecked());
    EXPECT_EQ(m_boxes.count(), 0);
}

TEST_F(LinkConfigurationTest, AProxyFlagThatIsNoTickShowsTheErrorBox)
{
    // A flag of 5 cannot be shown by the check box, so Form_Load reports it in the error box.
    g_ConnectThruProxy = 5;
    open();
    ASSERT_EQ(m_boxes.count(), 1);
    EXPECT_TRUE(m_boxes.last().startsWith(QStringLiteral("Error Detected: Form = frmConfig, Sub = Form_Load()  ")));
}

TEST_F(LinkConfigurationTest, OkKeepsAndWritesTheProductionValues)
{
    frmConfig &dialog = open();
    type(*dialog.txtHostName, QStringLiteral(" prod.example "));
    type(*dialog.txtSocketPort, QStringLiteral(" 56791 "));
    type(*dialog.txtProxy, QStringLiteral(" qrv_nax "));
    // The proxy box starts ticked, so this click clears it and ConnectThruProxy becomes 0.
    QTest::mouseClick(dialog.chkProxy, Qt::LeftButton);
    QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);

    EXPECT_EQ(g_Host, QStringLiteral(" prod.example ")); // as typed
    EXPECT_EQ(g_Port, 56791);
    EXPECT_EQ(g_ConnectThruProxy, 0);
    // The proxy name is kept trimmed and upper-cased. The file gets the trimmed host and port,
    // while the host global keeps the blanks.
    EXPECT_EQ(g_ProxyConnectionName, QStringLiteral("QRV_NAX"));
    EXPECT_EQ(setting(QStringLiteral("Host")), QStringLiteral("prod.example"));
    EXPECT_EQ(setting(QStringLiteral("Port")), QStringLiteral("56791"));
    EXPECT_EQ(setting(QStringLiteral("ConnectThruProxy")), QStringLiteral("0"));
    EXPECT_EQ(setting(QStringLiteral("ProxyConnectionName")), QStringLiteral("QRV_NAX"));
    EXPECT_TRUE(loginFile().contains("[ClientLogon]\r\nLogon=demo\r\n"));
    EXPECT_FALSE(dialog.Visible());
    EXPECT_TRUE(m_forms.registry().isLoaded<frmConfig>()); // hidden, not unloaded
    EXPECT_EQ(m_boxes.count(), 0);
}

TEST_F(LinkConfigurationTest, APortThatIsNoPortNumberIsRefusedAndNothingIsWritten)
{
    // The refused ports are non-numbers, empty, zero, negative, fractional, one above 65535, and a
    // value beyond 32 bits.
    for (const char *port : {"abc", "", "0", "-5", "56789.5", "65536", "99999999999"}) {
        SCOPED_TRACE(port);
        m_boxes.clear();
        g_Port = 56790;
        frmConfig &dialog = open();
        type(*dialog.txtSocketPort, QLatin1String(port));
        type(*dialog.txtProxy, QStringLiteral("qz2"));
        // Focus is moved away so the test can show that the refusal puts it back on the port box.
        dialog.txtProxy->setFocus();
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);

        // A refused port still sets g_Port to 0, while the file stays byte for byte as written.
        EXPECT_EQ(g_Port, 0);
        EXPECT_EQ(m_boxes.texts(), QStringList {QStringLiteral("Port number is invalid!")});
        EXPECT_EQ(m_boxes.titles(), QStringList {QStringLiteral("Velmora")});
        EXPECT_EQ(loginFile(), kLogin);
        EXPECT_TRUE(dialog.Visible());
        EXPECT_TRUE(dialog.txtSocketPort->hasFocus());
    }
    // The highest port passes.
    type(*m_forms.registry().get<frmConfig>().txtSocketPort, QStringLiteral("65535"));
    QTest::mouseClick(m_forms.registry().get<frmConfig>().cmdOK, Qt::LeftButton);
    EXPECT_EQ(g_Port, 65535);
}

TEST_F(LinkConfigurationTest, CancelHidesAndChangesNothing)
{
    frmConfig &dialog = open();
    type(*dialog.txtHostName, QStringLiteral("elsewhere"));
    QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(dialog.Visible());
    EXPECT_EQ(g_Host, QStringLiteral("10.0.0.1"));
    EXPECT_EQ(loginFile(), kLogin);
}

} // namespace
