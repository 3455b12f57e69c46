/*
 * Runs the main MDI window, which owns the menu entries, the status bar, two picture lists, the
 * heartbeat and reconnect timers, and the server socket. It records itself as the current instance
 * for other windows. The constructor builds menus, pictures and timers and then wires the socket
 * to a UnitReader, which takes the Connected and DataArrival events. MDIForm_Load resets the logon
 * flags and opens the logon dialog. A socket abort or reset stops the heartbeat and starts the
 * reconnect timer, which retries every 3 s up to 40 times. Closing the window unloads every child
 * window.
 */
#include "connection/frmMain.h"

#include <QCloseEvent>
#include <QIcon>
#include <QImageReader>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include "app/CAction.h"
#include "blotters/frmViewAllOpenPos.h"
#include "blotters/frmViewInactiveOrders.h"
#include "blotters/frmViewInactiveTraders.h"
#include "blotters/frmViewOrderApproval.h"
#include "blotters/frmViewOrders.h"
#include "blotters/frmViewTraders.h"
#include "connection/CMsgSender.h"
#include "connection/MainMenu.h"
#include "connection/MainSocket.h"
#include "connection/UnitReader.h"
#include "connection/frmChangePassword.h"
#include "connection/frmLoading.h"
#include "connection/frmLogin.h"
#include "connection/frmMsgbox.h"
#include "core/CContractInfo.h"
#include "core/CFxRecord.h"
#include "core/Global.h"
#include "core/ProgramIcon.h"
#include "dealing/BoardPictures.h"
#include "dealing/frmAddOrder.h"
#include "dealing/frmPriceFeed.h"
#include "inbound/CMsgHandler.h"
#include "platform/EventGuard.h"
#include "platform/FlexGrid.h"
#include "platform/Form.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/ImageList.h"
#include "platform/MenuRegistry.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"
#include "platform/StatusBar.h"
#include "platform/Timer.h"
#include "platform/Twips.h"
#include "platform/Winsock.h"
#include "portfolio/FrmClientEnquiry.h"
#include "portfolio/frmNews.h"
#include "portfolio/frmRateMonList.h"

namespace {

const QString kFormName = QStringLiteral("frmMain");
constexpr int kPictureSize = 16;
constexpr int kStartWidthTwips = 15400;
constexpr int kStartHeightTwips = 11100;
constexpr int kStatusBarHeightTwips = 375;
constexpr int kReConnectInterval = 3000;
constexpr qint16 kReConnectAttempts = 40;
constexpr int kConnectionAborted = 10053;
constexpr int kConnectionReset = 10054;

// A QPointer turns null by itself when the window is destroyed. The destructor clears it too, and
// a later frmMain replaces it.
QPointer<frmMain> &current()
{
    static QPointer<frmMain> window;
    return window;
}

QPixmap blankPicture()
{
    QPixmap picture(kPictureSize, kPictureSize);
    picture.fill(Qt::transparent);
    return picture;
}

// A filled dot with a darker rim; `inner` lights its middle for the reading pictures.
QPixmap dotPicture(const QColor &colour, const QColor &inner = QColor())
{
    // On the 16-pixel square, the rim circle spans 2.5 to 13.5 and the inner one 5.5 to 10.5, so
    // both are centred on 8.
    QPixmap picture = blankPicture();
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(160), 1));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    if (inner.isValid()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(inner);
        painter.drawEllipse(QRectF(5.5, 5.5, 5, 5));
    }
    return picture;
}

// A small button face with a letter, for the action cells of the open-position grid.
QPixmap buttonPicture(const QColor &colour, const QString &letter)
{
    // The rounded face spans 1.5 to 14.5, and the letter is centred in the whole 16 by 16 square.
    QPixmap picture = blankPicture();
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(160));
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, kPictureSize, kPictureSize), Qt::AlignCenter, letter);
    return picture;
}

// Hides and then shows the window of type T through Forms(), for the menu entries that bring up a
// view.
template<typename T> void hideAndShow()
{
    Forms().hide<T>();
    Forms().show<T>();
}

} // namespace

// A socket can be handed in; without one, a Winsock is made. Forms() learns the MDI area before
// any child can be shown. connectSocket runs last, after the timers and pictures its handlers use.
frmMain::frmMain(SocketControl *socket, QWidget *parent)
    : QMainWindow(parent)
    , mdiArea(new QMdiArea(this))
    , menus(new MenuRegistry(menuBar(), kFormName, this))
    , sbrStatus(new StatusBar(2, this))
    , MasterImageList(new ImageList(this))
    , ButtonImageList(new ImageList(this))
    , tmrHeartBeat(new Timer(this))
    , tmrReConnect(new Timer(this))
    , Winsock1(socket ? socket : new Winsock(this))
{
    setObjectName(kFormName);
    current() = this;

    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(mdiArea);
    Forms().setMdiArea(mdiArea);

    sbrStatus->setObjectName(QStringLiteral("sbrStatus"));
    sbrStatus->setFixedHeight(Twips::toPixels(kStatusBarHeightTwips));
    setStatusBar(sbrStatus);

    buildMenus();
    buildPictures();
    buildTimers();
    connectSocket();
}

frmMain::~frmMain()
{
    // The socket and current-window records are cleared only while they still point at this
    // window's objects, so a newer main window keeps its own.
    if (MainSocket::get() == Winsock1)
        MainSocket::set(nullptr);
    if (current() == this)
        current() = nullptr;
}

frmMain *frmMain::instance()
{
    return current().data();
}

// For callers that need a main window: it throws when none exists instead of returning null.
frmMain &mainWindow()
{
    frmMain *window = frmMain::instance();
    if (!window)
        throw RuntimeError(RuntimeError::Kind::InvalidState, QStringLiteral("no main window"));
    return *window;
}

QString frmMain::versionText()
{
    return QStringLiteral(VELMORA_VERSION);
}

QString frmMain::startupCaption()
{
    return QStringLiteral("ZORVANE Platform - Velmora Version ") + versionText();
}

void frmMain::buildMenus()
{
    for (const MainMenuEntry &entry : mainMenuEntries()) {
        menus->add(entry.name, entry.caption, entry.parent,
            entry.hasSubEntries ? MenuRegistry::EntryKind::HasSubEntries : MenuRegistry::EntryKind::Command);
    }
    const std::pair<const char *, void (frmMain::*)()> commands[] = {
        {"mnuLogin", &frmMain::mnuLogin_Click},
        {"mnuDisconnect", &frmMain::mnuDisconnect_Click},
        {"mnuRatePrice", &frmMain::mnuRatePrice_Click},
        {"mnuRateMonitorMaster", &frmMain::mnuRateMonitorMaster_Click},
        {"mnuActiveTrade", &frmMain::mnuActiveTrade_Click},
        {"mnuInactiveTrade", &frmMain::mnuInactiveTrade_Click},
        {"mnuActiveOrder", &frmMain::mnuActiveOrder_Click},
        {"mnuViewInactiveOrders", &frmMain::mnuViewInactiveOrders_Click},
        {"mnuOpenPos", &frmMain::mnuOpenPos_Click},
        {"mnuOrderApproval", &frmMain::mnuOrderApproval_Click},
        {"mnuAddNewOrder", &frmMain::mnuAddNewOrder_Click},
        {"mnuRefreshPL", &frmMain::mnuRefreshPL_Click},
        {"mnuClientEnquiry", &frmMain::mnuClientEnquiry_Click},
        {"mnuChangePassword", &frmMain::mnuChangePassword_Click},
        {"mnuNews", &frmMain::mnuNews_Click},
        {"mnuChart", &frmMain::mnuChart_Click},
    };
    // procedure is copied by an init-capture, because a structured binding cannot be captured
    // directly before C++20. Each entry's handler is thus bound to its own member function.
    for (const auto &[name, procedure] : commands)
        menus->onClick(QLatin1String(name), [this, procedure = procedure] { (this->*procedure)(); });
}

void frmMain::buildPictures()
{
    MasterImageList->setObjectName(QStringLiteral("MasterImageList"));
    // In the order of the LinkPicture numbers.
    MasterImageList->add(dotPicture(QColor(0, 170, 0))); // Up
    MasterImageList->add(dotPicture(QColor(200, 0, 0))); // Down
    MasterImageList->add(dotPicture(QColor(0, 170, 0), QColor(255, 220, 0))); // FirstReading
    MasterImageList->add(dotPicture(QColor(255, 200, 0), QColor(0, 170, 0))); // LastReading

    ButtonImageList->setObjectName(QStringLiteral("ButtonImageList"));
    ButtonImageList->add(buttonPicture(QColor(190, 30, 30), QStringLiteral("L"))); // 1 liquidate
    ButtonImageList->add(buttonPicture(QColor(30, 80, 190), QStringLiteral("C"))); // 2 close by order
    // 3 suspended and 4 active contract plates, 5 rise and 6 fall arrows of the price board.
    for (const int number :
        {BoardPictures::SuspendedPlate, BoardPictures::ActivePlate, BoardPictures::RiseArrow, BoardPictures::FallArrow})
        ButtonImageList->add(BoardPictures::drawn(number));
}

void frmMain::buildTimers()
{
    tmrHeartBeat->setObjectName(QStringLiteral("tmrHeartBeat"));
    tmrHeartBeat->setOwner(OwnerKind::Form, kFormName, QStringLiteral("tmrHeartBeat_Timer"));
    tmrHeartBeat->onTick([this] { tmrHeartBeat_Timer(); });
    // The heartbeat runs from start-up. Its tick sends only while the socket is connected, so
    // before logon it acts only if the socket is closing or failed.
    tmrHeartBeat->setInterval(HeartBeatInterval);
    tmrHeartBeat->setEnabled(true);

    tmrReConnect->setObjectName(QStringLiteral("tmrReConnect"));
    tmrReConnect->setOwner(OwnerKind::Form, kFormName, QStringLiteral("tmrReConnect_Timer"));
    tmrReConnect->onTick([this] { tmrReConnect_Timer(); });
    tmrReConnect->setInterval(kReConnectInterval);
    // The reconnect timer stays off until Winsock1_Error starts it.
    tmrReConnect->setEnabled(false);
}

void frmMain::connectSocket()
{
    Winsock1->setParent(this);
    Winsock1->setObjectName(QStringLiteral("Winsock1"));
    // The socket is published through MainSocket and handed, with this window, to the UnitReader
    // that serves its Connected and DataArrival events; its Error event stays here.
    MainSocket::set(Winsock1);
    m_reader = std::make_unique<UnitReader>(*Winsock1, *this);
    connectGuarded(Winsock1, &SocketControl::Connected, this, kFormName, QStringLiteral("Winsock1_Connect"),
        &frmMain::Winsock1_Connect);
    connectGuarded(Winsock1, &SocketControl::DataArrival, this, kFormName, QStringLiteral("Winsock1_DataArrival"),
        &frmMain::Winsock1_DataArrival);
    connectGuarded(
        Winsock1, &SocketControl::Error, this, kFormName, QStringLiteral("Winsock1_Error"), &frmMain::Winsock1_Error);
}

void frmMain::MDIForm_Load()
{
    const QString procedure = QStringLiteral("MDIForm_Load");
    // trapErrors returns false on failure, and a failure in this first step ends the start-up
    // here.
    if (!trapErrors(
            OwnerKind::Form, kFormName, procedure, [this] { menus->setVisible(QStringLiteral("mnuChart"), false); }))
        return;
    // A missing or unreadable icon is reported, and the window starts without it.
    trapErrors(OwnerKind::Form, kFormName, procedure, [this] { loadIcon(); });
    trapErrors(OwnerKind::Form, kFormName, procedure, [this] {
        setWindowTitle(startupCaption());
        move(0, 0);
        resize(Twips::toPixels(kStartWidthTwips), Twips::toPixels(kStartHeightTwips));
        // The logon flags are reset and the menus set up before the logon dialog opens, which
        // comes last with Login ticked.
        g_HasLoggedOn = false;
        g_InitialDataLoaded = false;
        menus->setVisible(QStringLiteral("mnuRefreshPL"), false);
        CAction::Act_LoginIniLoad();
        CAction::Act_Init_AllRecordSet();
        CAction::Act_MidiLoadAllowMenu_Main();
        menus->setChecked(QStringLiteral("mnuLogin"), true);
        Forms().show<frmLogin>();
    });
}

void frmMain::loadIcon()
{
    const QString path = ProgramIcon::file();
    QImageReader reader(path);
    // The image is decoded once to test it, since a QIcon made from an unreadable path would not
    // report the failure.
    if (reader.read().isNull())
        throw RuntimeError(RuntimeError::Kind::Io, QStringLiteral("Cannot load icon %1").arg(path));
    setWindowIcon(QIcon(path));
}

void frmMain::closeEvent(QCloseEvent *event)
{
    guardEvent(OwnerKind::Form, kFormName, QStringLiteral("MDIForm_Unload"), [this] { MDIForm_Unload(); });
    // The close is accepted even when MDIForm_Unload fails.
    event->accept();
}

void frmMain::MDIForm_Unload()
{
    // The child windows go first, each with its own closing steps; the server is told nothing.
    // The rate-monitor list goes before its windows, as it saves their places.
    Forms().unload<frmRateMonList>();
    Forms().unloadAll(Form::UnloadMode::MdiFormUnloading);
    // g_RateMonPageDict is emptied only after every child window is unloaded.
    g_RateMonPageDict.RemoveAll();
}

void frmMain::showLinkPicture(int picture)
{
    // Puts the MasterImageList picture numbered picture into panel 2 of the status bar.
    sbrStatus->setPanelPicture(2, MasterImageList->picture(picture));
}

void frmMain::switchOnHeartBeat()
{
    startHeartBeat();
}

void frmMain::startHeartBeat()
{
    tmrHeartBeat->setInterval(HeartBeatInterval);
    tmrHeartBeat->setEnabled(true);
}

QString frmMain::logonUserText() const
{
    // Reads the logon dialog's box as it is now, not the trimmed value that okAction keeps.
    return Forms().get<frmLogin>().txtUserName->text();
}

QString frmMain::logonPasswordText() const
{
    return Forms().get<frmLogin>().txtPassword->text();
}

void frmMain::breakLink()
{
    // Lost as the socket would report it, so a failure is boxed under the link loss, not
    // under the reader's event that found the stream out of step.
    trapErrors(OwnerKind::Form, kFormName, QStringLiteral("Winsock1_Error"), [this] {
        Winsock1_Error(
            SocketControl::ConnectionAborted, SocketControl::errorDescription(SocketControl::ConnectionAborted));
    });
}

void frmMain::tmrHeartBeat_Timer()
{
    // A tick while any box is open (its own M139 box too) shows nothing: boxes never stack.
    const int state = Winsock1->State();
    if (state == SocketControl::ConnectedState) {
        // Closed and connecting states send nothing and show nothing.
        CMsgSender().SendHeartBeat();
    } else if ((state == SocketControl::ClosingState || state == SocketControl::ErrorState) && !MsgBox::isOpen()) {
        const QString text = G_ReturnWords(QStringLiteral("M139"));
        MsgBox::Show(text, QStringLiteral("Velmora"));
        frmMsgbox::showMessage(text);
    }
}

void frmMain::tmrReConnect_Timer()
{
    // A tick while the box below is still open does nothing: the timer skips re-entrant ticks.
    // While a box holds the handling of units, the answer to a re-logon sent on the open link
    // waits behind it: closing that link would only throw the answer away.
    if (m_reader->isHandlingUnits() && Winsock1->State() == SocketControl::ConnectedState)
        return;
    Winsock1->Close();
    // Winsock1_Error sets l_Reconnect to 1, so ticks 3 s apart make attempts 1 / 40 through 40 /
    // 40, each closing the socket and connecting again. On the tick after attempt 40 the number is
    // 41, so no attempt is made, and the box asking for Disconnect shows on each tick that finds
    // no box open.
    if (l_Reconnect <= kReConnectAttempts) {
        frmMsgbox::showMessage(G_ReturnWords(QStringLiteral("M142")) + QLatin1Char(' ') + QString::number(l_Reconnect)
            + QStringLiteral(" / ") + QString::number(kReConnectAttempts));
        CMsgSender().ConnectToServer();
    } else if (!MsgBox::isOpen()) { // boxes never stack
        MsgBox::Show(QStringLiteral("Network has problem, please hit Disconnect in menu bar and Login again."));
    }
    // Past the last attempt the number has done its work; it stops instead of overflowing.
    if (l_Reconnect <= kReConnectAttempts)
        ++l_Reconnect;
}

void frmMain::Winsock1_Connect()
{
    m_reader->Winsock1_Connect();
}

void frmMain::Winsock1_DataArrival()
{
    m_reader->Winsock1_DataArrival();
}

void frmMain::Winsock1_Error(int Number, const QString &Description)
{
    // Only a link aborted or reset is reconnected; a failed first connect is reported by
    // the logon time-out and a failed reconnect attempt is followed by the next tick.
    if (Number != kConnectionAborted && Number != kConnectionReset)
        return;
    // The logon time-out is stopped so it cannot report a failed logon during the reconnect, and
    // the heartbeat is stopped so no tick acts on the closing link.
    Forms().get<frmLogin>().TmrLogin->setEnabled(false);
    tmrHeartBeat->setEnabled(false);
    Winsock1->Close();
    l_Reconnect = 1;
    showLinkPicture(LinkPicture::Down);
    // An abort is shown with word M140 and a reset with M141, each followed by the socket's
    // description.
    const QString word = Number == kConnectionAborted ? QStringLiteral("M140") : QStringLiteral("M141");
    frmMsgbox::showMessage(G_ReturnWords(word) + QLatin1Char(' ') + Description);
    CAction::Act_ClearUp_ReConnect();
    // The reconnect timer is started last, after the clean-up, so its first attempt comes one
    // interval, 3 s, later.
    tmrReConnect->setEnabled(true);
}

void frmMain::mnuLogin_Click()
{
    // Ticks Login and shows the logon dialog, which okAction or Cancel unticks again.
    menus->setChecked(QStringLiteral("mnuLogin"), true);
    Forms().show<frmLogin>();
}

void frmMain::mnuDisconnect_Click()
{
    // The logged-on flag drops before Act_Disconnect, and the initial-data flag after the record
    // sets are closed. The rate-monitor list is then unloaded and its menu entry disabled.
    g_HasLoggedOn = false;
    menus->setChecked(QStringLiteral("mnuLogin"), true);
    CAction::Act_Disconnect();
    CAction::Act_DisConnectCloseRSClosefrm_Main();
    g_InitialDataLoaded = false;
    // A download that will never end leaves no loading window over the logon dialog.
    frmLoading::dismiss();
    Forms().unload<frmRateMonList>();
    menus->setEnabled(QStringLiteral("mnuRateMonitorMaster"), false);
}

void frmMain::mnuRatePrice_Click()
{
    hideAndShow<frmPriceFeed>();
}

void frmMain::mnuRateMonitorMaster_Click()
{
    // The entry is disabled as the list opens, so it cannot be chosen again while it stays
    // disabled.
    menus->setEnabled(QStringLiteral("mnuRateMonitorMaster"), false);
    Forms().show<frmRateMonList>();
}

void frmMain::mnuActiveTrade_Click()
{
    menus->setChecked(QStringLiteral("mnuActiveTrade"), true);
    hideAndShow<frmViewTraders>();
}

void frmMain::mnuInactiveTrade_Click()
{
    menus->setChecked(QStringLiteral("mnuInactiveTrade"), true);
    hideAndShow<frmViewInactiveTraders>();
}

void frmMain::mnuActiveOrder_Click()
{
    menus->setChecked(QStringLiteral("mnuActiveOrder"), true);
    hideAndShow<frmViewOrders>();
}

void frmMain::mnuViewInactiveOrders_Click()
{
    menus->setChecked(QStringLiteral("mnuViewInactiveOrders"), true);
    hideAndShow<frmViewInactiveOrders>();
}

void frmMain::mnuOpenPos_Click()
{
    menus->setChecked(QStringLiteral("mnuOpenPos"), true);
    hideAndShow<frmViewAllOpenPos>();
}

void frmMain::mnuOrderApproval_Click()
{
    menus->setChecked(QStringLiteral("mnuOrderApproval"), true);
    hideAndShow<frmViewOrderApproval>();
}

void frmMain::mnuAddNewOrder_Click()
{
    // The order form is initialised with code "N", zero and empty values before it is shown.
    CAction::Act_Init_AddOrder(QStringLiteral("N"), 0.0, QString(), QString(), QString());
    Forms().show<frmAddOrder>();
}

// The entry is hidden from start-up on, so nothing gives this command today.
void frmMain::mnuRefreshPL_Click()
{
    const CMsgHandler handler;
    // Floating profit and loss is first recalculated for the open positions from the contract and
    // rate dictionaries, and then the blotter's grid is refilled from the same record set.
    handler.CalculateFloatingPLforOpenPositions(g_OpenPositionsRS, g_ContractDict, g_RateDict, QString(), nullptr);
    frmViewAllOpenPos &blotter = Forms().get<frmViewAllOpenPos>();
    handler.DisplayOpenPositions(*blotter.gridViewAllOpenPos, g_OpenPositionsRS, blotter);
}

void frmMain::mnuClientEnquiry_Click()
{
    hideAndShow<FrmClientEnquiry>();
}

void frmMain::mnuChangePassword_Click()
{
    hideAndShow<frmChangePassword>();
}

void frmMain::mnuNews_Click()
{
    hideAndShow<frmNews>();
}

// Empty on purpose: choosing the chart entry does nothing.
void frmMain::mnuChart_Click()
{ }
