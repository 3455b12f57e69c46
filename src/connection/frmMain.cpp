#include "connection/frmMain.h"

#include "platform/Timer.h"

namespace {
frmMain *theMainWindow = nullptr;
}

frmMain::frmMain(SocketControl *, QWidget *parent)
    : QMainWindow(parent)
    , m_tmrHeartBeat(new Timer(this))
    , m_tmrReConnect(new Timer(this))
{
    setObjectName(QStringLiteral("frmMain"));
    m_tmrHeartBeat->setInterval(10000);
    m_tmrReConnect->setInterval(3000);
    theMainWindow = this;
}

frmMain::~frmMain()
{
    if (theMainWindow == this)
        theMainWindow = nullptr;
}

frmMain *frmMain::instance()
{
    return theMainWindow;
}

void frmMain::showLinkPicture(int)
{ }
