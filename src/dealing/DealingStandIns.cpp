#include "dealing/DealingActions.h"

// Stand-in until the order form is built: the form opens empty.
void DealingActions::Act_Init_AddOrder(const QString &passIsOpenPos, double passLots, const QString &passContractFx,
    const QString &passBuySell, const QString &passRefNum)
{
    Q_UNUSED(passIsOpenPos);
    Q_UNUSED(passLots);
    Q_UNUSED(passContractFx);
    Q_UNUSED(passBuySell);
    Q_UNUSED(passRefNum);
}
