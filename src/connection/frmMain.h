#pragma once

#include <memory>

#include <QMainWindow>

#include "connection/LinkWindow.h"

class ImageList;
class MenuRegistry;
class QMdiArea;
class SocketControl;
class StatusBar;
class Timer;
class UnitReader;

// The application's one top-level window: hosts every other window in its MDI area and
// carries the menu, the status bar with the link picture, the two picture lists, the
// socket Winsock1 and the connection's timers. Handlers reach it through instance().
class frmMain : public QMainWindow, public LinkWindow
{
    Q_OBJECT

public:
    // socket: the connection to use, a real Winsock when none is given (tests pass a
    // scripted one); the window takes it as a child.
    explicit frmMain(SocketControl *socket = nullptr, QWidget *parent = nullptr);
    ~frmMain() override;

    // Milliseconds between two heartbeats to the server.
    static constexpr int HeartBeatInterval = 10000;

    // The main window while one exists, else nullptr. The one way handlers reach it.
    static frmMain *instance();

    // "12.0.10": major, minor and revision of this build.
    static QString versionText();
    static QString startupCaption();

    // Start-up: everything after the launch rule, which main() applies before Qt starts.
    void MDIForm_Load();

    MenuRegistry &menus() const { return *m_menus; }
    StatusBar &sbrStatus() const { return *m_sbrStatus; }
    ImageList &MasterImageList() const { return *m_MasterImageList; }
    ImageList &ButtonImageList() const { return *m_ButtonImageList; }
    Timer &tmrHeartBeat() const { return *m_tmrHeartBeat; }
    Timer &tmrReConnect() const { return *m_tmrReConnect; }
    SocketControl &Winsock1() const { return *m_Winsock1; }
    UnitReader &reader() const { return *m_reader; }
    QMdiArea &mdiArea() const { return *m_mdiArea; }

    // LinkWindow
    void showLinkPicture(int picture) override;
    void switchOnHeartBeat() override;
    // Sets tmrHeartBeat to its interval and switches it on.
    void startHeartBeat();
    QString logonUserText() const override;
    QString logonPasswordText() const override;
    void breakLink() override;

    // Number of the next reconnect attempt; it stops at one past the last attempt.
    qint16 l_Reconnect = 0;

    // Timer and socket event procedures.
    void tmrHeartBeat_Timer();
    void tmrReConnect_Timer();
    void Winsock1_Connect();
    void Winsock1_DataArrival();
    void Winsock1_Error(int Number, const QString &Description);

    // Menu commands.
    void mnuLogin_Click();
    void mnuDisconnect_Click();
    void mnuRatePrice_Click();
    void mnuRateMonitorMaster_Click();
    void mnuActiveTrade_Click();
    void mnuInactiveTrade_Click();
    void mnuActiveOrder_Click();
    void mnuViewInactiveOrders_Click();
    void mnuOpenPos_Click();
    void mnuOrderApproval_Click();
    void mnuAddNewOrder_Click();
    void mnuRefreshPL_Click();
    void mnuClientEnquiry_Click();
    void mnuChangePassword_Click();
    void mnuNews_Click();
    void mnuChart_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildPictures();
    void buildTimers();
    void connectSocket();
    void loadIcon();
    void MDIForm_Unload();

    QMdiArea *m_mdiArea;
    MenuRegistry *m_menus;
    StatusBar *m_sbrStatus;
    ImageList *m_MasterImageList;
    ImageList *m_ButtonImageList;
    Timer *m_tmrHeartBeat;
    Timer *m_tmrReConnect;
    SocketControl *m_Winsock1;
    std::unique_ptr<UnitReader> m_reader;
};

// The main window for handlers that cannot work without it; raises
// RuntimeError(InvalidState) when there is none.
frmMain &mainWindow();
