#include "blotters/frmViewOrders.h"

#include "platform/FlexGrid.h"

frmViewOrders::frmViewOrders()
    : Form(QStringLiteral("frmViewOrders"))
    , gridViewOrders(new FlexGrid(this))
{
    gridViewOrders->setObjectName(QStringLiteral("gridViewOrders"));
    gridViewOrders->setRows(2);
    gridViewOrders->setFixedRows(1);
    gridViewOrders->setFixedCols(0);
}
