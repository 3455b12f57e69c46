#include "blotters/frmViewInactiveOrders.h"

frmViewInactiveOrders::frmViewInactiveOrders()
    : Form(QStringLiteral("frmViewInactiveOrders"))
{
}
