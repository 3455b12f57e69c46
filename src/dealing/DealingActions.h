#pragma once

#include <memory>

#include <QString>
#include <QStringList>

class CFxRecord;
class CQMQuoteReply;
class FlexGrid;
class RecordSet;
class frmAddTrade;
class frmPriceFeed;

// The procedures of the price board and dealing, reached as CAction::...
// Unless a line says otherwise each traps its errors with the standard box naming CAction.
struct DealingActions
{
    // Price board.
    static void Act_Init_PriceFeed(frmPriceFeed &tmpFrmFreePrice);
    // One row per contract that has a rate: those of the contract list in its order, then the
    // others in rate order. Each rate record's PosNum becomes its row.
    static void Act_LoadRateToGrid();
    static void Act_EnablePriceRateUpdate();
    static void Act_DisplayColorUpdate_PriceFeed(FlexGrid &passGrid, const QString &passUpDown, int passRow);
    static void Act_DisplaySuspendActive_PriceFeed(FlexGrid &passGrid, int passRow, const QString &passColor);

    // Rate dictionary and price updates.
    static void Act_AddRateDict(
        const std::shared_ptr<CFxRecord> &tmpFxRecord, const std::shared_ptr<RecordSet> &myRecordSet);
    // No error box: an error reaches the dispatcher; the steps done before it stand.
    static void Act_UpdatePriceRate(const CFxRecord &tmpFx);
    static void Act_UpdateContractStatus(const CFxRecord &passFxRecord);

    // Deal ticket and order form.
    // Prepares the order form: "N" a new order on any contract, anything else the closing
    // of the open position passRefNum.
    static void Act_Init_AddOrder(const QString &passIsOpenPos, double passLots, const QString &passContractFx,
        const QString &passBuySell, const QString &passRefNum);
    // Opens a fresh deal ticket (closing the one open) on an active contract: "N" a new trade,
    // on passOpenPosContract or else the contract of the board's row under the mouse; anything
    // else the liquidation of passRefNum, or with open_position_liquidation_mode of the listed
    // positions. A contract the contract list lacks, or whose quote direction is no whole
    // number, shows the box and opens nothing.
    static void Act_Click_PriceFeed(const QString &IsOpenPos, const QString &passOpenPosContract, double passLots,
        const QString &passBuySellCode, const QString &passRefNum, bool open_position_liquidation_mode,
        const QStringList &open_position_buy = QStringList(), const QStringList &open_position_sell = QStringList());
    // The ticket's side of a trade from the pressed button: "B" Bid, "A" Ask.
    static void Act_CheckBuySell_AddTrade(const QString &tmpContract, const QString &tmpBidAsk);
    // Checks the lots and asks the server for a quote on the ticket's contract.
    static void Act_RequestClick_AddTrade();
    // Withdraws the quote (telling the server unless it was automatic); the ticket is idle again.
    static void Act_CancelClick_AddTrade(frmAddTrade &tmpForm);
    static void Act_UpdatePrice_AddTrade(
        const QString &passBid, const QString &passAsk, const QString &passContract, const QString &passQuoteRef);
    // The deal ticket's answers to its quote request. The dispatcher hands over only the
    // answers that the open ticket waits for (frmAddTrade::takes...).
    static void Act_QM_AutoQuoteReply(frmAddTrade &tmpForm);
    static void Act_NoQuoteManager(frmAddTrade &tmpForm);
    static void Act_QMQuoteReply(frmAddTrade &tmpForm, const CQMQuoteReply &tmpQMQReply);

    // Order form. The choice procedures run from the form's lists, each ending with the
    // advice refresh: the rule lookup, then the display.
    static void Act_comboOrderTypeClick_AddOrder();
    static void Act_comboContractClick_AddOrder();
    static void Act_comboBuySellClick_AddOrder();
    // A price the board streams in, formatted with the contract's decimals.
    static void Act_UpdatePrice_AddOrder(const QString &passBid, const QString &passAsk, const QString &passContract);
    // Sets the form's comparison values by the contract type, side and order type.
    static void Act_CheckOrderAdvice_AddOrder(
        const QString &passContract, const QString &passBuySell, const QString &passOrderType);
    // Shows the advised rate (and the stop leg's for one-cancels-other) from the shown prices.
    static void Act_DisplayAdvice_AddOrder();
    // The OK button: checks the entries, then sends the order and closes the form, or shows
    // what to correct and keeps it open.
    static void Act_CheckErrorSend_AddOrder();

    // The move of a tick against the stored price: "U" when either side rose, else "D" when
    // either side fell, else "S".
    static QString priceMove(const CFxRecord &stored, const CFxRecord &incoming);
};
