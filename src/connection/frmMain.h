#pragma once

#include "platform/Form.h"
#include "platform/Timer.h"

// The main window. For now only the connection's timers and the link picture.
class frmMain : public Form
{
public:
    frmMain();

    // Puts picture `picture` of MasterImageList into panel 2 of the status bar.
    void showLinkPicture(int picture);
    int linkPicture() const { return m_linkPicture; }

    Timer tmrHeartBeat;
    Timer tmrReConnect;

private:
    int m_linkPicture = 0;
};
