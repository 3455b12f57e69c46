#include "connection/ConnectionActions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>

#include "blotters/frmViewAllOpenPos.h"
#include "blotters/frmViewInactiveOrders.h"
#include "blotters/frmViewInactiveTraders.h"
#include "blotters/frmViewOrders.h"
#include "blotters/frmViewTraders.h"
#include "connection/LoginSettings.h"
#include "connection/MainMenu.h"
#include "connection/WordFile.h"
#include "connection/frmLogin.h"
#include "connection/frmMain.h"
#include "connection/frmWarning.h"
#include "core/CPosChange.h"
#include "core/Global.h"
#include "platform/AnsiCodec.h"
#include "platform/EventGuard.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/MenuRegistry.h"
#include "platform/MsgBox.h"
#include "platform/PlainLabel.h"
#include "platform/ProgramFolder.h"
#include "platform/RuntimeError.h"

namespace {

const QString kCAction = QStringLiteral("CAction");

struct MenuState
{
    const char *name;
    bool enabled;
};

// Connect and the six View sub-entries are never disabled; Rate Monitor List is left as it
// was when the user logs out, since its own command and window keep it.
const MenuState kLoggedOut[] = {
    {"mnuLogin", true},
    {"mnuDisconnect", false},
    {"mnuRate", false},
    {"mnuRatePrice", false},
    {"mnuView", false},
    {"mnuAddNewOrder", false},
    {"mnuClientEnquiry", false},
    {"mnuChangePassword", false},
    {"mnuNews", false},
    {"mnuChart", false},
};

const MenuState kDownloadFinished[] = {
    {"mnuLogin", false},
    {"mnuDisconnect", true},
    {"mnuRate", true},
    {"mnuRatePrice", true},
    {"mnuRateMonitorMaster", true},
    {"mnuView", true},
    {"mnuAddNewOrder", true},
    {"mnuClientEnquiry", true},
    {"mnuChangePassword", true},
    {"mnuNews", true},
    {"mnuChart", true},
};

frmMain &mainWindow()
{
    frmMain *main = frmMain::instance();
    if (!main)
        throw RuntimeError(RuntimeError::Kind::InvalidState, QStringLiteral("no main window"));
    return *main;
}

template<std::size_t N> void applyMenuStates(const MenuState (&states)[N])
{
    MenuRegistry &menus = mainWindow().menus();
    for (const MenuState &state : states)
        menus.setEnabled(QLatin1String(state.name), state.enabled);
}

void trapped(const char *procedure, const std::function<void()> &body)
{
    trapErrors(OwnerKind::Class, kCAction, QLatin1String(procedure), body);
}

QByteArray readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(RuntimeError::Kind::Io, QStringLiteral("cannot open ") + path);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw RuntimeError(RuntimeError::Kind::Io, QStringLiteral("cannot read ") + path);
    return bytes;
}

} // namespace

void ConnectionActions::Act_MidiLoadAllowMenu_Main()
{
    trapped("Act_MidiLoadAllowMenu_Main", [] {
        applyMenuStates(kLoggedOut);
        Forms().show<frmLogin>();
    });
}

void ConnectionActions::Act_AfterGetInitDataAllowMenu_Main()
{
    trapped("Act_AfterGetInitDataAllowMenu_Main", [] { applyMenuStates(kDownloadFinished); });
}

void ConnectionActions::Act_AfterGetInitDataLoadViewForm_Main()
{
    trapped("Act_AfterGetInitDataLoadViewForm_Main", [] {
        Forms().hide<frmViewTraders>();
        Forms().hide<frmViewOrders>();
        Forms().hide<frmViewInactiveOrders>();
        Forms().hide<frmViewInactiveTraders>();
        Forms().hide<frmViewAllOpenPos>();
    });
}

void ConnectionActions::Act_InitMenuWords_frmMain(frmMain &passForm)
{
    trapped("Act_InitMenuWords_frmMain", [&passForm] {
        for (const MainMenuEntry &entry : mainMenuEntries())
            passForm.menus().setCaption(entry.name, G_ReturnWords(entry.word));
    });
}

void ConnectionActions::Act_LoginIniLoad()
{
    trapped("Act_LoginIniLoad", [] {
        if (!LoginSettings::fileExists())
            MsgBox::Show(QStringLiteral("Login File is Missing, please contract IT support."));
        // First, so that a bad number further down cannot keep the code page from applying.
        AnsiCodec::setOverride(
            LoginSettings::read(QStringLiteral("System"), QStringLiteral("AnsiCodePage"), QString()).toLatin1());
        g_ConnectSite = LoginSettings::read(QStringLiteral("ConnectSite"), QStringLiteral("Last"), QStringLiteral("P"));
        const QString section
            = g_ConnectSite == QLatin1String("P") ? QStringLiteral("ConnectionSettings") : LoginSettings::demoSection();
        LoginSettings::loadConnectionValues(section, LoginSettings::startupDefaults());
        g_ClientCode = LoginSettings::read(QStringLiteral("ClientLogon"), QStringLiteral("Logon"), QString());
    });
}

void ConnectionActions::Act_CheckLang_frmLogin(frmLogin &passForm)
{
    trapped("Act_CheckLang_frmLogin", [&passForm] {
        if (passForm.optEng().isChecked())
            g_WordFileName = QStringLiteral("DefinEng.dat");
        else if (passForm.optChi().isChecked())
            g_WordFileName = QStringLiteral("DefinChi.dat");
        else
            g_WordFileName = QStringLiteral("DefinTB.dat");
    });
}

void ConnectionActions::Act_ReadFile_Lang(const QString &passFile)
{
    trapped("Act_ReadFile_Lang", [&passFile] {
        g_WordDict.RemoveAll();
        if (!QFileInfo(ProgramFolder::file(QStringLiteral("lang"))).isDir()) {
            MsgBox::Show(QStringLiteral("Can't found Path"));
            return;
        }
        if (!QFileInfo(passFile).isFile()) {
            MsgBox::Show(QStringLiteral("Can't found file"));
            return;
        }
        const QString text = WordFile::decode(readWholeFile(passFile), WordFile::codePageFor(passFile));
        WordFile::addWords(WordFile::splitLines(text), g_WordDict);
    });
}

void ConnectionActions::Act_PosChangeReminder(const CPosChange &tmpPosChange)
{
    trapped("Act_PosChangeReminder", [&tmpPosChange] {
        frmWarning &warning = Forms().hide<frmWarning>();
        warning.lblWaring().setCaption(G_ReturnWords(QStringLiteral("M178"))
            + QString::number(tmpPosChange.OrderNumber()) + QLatin1Char(' ') + G_ReturnWords(QStringLiteral("M179")));
        warning.Show();
    });
}
