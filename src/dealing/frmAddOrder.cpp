#include "dealing/frmAddOrder.h"

frmAddOrder::frmAddOrder()
    : Form(QStringLiteral("frmAddOrder"))
{ }
