#include "portfolio/frmRateMonList.h"

frmRateMonList::frmRateMonList()
    : Form(QStringLiteral("frmRateMonList"))
{
}
