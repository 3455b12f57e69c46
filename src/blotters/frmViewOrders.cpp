#include "blotters/frmViewOrders.h"

frmViewOrders::frmViewOrders()
    : Form(QStringLiteral("frmViewOrders"))
{
}
