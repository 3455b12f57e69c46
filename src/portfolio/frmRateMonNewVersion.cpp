#include "portfolio/frmRateMonNewVersion.h"

frmRateMonNewVersion::frmRateMonNewVersion()
    : Form(QStringLiteral("frmRateMonNewVersion"))
{ }

void frmRateMonNewVersion::UpdateRateMon(const CFxRecord &myFxRecord)
{
    ++m_updateCount;
    m_lastUpdate = myFxRecord;
}
