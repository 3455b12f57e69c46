#pragma once

#include "platform/Form.h"

class QPushButton;
class Timer;

// The logon dialog. For now only the controls that the logon replies touch.
class frmLogin : public Form
{
public:
    frmLogin();

    QPushButton &cmdOK() const { return *m_cmdOK; }
    Timer &TmrLogin() const { return *m_TmrLogin; }

private:
    QPushButton *m_cmdOK;
    Timer *m_TmrLogin;
};
