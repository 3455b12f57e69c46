#include "blotters/frmViewTraders.h"

#include "platform/FlexGrid.h"

frmViewTraders::frmViewTraders()
    : Form(QStringLiteral("frmViewTraders"))
    , gridViewTraders(new FlexGrid(this))
{
    gridViewTraders->setObjectName(QStringLiteral("gridViewTraders"));
    gridViewTraders->setRows(2);
    gridViewTraders->setFixedRows(1);
    gridViewTraders->setFixedCols(0);
}
