#pragma once

#include <QPointer>
#include <QPushButton>

#include "platform/Form.h"
#include "platform/Timer.h"

// The logon dialog. For now only the controls that the logon replies touch.
class frmLogin : public Form
{
public:
    frmLogin();

    Timer TmrLogin;
    QPointer<QPushButton> cmdOK;
};
