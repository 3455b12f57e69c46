/*
 * Carries out the connection-side procedures of the dealing client: switching the main menus
 * between their logged-out and live states, reading the login settings and word files, and
 * handling logon, lost links, re-logon and disconnection. Each public procedure runs its body
 * inside trapAction under its own name, so an error raised inside, such as the RuntimeError of
 * readWholeFile or Act_CalTimeDifferent, ends only that procedure. The procedures share
 * program-wide globals and record sets: g_Reconnecting is set by Act_ClearUp_ReConnect and cleared
 * by Act_InitTypeOneEnd_ReConnect or Act_Disconnect, and g_InitialDataLoaded chooses both the
 * clean-up and the reload path. A link lost after the download keeps the blotters and greys their
 * controls until the reload ends, while one lost before it empties the whole store so the download
 * starts again from ContractInfoRequest.
 */
#include "connection/ConnectionActions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/CAction.h"
#include "blotters/OrderApprovalObj.h"
#include "blotters/frmViewAllOpenPos.h"
#include "blotters/frmViewInactiveOrders.h"
#include "blotters/frmViewInactiveTraders.h"
#include "blotters/frmViewOrderApproval.h"
#include "blotters/frmViewOrders.h"
#include "blotters/frmViewTraders.h"
#include "connection/CMsgSender.h"
#include "connection/LoginSettings.h"
#include "connection/MainMenu.h"
#include "connection/WordFile.h"
#include "connection/frmChangePassword.h"
#include "connection/frmLoading.h"
#include "connection/frmLogin.h"
#include "connection/frmMain.h"
#include "connection/frmMsgbox.h"
#include "connection/frmWarning.h"
#include "core/ActionTrap.h"
#include "core/CFxRecord.h"
#include "core/CPosChange.h"
#include "core/Global.h"
#include "core/clsSHA.h"
#include "dealing/frmAddOrder.h"
#include "dealing/frmAddTrade.h"
#include "dealing/frmPriceFeed.h"
#include "inbound/DownloadChain.h"
#include "platform/AnsiCodec.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/MenuRegistry.h"
#include "platform/MsgBox.h"
#include "platform/NaiveDateTime.h"
#include "platform/PlainLabel.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordSetType.h"
#include "platform/RuntimeError.h"
#include "platform/SocketControl.h"
#include "platform/Timer.h"
#include "portfolio/FrmClientEnquiry.h"
#include "portfolio/frmNews.h"

namespace {

// One menu entry, by its name in the main window's MenuRegistry, and the enabled state that a
// table gives it.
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

// mnuLogin and mnuDisconnect take the opposite states to kLoggedOut, and Rate Monitor List, which
// kLoggedOut leaves alone, is enabled here.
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

// Sets each listed entry in table order; N comes from the array itself, so a table needs no count,
// and entries it does not list keep their current state.
template<std::size_t N> void applyMenuStates(const MenuState (&states)[N])
{
    MenuRegistry &menus = *mainWindow().menus;
    for (const MenuState &state : states)
        menus.setEnabled(QLatin1String(state.name), state.enabled);
}

// Reads the file as raw bytes. A failed open or read throws an Io RuntimeError, which the caller's
// trap reports, so in Act_ReadFile_Lang the word table is left empty rather than half-filled.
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

// Menus that a link lost after the download greys until the reload has finished.
const char *const kGreyedWhileReconnecting[] = {"mnuAddNewOrder", "mnuClientEnquiry", "mnuChangePassword"};

// Touches only the three entries of kGreyedWhileReconnecting; the other menus keep their state
// through a lost link.
void setMenusEnabled(bool enabled)
{
    for (const char *name : kGreyedWhileReconnecting)
        mainWindow().menus->setEnabled(QLatin1String(name), enabled);
}

// The grids and Search buttons of the windows that stay open while the link is down. Only
// loaded windows are touched: loading the price board here would start applying prices.
void setLiveControlsEnabled(bool enabled)
{
    if (frmPriceFeed *board = Forms().find<frmPriceFeed>())
        board->gridPriceFeed->setEnabled(enabled);
    if (frmViewInactiveOrders *orders = Forms().find<frmViewInactiveOrders>())
        orders->btnSearch->setEnabled(enabled);
    if (frmViewInactiveTraders *trades = Forms().find<frmViewInactiveTraders>())
        trades->btnSearch->setEnabled(enabled);
    if (frmViewAllOpenPos *positions = Forms().find<frmViewAllOpenPos>())
        positions->gridViewAllOpenPos->setEnabled(enabled);
}

// Empties only the active trades, orders and open positions; prices, inactive history and enquiry
// data survive a link lost after the download. The pending refresh runs first, while the
// open-position record set still holds its rows.
void cleanActiveRecordSets()
{
    // The blotter keeps its rows: they show the last tick's values.
    frmViewAllOpenPos::flushPendingRefreshIfLoaded();
    G_CleanRS(g_ActiveTradesRS);
    G_CleanRS(g_ActiveOrdersRS);
    G_CleanRS(g_OpenPositionsRS);
}

// The five enquiry record sets, then the three contract lists that go with them.
void cleanEnquiryStore()
{
    for (const auto &records :
        {g_CCYBalanceRS, g_DayTradeRS, g_DailyLiquidationRS, g_OutstandingPositionRS, g_DepositInOutRS})
        G_CleanRS(records);
    g_DayTradeContracts.RemoveAll();
    g_DailyLiquidationContracts.RemoveAll();
    g_OutstandingPositionContracts.RemoveAll();
}

// Unloads the nine working windows: the price board, the five blotters, the enquiry window and
// both dealing tickets.
void unloadWorkingWindows()
{
    Forms().unload<frmPriceFeed>();
    Forms().unload<frmViewTraders>();
    Forms().unload<frmViewOrders>();
    Forms().unload<frmViewInactiveOrders>();
    Forms().unload<frmViewInactiveTraders>();
    Forms().unload<frmViewAllOpenPos>();
    Forms().unload<FrmClientEnquiry>();
    Forms().unload<frmAddTrade>();
    Forms().unload<frmAddOrder>();
}

// The link was lost while live: the blotters keep their rows until the reload.
void clearUpAfterDownload()
{
    setLiveControlsEnabled(false);
    setMenusEnabled(false);
    // Unlike the blotters, which stay loaded with their controls greyed, the two tickets and the
    // enquiry window are closed outright.
    Forms().unload<frmAddTrade>();
    Forms().unload<frmAddOrder>();
    Forms().unload<FrmClientEnquiry>(); // its unload empties the enquiry record sets
    cleanActiveRecordSets();
}

// What a disconnection and a link lost during the download both empty and unload; only the
// disconnection also empties the order approvals.
void emptyStoreAndUnloadWorkingWindows()
{
    // Every record set, both dictionaries and the enquiry store are emptied before the windows
    // unload.
    G_CleanRS(g_PriceRS);
    G_CleanRS(g_ActiveTradesRS);
    G_CleanRS(g_InactiveTradesRS);
    G_CleanRS(g_ActiveOrdersRS);
    G_CleanRS(g_OpenPositionsRS);
    G_CleanRS(g_InactiveOrdersRS);
    g_RateDict.RemoveAll();
    g_SystemInfoDict.RemoveAll();
    cleanEnquiryStore();
    unloadWorkingWindows();
}

// The link was lost during the download, which will run again whole.
void clearUpBeforeDownload()
{
    // g_OrderApproval is kept here; only Act_DisConnectCloseRSClosefrm_Main empties it.
    emptyStoreAndUnloadWorkingWindows();
}

// Overwritten before it is dropped, so the text does not linger in freed memory.
void wipe(QString &secret)
{
    secret.fill(QChar(0));
    secret.clear();
}

} // namespace

// Also the last step of Act_DisConnectCloseRSClosefrm_Main, so every disconnection ends at the
// logon dialog.
void ConnectionActions::Act_MidiLoadAllowMenu_Main()
{
    trapAction("Act_MidiLoadAllowMenu_Main", [] {
        applyMenuStates(kLoggedOut);
        Forms().show<frmLogin>();
    });
}

void ConnectionActions::Act_AfterGetInitDataAllowMenu_Main()
{
    trapAction("Act_AfterGetInitDataAllowMenu_Main", [] { applyMenuStates(kDownloadFinished); });
}

void ConnectionActions::Act_AfterGetInitDataLoadViewForm_Main()
{
    trapAction("Act_AfterGetInitDataLoadViewForm_Main", [] {
        Forms().hide<frmViewTraders>();
        Forms().hide<frmViewOrders>();
        Forms().hide<frmViewInactiveOrders>();
        Forms().hide<frmViewInactiveTraders>();
        Forms().hide<frmViewAllOpenPos>();
    });
}

void ConnectionActions::Act_InitMenuWords_frmMain(frmMain &passForm)
{
    trapAction("Act_InitMenuWords_frmMain", [&passForm] {
        // Captions come from the word table, so Act_ReadFile_Lang must have loaded a language
        // first or the words it returns reflect the table's previous contents.
        for (const MainMenuEntry &entry : mainMenuEntries())
            passForm.menus->setCaption(entry.name, G_ReturnWords(entry.word));
    });
}

void ConnectionActions::Act_LoginIniLoad()
{
    trapAction("Act_LoginIniLoad", [] {
        // Neither box stops the procedure: the reads below still run, each with the default passed
        // to it.
        if (LoginSettings::isUnreadable())
            MsgBox::Show(LoginSettings::unreadableText());
        else if (!LoginSettings::fileExists())
            MsgBox::Show(QStringLiteral("Login File is Missing, please contract IT support."));
        // First, so that a bad number further down cannot keep the code page from applying.
        AnsiCodec::setOverride(
            LoginSettings::read(QStringLiteral("System"), QStringLiteral("AnsiCodePage"), QString()).toLatin1());
        // Only "P" selects the ConnectionSettings section; any other site value, including one
        // mistyped in the file, selects the demo section.
        g_ConnectSite = LoginSettings::read(QStringLiteral("ConnectSite"), QStringLiteral("Last"), QStringLiteral("P"));
        const QString section
            = g_ConnectSite == QLatin1String("P") ? QStringLiteral("ConnectionSettings") : LoginSettings::demoSection();
        LoginSettings::loadConnectionValues(section, LoginSettings::startupDefaults());
        g_ClientCode = LoginSettings::readUserName();
    });
}

void ConnectionActions::Act_CheckLang_frmLogin(frmLogin &passForm)
{
    trapAction("Act_CheckLang_frmLogin", [&passForm] {
        // English wins when checked, then Chinese; with neither checked the third word file is
        // chosen.
        if (passForm.optEng->isChecked())
            g_WordFileName = QStringLiteral("DefinEng.dat");
        else if (passForm.optChi->isChecked())
            g_WordFileName = QStringLiteral("DefinChi.dat");
        else
            g_WordFileName = QStringLiteral("DefinTB.dat");
    });
}

void ConnectionActions::Act_ReadFile_Lang(const QString &passFile)
{
    trapAction("Act_ReadFile_Lang", [&passFile] {
        // Emptied before the checks, so a missing folder or file leaves no words of the previous
        // language behind.
        g_WordDict.RemoveAll();
        // The program's lang folder and passFile are checked separately; either missing shows a
        // box and returns with the table empty.
        if (!QFileInfo(ProgramFolder::file(QStringLiteral("lang"))).isDir()) {
            MsgBox::Show(QStringLiteral("Can't found Path"));
            return;
        }
        if (!QFileInfo(passFile).isFile()) {
            MsgBox::Show(QStringLiteral("Can't found file"));
            return;
        }
        // The code page is chosen from the file name, then the decoded text is split into lines
        // and added to g_WordDict.
        const QString text = WordFile::decode(readWholeFile(passFile), WordFile::codePageFor(passFile));
        WordFile::addWords(WordFile::splitLines(text), g_WordDict);
    });
}

void ConnectionActions::Act_PosChangeReminder(const CPosChange &tmpPosChange)
{
    trapAction("Act_PosChangeReminder", [&tmpPosChange] {
        // hide returns the window loaded but unseen, so the caption is set before Show; e.g. order
        // 1234 reads as the M178 words, "1234", a space, then the M179 words.
        frmWarning &warning = Forms().hide<frmWarning>();
        warning.lblWaring->setCaption(G_ReturnWords(QStringLiteral("M178"))
            + QString::number(tmpPosChange.OrderNumber()) + QLatin1Char(' ') + G_ReturnWords(QStringLiteral("M179")));
        warning.Show();
    });
}

void ConnectionActions::Act_Init_Setting()
{
    trapAction("Act_Init_Setting", [] {
        // The board-row counter restarts at 1, and both ticket-open flags are reset so a new
        // ticket can open.
        g_NextPosNum = 1;
        g_PriceUpdateMode = QStringLiteral("S");
        g_AddTradeOpen = false;
        g_AddOrderOpen = false;
        Act_InitMenuWords_frmMain(mainWindow());
        // Approval menu hidden at each logon set-up.
        mainWindow().menus->setVisible(QStringLiteral("mnuOrderApproval"), false);
    });
}

void ConnectionActions::Act_Init_Request()
{
    trapAction("Act_Init_Request", [] {
        // The chain waits for ContractInfoListEnd before the request goes out, so the end of the
        // list cannot arrive ahead of the wait.
        DownloadChain::await(MessageId::ContractInfoListEnd);
        CMsgSender().SendContractInfoRequest();
    });
}

void ConnectionActions::Act_CalTimeDifferent(const QDateTime &ServerDateTime)
{
    trapAction("Act_CalTimeDifferent", [&ServerDateTime] {
        // An invalid server time throws, leaving g_ServerTimeOffset as it was.
        if (!ServerDateTime.isValid())
            throw RuntimeError(RuntimeError::Kind::BadDate, QStringLiteral("server time"));
        // Both clocks are cut to whole seconds first: local 10:00:05.900 and server 10:00:07.100
        // give 10:00:05 to 10:00:07, stored as "2"; a server behind the local clock gives a
        // negative number.
        const qint64 seconds
            = NaiveDateTime::toTheSecond(Clock::now()).secsTo(NaiveDateTime::toTheSecond(ServerDateTime));
        g_ServerTimeOffset = QString::number(seconds);
    });
}

void ConnectionActions::Act_ClearUp_ReConnect()
{
    trapAction("Act_ClearUp_ReConnect", [] {
        // Heartbeats stop first, so none are sent or counted toward the unstable-network warning
        // while the link is down.
        mainWindow().tmrHeartBeat->setEnabled(false);
        // Prices stay held ("S") until Act_Init_ReConnect sets "A".
        g_PriceUpdateMode = QStringLiteral("S");
        g_Reconnecting = true;
        if (g_InitialDataLoaded)
            clearUpAfterDownload();
        else
            clearUpBeforeDownload();
    });
}

void ConnectionActions::Act_Init_ReConnect()
{
    trapAction("Act_Init_ReConnect", [] {
        g_PriceUpdateMode = QStringLiteral("A");
        g_LoggedOn = true;
        g_HasLoggedOn = true;
        mainWindow().startHeartBeat();
        // After a finished download only the prices are requested again, with the chain waiting
        // for FxRateListEnd.
        if (g_InitialDataLoaded) {
            DownloadChain::await(MessageId::FxRateListEnd);
            CMsgSender().SendFxPriceRequest(); // the reload
            return;
        }
        // The download had not finished: it runs again whole, as after a first logon.
        Forms().show<frmLoading>();
        frmLogin &login = Forms().get<frmLogin>();
        login.TmrLogin->setEnabled(false);
        login.cmdOK->setEnabled(false);
        login.Hide();
        Act_Init_Setting();
        Act_Init_Request();
        mainWindow().showLinkPicture(LinkPicture::Up);
    });
}

void ConnectionActions::Act_InitTypeOneEnd_ReConnect()
{
    trapAction("Act_InitTypeOneEnd_ReConnect", [] {
        // Every loaded blotter grid is cleared before any is refilled from the record sets the
        // reload has filled; open positions flush their pending refresh before clearing. Controls
        // and menus come back, and g_Reconnecting is cleared, only after the grids are rebuilt.
        if (frmViewTraders *trades = Forms().find<frmViewTraders>())
            CAction::Act_ClearGrid_All(*trades->gridViewTraders);
        if (frmViewOrders *orders = Forms().find<frmViewOrders>())
            CAction::Act_ClearGrid_All(*orders->gridViewOrders);
        if (frmViewAllOpenPos *positions = Forms().find<frmViewAllOpenPos>()) {
            positions->flushPendingRefresh();
            CAction::Act_ClearGrid_All(*positions->gridViewAllOpenPos);
        }
        if (frmViewTraders *trades = Forms().find<frmViewTraders>())
            CAction::Act_LoadTradeToGrid_ViewTraders(*trades);
        if (frmViewOrders *orders = Forms().find<frmViewOrders>())
            CAction::Act_LoadOrderToGrid_ViewOrders(*orders);
        if (frmViewAllOpenPos *positions = Forms().find<frmViewAllOpenPos>())
            CAction::Act_LoadAllOpenPosToGrid_ViewAllOpenPos(*positions);
        setLiveControlsEnabled(true);
        setMenusEnabled(true);
        g_Reconnecting = false;
    });
}

void ConnectionActions::Act_Disconnect()
{
    trapAction("Act_Disconnect", [] {
        frmMain &main = mainWindow();
        // The reconnect timer stops first and g_Reconnecting is cleared, so no re-logon starts
        // once the socket is closed.
        main.tmrReConnect->setEnabled(false);
        g_Reconnecting = false;
        g_HasLoggedOn = false;
        // Cleared too, so that the next logon's time-out still reports a logon that gets no answer.
        g_LoggedOn = false;
        frmLogin &login = Forms().get<frmLogin>();
        login.TmrLogin->setEnabled(false);
        main.tmrHeartBeat->setEnabled(false);
        // Closed only after both timers are off.
        main.Winsock1->Close();
        main.showLinkPicture(LinkPicture::Down);
        main.menus->setEnabled(QStringLiteral("mnuDisconnect"), false);
        login.cmdOK->setEnabled(true);
        main.menus->setEnabled(QStringLiteral("mnuLogin"), true);
        // The password was kept only for the re-logon of this connection.
        wipe(g_Password);
        wipe(g_NewPassword);
    });
}

void ConnectionActions::Act_DisConnectCloseRSClosefrm_Main()
{
    trapAction("Act_DisConnectCloseRSClosefrm_Main", [] {
        // Order approvals are emptied only on a disconnection, then the common store and windows
        // go.
        g_OrderApproval.cleanRecordset();
        emptyStoreAndUnloadWorkingWindows();
        // The message, news, password and approval windows close too, which a lost link leaves
        // open.
        Forms().unload<frmMsgbox>();
        Forms().unload<frmNews>();
        Forms().unload<frmChangePassword>();
        Forms().unload<frmViewOrderApproval>();
        Act_MidiLoadAllowMenu_Main();
    });
}

void ConnectionActions::Act_CheckPassword(frmChangePassword &tmpChangePassword)
{
    trapAction("Act_CheckPassword", [&tmpChangePassword] {
        const QString oldPass = tmpChangePassword.txtOldPass->text();
        const QString newPass = tmpChangePassword.txtNewPass->text();
        const QString confirmPass = tmpChangePassword.txtConfirmPass->text();
        // Any empty box shows M170; a mismatch of new and confirmed text shows M176; either
        // returns with nothing sent.
        if (oldPass.isEmpty() || newPass.isEmpty() || confirmPass.isEmpty()) {
            frmMsgbox::showMessage(G_ReturnWords(QStringLiteral("M170")));
            return;
        }
        if (newPass != confirmPass) {
            frmMsgbox::showMessage(G_ReturnWords(QStringLiteral("M176")));
            return;
        }
        const QString blank = QStringLiteral(" ");
        // Held until the server confirms the change; the re-logon then sends it.
        g_NewPassword = trimBlanks(newPass);
        // Each digest is SHA1 of the text as typed with one space appended, e.g. "abc" is hashed
        // as "abc ". Send errors are trapped inside CMsgSender, so the dialog still unloads.
        CMsgSender().SendChangePasswordRequest(g_ClientCode, g_SHA.SHA1(oldPass + blank), g_SHA.SHA1(newPass + blank));
        tmpChangePassword.Unload();
    });
}
