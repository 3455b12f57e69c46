#include "dealing/frmAddTrade.h"

frmAddTrade::frmAddTrade()
    : Form(QStringLiteral("frmAddTrade"))
{ }
