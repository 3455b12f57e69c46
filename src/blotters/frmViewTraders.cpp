#include "blotters/frmViewTraders.h"

frmViewTraders::frmViewTraders()
    : Form(QStringLiteral("frmViewTraders"))
{
}
