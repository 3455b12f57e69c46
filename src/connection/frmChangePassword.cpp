#include "connection/frmChangePassword.h"

frmChangePassword::frmChangePassword()
    : Form(QStringLiteral("frmChangePassword"))
{ }
