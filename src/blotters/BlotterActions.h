#pragma once

#include <QString>

class COpenPosition;
class DatePicker;
class FlexGrid;
class frmViewAllOpenPos;
class frmViewOrders;
class frmViewTraders;

// The procedures of the blotters, reached as CAction::...
// They keep no state; each traps its errors with the standard box naming CAction.
struct BlotterActions
{
    // Removes row 1 while the grid has three rows or more: the heading and blank rows stay.
    static void Act_ClearGrid_All(FlexGrid &passGrid);

    // Trade and order blotters: every row of g_ActiveTradesRS or g_ActiveOrdersRS inserted
    // at row 1, so the last one stands on top; nothing when the record set is empty.
    static void Act_LoadTradeToGrid_ViewTraders(frmViewTraders &tmpForm);
    static void Act_LoadOrderToGrid_ViewOrders(frmViewOrders &tmpForm);

    // Open-position blotter: column widths, captions, headings and the heading map.
    static void Act_Init_ViewAllOpenPos(frmViewAllOpenPos &tmpForm);
    // Every position of g_OpenPositionsRS inserted at row 1, so the last one stands on top.
    static void Act_LoadAllOpenPosToGrid_ViewAllOpenPos(frmViewAllOpenPos &tmpForm);
    // Appends the position as one row of g_OpenPositionsRS, texts as received.
    static void Act_Add_ViewAllOpenPosToRS(const COpenPosition &passAllOpenPos);
    // Inserts the position as row 1 of the blotter's grid.
    static void Act_AddOneOpenPosToGrid_ViewAllOpenPos(
        frmViewAllOpenPos &tmpfrmViewAllOpenPos, const COpenPosition &tmpOpenPosition);
    // Removes the position whose cleaned reference equals the cleaned tmpRefNum from
    // g_OpenPositionsRS and its first row from the blotter's grid; a reference not held
    // changes nothing.
    static void Act_RemoveOpenPos_ViewAllOpenPos(const QString &tmpRefNum);
    // Arranges the deal ticket for the liquidation of position passRefNum: its lots, the title,
    // the Lock box disabled and the price side that cannot close it hidden; with positions
    // listed on the ticket, the layout for several positions. multi_liquidation is not read.
    static void Act_AddTradeFormSetting_ViewAllOpenPos(const QString &passRefNum, double passLots,
        const QString &passBuySellCode, const QString &passContractType, bool multi_liquidation);

    // Trade and order history: both pickers at the local clock's moment T, the start on the
    // first of T's month, neither before T less 60 days, the start not after T.
    static void Act_Init_DTDate_Inactive(DatePicker &passStartDate, DatePicker &passEndDate);
};
