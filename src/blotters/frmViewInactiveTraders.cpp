#include "blotters/frmViewInactiveTraders.h"

#include <QPushButton>

frmViewInactiveTraders::frmViewInactiveTraders()
    : Form(QStringLiteral("frmViewInactiveTraders"))
    , btnSearch(new QPushButton(this))
{
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
}
