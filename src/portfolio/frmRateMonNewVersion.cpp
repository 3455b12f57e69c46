#include "portfolio/frmRateMonNewVersion.h"

frmRateMonNewVersion::frmRateMonNewVersion()
    : Form(QStringLiteral("frmRateMonNewVersion"))
{
}
