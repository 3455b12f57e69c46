/*
 * Tests the logon path: the command-line switch that allows start-up, reading login.txt into the
 * connection globals and the dialog, and what OK, Enter, Escape and the logon timer then do. Most
 * tests use the MainWindowTest fixture's folder, boxes and socket members and its startUp() and
 * logOn() helpers. Each test writes login.txt, drives the dialog, and checks four things: the
 * globals, the file on disk, the message boxes shown and the fake socket's recorded calls. Menu
 * state is checked after refusals, because a refused OK must leave the login menu usable.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringEncoder>
#include <QTest>

#include "MainWindowFixture.h"
#include "app/CAction.h"
#include "connection/LaunchRule.h"
#include "connection/LoginSettings.h"
#include "connection/frmLogin.h"
#include "platform/PrivateProfile.h"
#include "connection/frmMain.h"
#include "core/Global.h"
#include "platform/AnsiCodec.h"
#include "platform/MenuRegistry.h"
#include "platform/PrivateProfile.h"
#include "platform/Timer.h"
#include "support/FakeWinsock.h"

namespace {

QString iniValue(const ProgramFolderCopy &folder, const char *section, const char *key)
{
    return PrivateProfile::getString(
        folder.path(QStringLiteral("login.txt")), QLatin1String(section), QLatin1String(key), QStringLiteral("<none>"));
}

} // namespace

TEST(LaunchRule, OnlyTheSwitchAloneStartsTheProgram)
{
    // Each case lists the arguments after the program name and whether they allow start-up; only
    // an exact, lone, case-sensitive "-QZ" does.
    const struct
    {
        QList<QByteArray> arguments;
        bool starts;
    } cases[] = {
        {{"-QZ"}, true},
        {{}, false},
        {{"-qz"}, false},
        {{"-Qz"}, false},
        {{"-QZ", ""}, false},
        {{"-QZ "}, false},
        {{" -QZ"}, false},
        {{"-QZ", "-platform"}, false},
        {{"-QZX"}, false},
        {{"-Q", "Z"}, false},
    };
    for (const auto &c : cases) {
        // Arguments are joined with "|" so a failing case is readable, e.g. "[-QZ|]" for the case
        // with an empty second argument.
        SCOPED_TRACE(QByteArray("[" + c.arguments.join("|") + "]").constData());
        EXPECT_EQ(LaunchRule::isMet(c.arguments), c.starts);
    }
    // The argc/argv overload counts the program name. With argc 2 it sees "-QZ"; with argc 1 it
    // sees only the program name, the empty case above.
    const char *argv[] = {"velmora", "-QZ"};
    EXPECT_TRUE(LaunchRule::isMet(2, argv));
    EXPECT_FALSE(LaunchRule::isMet(1, argv));
}

TEST_F(MainWindowTest, StartUpReadsTheSiteTheFirstConnectionValuesAndTheLastUser)
{
    // Host, port and proxy here sit in [ConnectionSettings], not a site-named section, and
    // start-up is expected to copy them into the globals.
    folder.write(QStringLiteral("login.txt"),
        "[ConnectSite]\r\nLast=P\r\n[ConnectionSettings]\r\nHost=prod.example\r\nPort=1234\r\nConnectThruProxy=1\r\n"
        "ProxyConnectionName=PX\r\n[ClientLogon]\r\nLogon=alice\r\n[System]\r\nAnsiCodePage=GBK\r\n");
    startUp();
    EXPECT_EQ(AnsiCodec::codePage(), QByteArray("GBK")) << "the code page named in login.txt wins";
    EXPECT_EQ(g_ConnectSite, QStringLiteral("P"));
    EXPECT_EQ(g_Host, QStringLiteral("prod.example"));
    EXPECT_EQ(g_Port, 1234);
    EXPECT_EQ(g_ConnectThruProxy, 1);
    EXPECT_EQ(g_ProxyConnectionName, QStringLiteral("PX"));
    EXPECT_EQ(login().txtUserName->text(), QStringLiteral("alice"));
    // Last=P ticks the production option, and English stays ticked even though the code page is
    // GBK.
    EXPECT_TRUE(login().opProduct->isChecked());
    EXPECT_TRUE(login().optEng->isChecked());
}

TEST_F(MainWindowTest, WithoutLoginFileStartUpWarnsUsesDefaultsAndOkCreatesTheFile)
{
    // With the file gone, start-up must show exactly one box and fall back to site P, port 56790
    // and an empty host.
    folder.remove(QStringLiteral("login.txt"));
    main->MDIForm_Load();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last(), QStringLiteral("Login File is Missing, please contract IT support."));
    EXPECT_EQ(g_ConnectSite, QStringLiteral("P"));
    EXPECT_EQ(g_Port, 56790);
    EXPECT_TRUE(g_Host.isEmpty()) << "no address is built in";
    EXPECT_TRUE(login().txtUserName->text().isEmpty());

    // Production has no host until login.txt names one: OK says so at once and connects nothing.
    boxes.clear();
    logOn(QStringLiteral("bob"), QStringLiteral("pw"));
    EXPECT_EQ(boxes.texts(),
        QStringList {"No server is set for this site: enter its address as Host= in section "
                     "[ProductionConnectionSettings] of login.txt beside the program."});
    EXPECT_EQ(socket->connectCount(), 0);
    // The logon timer is armed only when a connect is made, so it stays off after this refusal.
    EXPECT_FALSE(login().TmrLogin->isEnabled());
    EXPECT_TRUE(login().Visible());
    EXPECT_TRUE(main->menus->Enabled(QStringLiteral("mnuLogin")));
    EXPECT_TRUE(main->menus->Checked(QStringLiteral("mnuLogin"))) << "ticked while the dialog is up";
    EXPECT_FALSE(main->menus->Enabled(QStringLiteral("mnuDisconnect")));

    boxes.clear();
    // The host is written straight into the file, and the next OK must pick it up, since no box
    // follows.
    ASSERT_TRUE(PrivateProfile::putString(folder.path(QStringLiteral("login.txt")),
        QStringLiteral("ProductionConnectionSettings"), QStringLiteral("Host"), QStringLiteral("fx.broker.example")));
    // Blanks around the user name and password are trimmed in the globals and in the file, while
    // the text box keeps them.
    logOn(QStringLiteral("  bob  "), QStringLiteral(" pw "));
    EXPECT_EQ(boxes.count(), 0) << boxes.last().toStdString();
    EXPECT_EQ(iniValue(folder, "ConnectSite", "Last"), QStringLiteral("P"));
    EXPECT_EQ(iniValue(folder, "ClientLogon", "Logon"), QStringLiteral("bob"));
    // Production: the broker's port and proxy from the built-in defaults, the host a setting.
    EXPECT_EQ(g_Port, 56790);
    EXPECT_EQ(g_ConnectThruProxy, 1);
    // With no other production keys in the file, port, proxy flag and proxy name come from the
    // built-in production defaults.
    EXPECT_EQ(g_ProxyConnectionName, QStringLiteral("QRV_NAX"));
    EXPECT_EQ(g_ClientCode, QStringLiteral("bob"));
    EXPECT_EQ(g_Password, QStringLiteral("pw"));
    EXPECT_EQ(login().txtUserName->text(), QStringLiteral("  bob  ")) << "the box keeps the blanks";
    EXPECT_FALSE(folder.read(QStringLiteral("login.txt")).contains("pw")) << "the password is never written";
}

TEST_F(MainWindowTest, AChineseUserNameReadsBackAsTypedAndGoesOutInTheLanguagesCodePage)
{
    // The demo site with a host set lets OK connect without any box, so only the encoding is under
    // test.
    folder.write(QStringLiteral("login.txt"), "[ConnectSite]\r\nLast=D\r\n[DemoConnectionSettings]\r\nHost=h\r\n");
    startUp();
    const QString name = QStringLiteral("王小明");
    // Each language option is paired with the code page the user name is expected to be sent in.
    for (const auto &[option, codePage] : {std::pair {"optChi", "GBK"}, std::pair {"optTB", "Big5"}}) {
        SCOPED_TRACE(option);
        // Closing and clearing the fake socket makes each round's sent bytes start fresh.
        socket->Close();
        socket->clearSent();
        logOn(name, QStringLiteral("pw"), option);
        // simulateConnected makes the dialog send its logon. The name is expected at byte offset 4
        // in that code page, e.g. six bytes for these three characters in GBK or Big5.
        socket->simulateConnected();
        const QByteArray expected = QStringEncoder(codePage).encode(name);
        EXPECT_EQ(socket->sent().mid(4, expected.size()), expected) << "the logon's user name";

        // The next start, before any language is chosen, shows the name as typed.
        g_LanguageCode.clear();
        AnsiCodec::setLanguage(g_LanguageCode);
        CAction::Act_LoginIniLoad();
        EXPECT_EQ(g_ClientCode, name);
        EXPECT_EQ(AnsiCodec::codePage(), QByteArray("windows-1252")) << "the start-up code page stays";
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.last().toStdString();
}

TEST_F(MainWindowTest, AUserNameTheLanguagesCodePageCannotHoldIsRefusedBeforeAnythingIsWrittenOrSent)
{
    const QByteArray settings = "[ConnectSite]\r\nLast=D\r\n[DemoConnectionSettings]\r\nHost=h\r\n"
                                "[ClientLogon]\r\nLogon=alice\r\n";
    folder.write(QStringLiteral("login.txt"), settings);
    startUp();
    // No language option is passed, so the one selected after start-up is used, and it cannot hold
    // these characters.
    logOn(QStringLiteral("王小明"), QStringLiteral("pw"));

    EXPECT_EQ(boxes.texts(),
        QStringList {"The user name cannot be written in the language chosen. Please choose the language of the "
                     "user name."});
    // The file must be unchanged byte for byte, nothing may reach the socket, and g_ClientCode
    // keeps the name read at start-up.
    EXPECT_EQ(folder.read(QStringLiteral("login.txt")), settings);
    EXPECT_EQ(socket->connectCount(), 0);
    EXPECT_TRUE(socket->sent().isEmpty());
    EXPECT_FALSE(login().TmrLogin->isEnabled());
    EXPECT_TRUE(login().Visible());
    EXPECT_TRUE(main->menus->Enabled(QStringLiteral("mnuLogin")));
    EXPECT_TRUE(main->menus->Checked(QStringLiteral("mnuLogin")));
    EXPECT_FALSE(main->menus->Enabled(QStringLiteral("mnuDisconnect")));
    EXPECT_EQ(g_ClientCode, QStringLiteral("alice"));
}

TEST_F(MainWindowTest, OkTakesTheSiteFromTheSettingsAndConnects)
{
    // Each case gives the Last= line, the extra sections, the site expected back in the file, and
    // the host, port, proxy flag and proxy name expected after OK.
    const struct
    {
        const char *last;
        const char *extra;
        const char *written;
        const char *host;
        int port;
        qint16 proxy;
        const char *proxyName;
        bool byteOrderMark = false; // as an editor saving "UTF-8" puts before the first line
    } cases[] = {
        // Anything but exactly "P" is the demo site; an empty value does not fall back to "P".
        {"Last=p", "[DemoConnectionSettings]\r\nHost=h\r\n", "D", "h", 56789, 0, "QZ"},
        {"Last=", "[DemoConnectionSettings]\r\nHost=h\r\n", "D", "h", 56789, 0, "QZ"},
        {"Last=D", "[DemoConnectionSettings]\r\nHost=demo.local\r\nPort=7000\r\n", "D", "demo.local", 7000, 0, "QZ"},
        {"Last=P", "[ProductionConnectionSettings]\r\nHost=h\r\n", "P", "h", 56790, 1, "QRV_NAX"},
        {"Last=P",
            "[ProductionConnectionSettings]\r\nHost=fx.broker.example\r\nPort=443\r\nConnectThruProxy=0\r\n"
            "ProxyConnectionName=NAX2\r\n",
            "P", "fx.broker.example", 443, 0, "NAX2"},
        {"Last=D", "[DemoConnectionSettings]\r\nHost=demo.local\r\n", "D", "demo.local", 56789, 0, "QZ", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.last) + " " + c.extra);
        // The byte order mark case checks that [ConnectSite] is still found when the file's first
        // bytes are EF BB BF.
        folder.write(QStringLiteral("login.txt"),
            QByteArray(c.byteOrderMark ? "\xEF\xBB\xBF" : "") + "[ConnectSite]\r\n" + c.last + "\r\n" + c.extra);
        socket->Close();
        // Reloading the settings and the dialog each round, then ticking the option that matches
        // g_ConnectSite, repeats a start-up without rebuilding the window.
        CAction::Act_LoginIniLoad();
        login().load();
        login().opProduct->setChecked(g_ConnectSite == QLatin1String("P"));
        login().opDemo->setChecked(g_ConnectSite != QLatin1String("P"));
        logOn(QStringLiteral("u"), QStringLiteral("p"));

        EXPECT_EQ(iniValue(folder, "ConnectSite", "Last"), QLatin1String(c.written));
        EXPECT_EQ(g_Host, QLatin1String(c.host));
        EXPECT_EQ(g_Port, c.port);
        EXPECT_EQ(g_ConnectThruProxy, c.proxy);
        EXPECT_EQ(g_ProxyConnectionName, QLatin1String(c.proxyName));
        ASSERT_FALSE(socket->calls().isEmpty());
        // The last socket call must be the connect, e.g. "Connect demo.local:7000" for the third
        // case. Demo defaults are port 56789, no proxy, name QZ.
        EXPECT_EQ(socket->calls().last(), QStringLiteral("Connect %1:%2").arg(QLatin1String(c.host)).arg(c.port));
        EXPECT_TRUE(login().TmrLogin->isEnabled());
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.last().toStdString();
}

// A login.txt that is there but cannot be read is said so, once at start-up and at OK, in
// place of silent defaults and of the missing-host box; the defaults then stand, as for a
// missing file, and the file is never written over.
TEST_F(MainWindowTest, AnUnreadableLoginFileIsSaidSo)
{
    // One case puts a folder in the file's place; the other leaves the file but removes read
    // permission.
    const struct
    {
        const char *name;
        bool needsAnUnprivilegedUser;
    } cases[] = {{"a folder in its place", false}, {"no right to read it", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsAnUnprivilegedUser && ::geteuid() == 0)
            continue; // nothing stops root reading a file
        const QString path = folder.path(QStringLiteral("login.txt"));
        folder.remove(QStringLiteral("login.txt"));
        if (c.needsAnUnprivilegedUser) {
            folder.write(QStringLiteral("login.txt"), "[ConnectSite]\r\nLast=D\r\n");
            // Write-only permission leaves the file present but unreadable to an unprivileged
            // user.
            QFile::setPermissions(path, QFileDevice::WriteOwner);
        } else {
            // A directory at the path exists but cannot be read as a file.
            ASSERT_TRUE(QDir().mkdir(path));
        }
        boxes.clear();
        CAction::Act_LoginIniLoad();
        // Exactly one box is expected, whose text names the path with native separators.
        EXPECT_EQ(boxes.texts(), QStringList {LoginSettings::unreadableText()});
        EXPECT_TRUE(LoginSettings::unreadableText().contains(QDir::toNativeSeparators(path)));
        EXPECT_EQ(g_ConnectSite, QStringLiteral("P"));
        EXPECT_EQ(g_Port, 56790);

        boxes.clear();
        login().load();
        // OK rereads the file, so the same box appears again in place of the missing-host box, and
        // nothing is connected.
        logOn(QStringLiteral("bob"), QStringLiteral("pw"));
        EXPECT_EQ(boxes.texts(), QStringList {LoginSettings::unreadableText()});
        EXPECT_EQ(socket->connectCount(), 0);
        EXPECT_TRUE(main->menus->Enabled(QStringLiteral("mnuLogin")));
        if (c.needsAnUnprivilegedUser) {
            // Read permission is restored before reading back, both to prove the content was not
            // rewritten and so the folder can be cleaned up.
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            EXPECT_EQ(folder.read(QStringLiteral("login.txt")), "[ConnectSite]\r\nLast=D\r\n");
        } else {
            EXPECT_TRUE(QFileInfo(path).isDir());
            ASSERT_TRUE(QDir().rmdir(path));
        }
    }
}

TEST_F(MainWindowTest, PortThatIsNotANumberStopsStartUpReadAndOk)
{
    folder.write(QStringLiteral("login.txt"),
        "[ConnectSite]\r\nLast=D\r\n[DemoConnectionSettings]\r\nPort=abc\r\n[ClientLogon]\r\nLogon=carol\r\n");
    // Port=abc makes Act_LoginIniLoad stop with an error box naming its class and sub. Reading
    // stops there, so Logon=carol in [ClientLogon] is never loaded.
    main->MDIForm_Load();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().startsWith(QStringLiteral("Error Detected: Class = CAction, Sub = Act_LoginIniLoad()  ")));
    EXPECT_TRUE(login().txtUserName->text().isEmpty()) << "the keys after the bad one stay unread";

    boxes.clear();
    const QByteArray before = folder.read(QStringLiteral("login.txt"));
    // OK rereads the same bad port and fails with its own error box, connecting nothing and
    // leaving the file as it was.
    logOn(QStringLiteral("carol"), QStringLiteral("pw"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().startsWith(QStringLiteral("Error Detected: Form = frmLogin, Sub = cmdOK_Click()  ")));
    EXPECT_EQ(socket->connectCount(), 0);
    EXPECT_EQ(folder.read(QStringLiteral("login.txt")), before);
    EXPECT_TRUE(login().Visible());
    // After this error the login menu item is left disabled and disconnect enabled.
    EXPECT_FALSE(main->menus->Enabled(QStringLiteral("mnuLogin")));
    EXPECT_TRUE(main->menus->Enabled(QStringLiteral("mnuDisconnect")));
}

TEST_F(MainWindowTest, EnterRunsOkOnceAndEscapeCancels)
{
    startUp();
    login().txtUserName->setText(QStringLiteral("dave"));
    // Return in the password box runs OK once: one connect, and the dialog is hidden.
    QTest::keyClick(login().txtPassword, Qt::Key_Return);
    EXPECT_EQ(socket->connectCount(), 1);
    EXPECT_FALSE(login().Visible());

    socket->Close();
    // mnuLogin is enabled by hand before each click so the menu reopens the dialog after a
    // connect.
    main->menus->setEnabled(QStringLiteral("mnuLogin"), true);
    main->menus->click(QStringLiteral("mnuLogin"));
    // Enter on the keypad counts as OK too, giving a second connect.
    QTest::keyClick(login().cmdOK, Qt::Key_Enter);
    EXPECT_EQ(socket->connectCount(), 2);

    main->menus->setEnabled(QStringLiteral("mnuLogin"), true);
    main->menus->click(QStringLiteral("mnuLogin"));
    EXPECT_TRUE(main->menus->Checked(QStringLiteral("mnuLogin")));
    // Escape hides the dialog, unticks the menu and leaves the timer off without connecting.
    QTest::keyClick(login().txtUserName, Qt::Key_Escape);
    EXPECT_FALSE(login().Visible());
    EXPECT_FALSE(main->menus->Checked(QStringLiteral("mnuLogin")));
    EXPECT_FALSE(login().TmrLogin->isEnabled());
    EXPECT_EQ(socket->connectCount(), 2);
    EXPECT_EQ(boxes.count(), 0) << boxes.last().toStdString();
}

TEST_F(MainWindowTest, LogonTimeOutWarnsAndClosesOnlyWhileNotLoggedOn)
{
    startUp();
    logOn(QStringLiteral("erin"), QStringLiteral("pw"));
    ASSERT_TRUE(login().TmrLogin->isEnabled());
    // The logon timeout is 30000 ms, i.e. 30 seconds after OK.
    EXPECT_EQ(login().TmrLogin->interval(), 30000);

    // fire() runs the timeout handler at once instead of waiting the interval.
    login().TmrLogin->fire();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last(), QStringLiteral("Server cannot be connected right now, please try again later."));
    EXPECT_EQ(boxes.titles().last(), QStringLiteral("Velmora"));
    EXPECT_EQ(socket->calls().last(), QStringLiteral("Close"));
    EXPECT_FALSE(login().TmrLogin->isEnabled());

    boxes.clear();
    // With g_LoggedOn set, a firing only disables the timer: no box and no close.
    g_LoggedOn = true;
    login().TmrLogin->setEnabled(true);
    const int closes = socket->closeCount();
    login().TmrLogin->fire();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(socket->closeCount(), closes);
    EXPECT_FALSE(login().TmrLogin->isEnabled());
}

TEST(LoginSettings, NumbersReadAsWholeNumbersOrFail)
{
    // toLong trims blanks and rounds halves to even (2.5 to 2, 3.5 to 4). It throws on text, on
    // empty input and on 3000000000, which is past the 32-bit signed limit. toInteger also throws
    // on 40000, which is past 32767.
    EXPECT_EQ(LoginSettings::toLong(QStringLiteral(" 56789 ")), 56789);
    EXPECT_EQ(LoginSettings::toLong(QStringLiteral("2.5")), 2);
    EXPECT_EQ(LoginSettings::toLong(QStringLiteral("3.5")), 4);
    EXPECT_THROW(LoginSettings::toLong(QStringLiteral("abc")), RuntimeError);
    EXPECT_THROW(LoginSettings::toLong(QString()), RuntimeError);
    EXPECT_THROW(LoginSettings::toLong(QStringLiteral("3000000000")), RuntimeError);
    EXPECT_EQ(LoginSettings::toInteger(QStringLiteral("2")), 2);
    EXPECT_THROW(LoginSettings::toInteger(QStringLiteral("40000")), RuntimeError);
}
