// Stand-ins until the rate-monitor windows are built.
#include "portfolio/PortfolioActions.h"

#include "core/Global.h"
#include "portfolio/frmRateMonNewVersion.h"

void PortfolioActions::UpdateRateMon(const CFxRecord &myFxRecord)
{
    const QPointer<frmRateMonNewVersion> *tile = g_RateMonFormDict.find(cleanKey(myFxRecord.ContractID()));
    // Only a registered window that still exists is refreshed; no entry, or an entry whose window
    // has been deleted, does nothing.
    if (tile && *tile)
        (*tile)->UpdateRateMon(myFxRecord);
}
