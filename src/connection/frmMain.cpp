#include "connection/frmMain.h"

frmMain::frmMain()
    : Form(QStringLiteral("frmMain"), Hosting::TopLevel)
{
    tmrHeartBeat.setInterval(10000);
    tmrReConnect.setInterval(3000);
}

void frmMain::showLinkPicture(int picture)
{
    m_linkPicture = picture;
}
