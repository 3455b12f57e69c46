#include "blotters/frmViewAllOpenPos.h"

frmViewAllOpenPos::frmViewAllOpenPos()
    : Form(QStringLiteral("frmViewAllOpenPos"))
{
}
