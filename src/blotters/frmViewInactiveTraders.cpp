#include "blotters/frmViewInactiveTraders.h"

frmViewInactiveTraders::frmViewInactiveTraders()
    : Form(QStringLiteral("frmViewInactiveTraders"))
{
}
