#include "connection/frmLogin.h"

#include <QPushButton>

#include "platform/Timer.h"

frmLogin::frmLogin()
    : Form(QStringLiteral("frmLogin"), Hosting::TopLevel)
    , m_cmdOK(new QPushButton(this))
    , m_TmrLogin(new Timer(this))
{
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
}
