#pragma once

#include <QMainWindow>

class SocketControl;
class Timer;

// The main window. For now only the connection's timers and the link picture.
class frmMain : public QMainWindow
{
public:
    explicit frmMain(SocketControl *socket = nullptr, QWidget *parent = nullptr);
    ~frmMain() override;

    // The main window while one exists, else nullptr.
    static frmMain *instance();

    Timer &tmrHeartBeat() const { return *m_tmrHeartBeat; }
    Timer &tmrReConnect() const { return *m_tmrReConnect; }

    // Puts picture `picture` of MasterImageList into panel 2 of the status bar.
    void showLinkPicture(int picture);

private:
    Timer *m_tmrHeartBeat;
    Timer *m_tmrReConnect;
};
