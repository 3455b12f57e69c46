#include "blotters/frmViewInactiveOrders.h"

#include <QPushButton>

frmViewInactiveOrders::frmViewInactiveOrders()
    : Form(QStringLiteral("frmViewInactiveOrders"))
    , btnSearch(new QPushButton(this))
{
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
}
