#include "connection/frmLogin.h"

frmLogin::frmLogin()
    : Form(QStringLiteral("frmLogin"), Hosting::TopLevel)
    , cmdOK(new QPushButton(this))
{
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
}
