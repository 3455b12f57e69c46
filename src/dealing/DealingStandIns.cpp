// Stand-ins until the order form is built.
#include "dealing/DealingStandIns.h"

#include "dealing/DealingActions.h"

// The record of the order form's price pushes, kept until the form itself exists.
QList<PricePushCall> &recordedAddOrderPricePushes()
{
    // A function-local static: one list for the program's life, made on the first call, so every
    // caller appends to and reads the same record.
    static QList<PricePushCall> calls;
    return calls;
}

void DealingActions::Act_UpdatePrice_AddOrder(
    const QString &passBid, const QString &passAsk, const QString &passContract)
{
    // Each push is appended in call order; this code removes none.
    recordedAddOrderPricePushes().append({passBid, passAsk, passContract});
}

// The form opens empty.
void DealingActions::Act_Init_AddOrder(const QString &passIsOpenPos, double passLots, const QString &passContractFx,
    const QString &passBuySell, const QString &passRefNum)
{
    Q_UNUSED(passIsOpenPos);
    Q_UNUSED(passLots);
    Q_UNUSED(passContractFx);
    Q_UNUSED(passBuySell);
    Q_UNUSED(passRefNum);
}
