#pragma once

#include <memory>

#include <QString>

class COpenPosition;
class CSTOrderRecord;
class CSTTradeRecord;
class DatePicker;
class FlexGrid;
class RecordSet;
class frmViewAllOpenPos;
class frmViewInactiveOrders;
class frmViewInactiveTraders;
class frmViewOrders;
class frmViewTraders;

// The procedures of the blotters, reached as CAction::...
// They keep no state; each traps its errors with the standard box naming CAction.
struct BlotterActions
{
    // Removes row 1 while the grid has three rows or more: the heading and blank rows stay.
    static void Act_ClearGrid_All(FlexGrid &passGrid);

    // Status words: the word of a cleaned server code, or the code itself when its table
    // lacks it. The two order-approval lookups pass their errors on.
    static QString Act_MatchingTradeStatus_Trade(const QString &text);
    static QString Act_MatchingTradeType_Trade(const QString &text);
    static QString Act_MatchingOrderType_Order(const QString &text);
    static QString Act_MatchingOrderStatus_Order(const QString &text);
    static QString Act_MatchingOrderExpiryMode_Order(const QString &text);
    static QString Act_MatchingAction_OrderApproval(const QString &text);
    static QString Act_MatchingBuySell_OrderApproval(const QString &text);
    static QString Act_MatchingIsLock_Both(const QString &text);

    // Trade blotter: widths, headings and captions.
    static void Act_Init_ViewTraders(frmViewTraders &tmpForm);
    // Every row of g_ActiveTradesRS inserted at row 1, so the last one stands on top; nothing
    // when the record set is empty.
    static void Act_LoadTradeToGrid_ViewTraders(frmViewTraders &tmpForm);
    // Inserts the new trade as row 1 and shows the new-trade notice.
    // A blotter not loaded (null) lists the trade when it loads; the notice shows either way.
    static void Act_AddOneTradeToGrid_ViewTraders(frmViewTraders *tmpfrmViewTraders, const CSTTradeRecord &tmpTrade);
    // Stores the new status and executed lots in the trade's row of g_ActiveTradesRS and, when
    // the loaded blotter lists the trade, repaints its row and shows the notice. A blotter not
    // loaded is left so: it lists the changed row when it loads.
    static void Act_UpdateStatus_Trade(const CSTTradeRecord &tmpTrade);

    // Order blotter: widths, headings and captions.
    static void Act_Init_ViewOrders(frmViewOrders &tmpForm);
    // Every row of g_ActiveOrdersRS inserted at row 1, so the last one stands on top.
    static void Act_LoadOrderToGrid_ViewOrders(frmViewOrders &tmpForm);
    // Appends the order as one whole row, texts as received and isNewOrder "Y"; an order
    // number already held is added again.
    static void Act_Add_OrderToRS(const CSTOrderRecord &passOrder, const std::shared_ptr<RecordSet> &tmpRS);
    // Inserts the new order as row 1 and shows the new-order notice.
    // A blotter not loaded (null) lists the order when it loads; the notice shows either way.
    static void Act_AddOneOrderToGrid_ViewOrders(frmViewOrders *tmpfrmViewOrders, const CSTOrderRecord &tmpOrder);
    // Stores status, lots, amounts and last change in the order's row of g_ActiveOrdersRS and,
    // when the loaded blotter lists the order, repaints its row and shows the notice.
    static void Act_UpdateStatus_Order(const CSTOrderRecord &tmpOrder);
    // A double-click in the order blotter: on the number of a working order, the confirmation
    // of its cancellation; on one that can no longer be cancelled, the refusal notice.
    static void Act_CancelOrder_frmViewOrders(FlexGrid &passGrid);
    // The server's answer to a cancel request, worded in the shared message window.
    static void Act_DelectTradeOrderResponse_Server(
        const QString &tmpRefNum, const QString &tmpType, const QString &tmpStatus, const QString &tmpRemark);

    // Open-position blotter: column widths, captions, headings and the heading map.
    static void Act_Init_ViewAllOpenPos(frmViewAllOpenPos &tmpForm);
    // Every position of g_OpenPositionsRS inserted at row 1, so the last one stands on top.
    static void Act_LoadAllOpenPosToGrid_ViewAllOpenPos(frmViewAllOpenPos &tmpForm);
    // Appends the position as one row of g_OpenPositionsRS, texts as received.
    static void Act_Add_ViewAllOpenPosToRS(const COpenPosition &passAllOpenPos);
    // Inserts the position as row 1 of the blotter's grid, once Act_Add_ViewAllOpenPosToRS has
    // appended it: only while the record set's current row is that position.
    static void Act_AddOneOpenPosToGrid_ViewAllOpenPos(
        frmViewAllOpenPos &tmpfrmViewAllOpenPos, const COpenPosition &tmpOpenPosition);
    // Removes the position whose cleaned reference equals the cleaned tmpRefNum from
    // g_OpenPositionsRS and its first row from the blotter's grid; a reference not held
    // changes nothing.
    static void Act_RemoveOpenPos_ViewAllOpenPos(const QString &tmpRefNum);
    // A double-click on a position row's close-by-order cell (column 0) prepares the order form
    // to close that position; on its liquidation cell (column 1) opens the deal ticket to
    // liquidate it at market. Any other cell does nothing.
    static void Act_CheckGrid_ViewAllOpenPos(FlexGrid &passGrid);
    // The same with several rows ticked: the liquidation cell opens one ticket for every
    // ticked position, split into buy and sell references; the close-by-order cell acts on
    // its own row only.
    static void Act_CheckGrid_ViewAllOpenPosEX(FlexGrid &passGrid);
    // Arranges the deal ticket for the liquidation of position passRefNum: its lots, the title,
    // the Lock box disabled and the price side that cannot close it hidden; with positions
    // listed on the ticket, the layout for several positions. multi_liquidation is not read.
    static void Act_AddTradeFormSetting_ViewAllOpenPos(const QString &passRefNum, double passLots,
        const QString &passBuySellCode, const QString &passContractType, bool multi_liquidation);

    // Trade and order history: both pickers at the local clock's moment T, the start on the
    // first of T's month, neither before T less 60 days, the start not after T.
    static void Act_Init_DTDate_Inactive(DatePicker &passStartDate, DatePicker &passEndDate);
    // Column widths, headings and the captions of the window and its buttons and labels.
    static void Act_Init_ViewInactiveTraders(frmViewInactiveTraders &tmpForm);
    static void Act_Init_ViewInactiveOrders(frmViewInactiveOrders &tmpForm);
    // Every row of g_InactiveTradesRS or g_InactiveOrdersRS inserted at row 1, so the last one
    // received stands on top; nothing when the record set is empty.
    static void Act_LoadTradeToGrid_ViewInactiveTraders(frmViewInactiveTraders &tmpfrmInactiveViewTraders);
    static void Act_LoadOrderToGrid_ViewInactiveOrders(frmViewInactiveOrders &tmpfrmViewInactiveOrders);
};
