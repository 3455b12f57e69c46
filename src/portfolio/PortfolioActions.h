#pragma once

class CClientCCYBalance;
class CClientRecord;
class CDailyLiquidationRecord;
class CDayTradeRecord;
class CDepositInOut;
class CFxRecord;
class COutstandingPosition;

// The procedures of the client portfolio, rate monitor and news, reached as CAction::...
// Unless a line says otherwise each traps its errors with the standard box naming CAction.
struct PortfolioActions
{
    // Refreshes the contract's rate-monitor window, when it has one, from a price it was
    // given: the move colour of the bid, each side whose price is not negative, and the high
    // and the low when both their prices are not negative. No error box: an error reaches
    // the caller.
    static void UpdateRateMon(const CFxRecord &myFxRecord);

    // Client enquiry. The procedures that show something work on the loaded enquiry window
    // and do nothing when it is not loaded.

    // Row labels of the currency-balance grid and heading rows of the four list grids.
    static void Act_InitGrid_ClientEnquiry();
    // Opens an answer: nothing to do.
    static void Act_StartGetData_ClientEnquiry();
    // Ends the window's waiting state and clears g_EnquiryBusy.
    static void Act_EndGetData_ClientEnquiry();
    // The account summary into the text boxes of the General page.
    static void Act_LoadClientInfo_ClientEnquiry(const CClientRecord &tmpClient);

    // One row appended to the list's record set, values as in the record.
    static void Act_AddDTToRS_ClientEnquiry(const CDayTradeRecord &DayTrade);
    static void Act_AddDLToRS_ClientEnquiry(const CDailyLiquidationRecord &LiqTrade);
    static void Act_AddOPToRS_ClientEnquiry(const COutstandingPosition &OutTrade);
    static void Act_AddIOToRS_ClientEnquiry(const CDepositInOut &InOut);
    // No error box: an error reaches the caller.
    static void AddCCYBalanceToRS(const CClientCCYBalance &CCYBalance);

    // The distinct contracts of a list in order of first appearance; the day-trade list is
    // rebuilt, the other two only gain new contracts.
    static void Act_SortDTList_ClientEnquiry();
    static void Act_SortDLList_ClientEnquiry();
    static void Act_SortOPList_ClientEnquiry();

    // SUMMARY (per contract) and DETAIL (per record) views of the three lists.
    static void Act_DTDisplaySum_ClientEnquiry();
    static void Act_DTDisplayAll_ClientEnquiry();
    static void Act_DLDisplaySum_ClientEnquiry();
    static void Act_DLDisplayAll_ClientEnquiry();
    static void Act_OPDisplaySum_ClientEnquiry();
    static void Act_OPDisplayAll_ClientEnquiry();
    // Every deposit and withdrawal, the last one received on top.
    static void Act_IODisplayAll_ClientEnquiryInOutDisplayAll();
};
