#pragma once

#include <QString>

// The procedures of the price board, the deal ticket and the order entry, reached as CAction::...
struct DealingActions
{
    // Prepares the order form: "N" a new order on any contract, anything else the closing
    // of the open position passRefNum.
    static void Act_Init_AddOrder(const QString &passIsOpenPos, double passLots, const QString &passContractFx,
        const QString &passBuySell, const QString &passRefNum);
};
