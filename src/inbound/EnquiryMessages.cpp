/*
 * Maps each unit of a client-enquiry answer to a handler that decodes its fixed-offset body and
 * hands the record to the matching CAction step. Every handler first checks that the enquiry
 * window is loaded, so an unwanted unit is neither decoded nor stored. Records go into their lists
 * as they arrive; each list end sorts its list and shows its sum, or shows the whole list for
 * deposits and currency balances.
 */
#include "inbound/EnquiryMessages.h"

#include "app/CAction.h"
#include "core/CClientCCYBalance.h"
#include "core/CClientRecord.h"
#include "core/CDailyLiquidationRecord.h"
#include "core/CDayTradeRecord.h"
#include "core/CDepositInOut.h"
#include "core/COutstandingPosition.h"
#include "core/Global.h"
#include "inbound/CMsgHandler.h"
#include "inbound/FieldReader.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "portfolio/FrmClientEnquiry.h"

namespace {

// An answer is only for the enquiry window that asked for it.
bool enquiryWindowLoaded()
{
    // Only checks whether the window is loaded, so it never creates the window as a side effect.
    return Forms().isLoaded<FrmClientEnquiry>();
}

// The third field is the body size, and each equals the end of the decoder's last field.
// ClientInfoRecord's last F8 sits at 181, so 181 + 8 = 189. OutstandingPositionRecord ends with 10
// bytes of text at 46, which gives 56. CCYBalanceRecord ends with an F8 at 101, which gives 109. A
// change to a decoder's offsets must change its size here. Fit is left at Exact for every route.
constexpr InboundRoute enquiryRoutes[] = {
    {MessageId::ClientEnquiryBegin, &EnquiryMessages::ClientEnquiryBegin, 0},
    {MessageId::ClientInfoRecord, &EnquiryMessages::ClientInfoRecord, 189},
    {MessageId::DayTradeRecord, &EnquiryMessages::DayTradeRecord, 30},
    {MessageId::DayTradeListEnd, &EnquiryMessages::DayTradeListEnd, 0},
    {MessageId::DailyLiquidationRecord, &EnquiryMessages::DailyLiquidationRecord, 39},
    {MessageId::DailyLiquidationListEnd, &EnquiryMessages::DailyLiquidationListEnd, 0},
    {MessageId::OutstandingPositionRecord, &EnquiryMessages::OutstandingPositionRecord, 56},
    {MessageId::OutstandingPositionListEnd, &EnquiryMessages::OutstandingPositionListEnd, 0},
    {MessageId::DepositInOutRecord, &EnquiryMessages::DepositInOutRecord, 53},
    {MessageId::DepositInOutListEnd, &EnquiryMessages::DepositInOutListEnd, 0},
    {MessageId::CCYBalanceRecord, &EnquiryMessages::CCYBalanceRecord, 109},
    {MessageId::CCYBalanceListEnd, &EnquiryMessages::CCYBalanceListEnd, 0},
    {MessageId::ClientEnquiryEnd, &EnquiryMessages::ClientEnquiryEnd, 0},
};

} // namespace

std::span<const InboundRoute> EnquiryMessages::routes()
{
    return enquiryRoutes;
}

CClientRecord EnquiryMessages::decodeClientInfo(const FieldReader &body)
{
    // Text fields run up to offset 96. From there, 8-byte F8 amounts follow, except for 5 bytes of
    // currency text at 104. The name is decoded from the raw body bytes with G_ByteFieldToText and
    // not with fixedText.
    CClientRecord client;
    client.setClientCode(body.fixedText(0, 15));
    client.setClientName(G_ByteFieldToText(body.bytes(), 15, 35));
    client.setHKID(body.fixedText(50, 25));
    client.setHomeTel(body.fixedText(75, 20));
    client.setSuspend(body.fixedText(95, 1));
    client.setBalance(body.real(96));
    client.setCCY(body.fixedText(104, 5));
    client.setProfitLoss(body.real(109));
    client.setEquity(body.real(117));
    client.setInitialMargin(body.real(125));
    client.setMaintenMargin(body.real(133));
    client.setAvailFund(body.real(141));
    client.setPrevEquity(body.real(149));
    client.setFreeMargin(body.real(157));
    client.setExposure(body.real(165));
    client.setCollateral(body.real(173));
    client.setPostDateAmount(body.real(181));
    return client;
}

CDayTradeRecord EnquiryMessages::decodeDayTrade(const FieldReader &body)
{
    // The contract comes from the first 7 bytes, with NULs made blanks and trimmed. The reference
    // follows at 7, and the F8 lots and rate come after it.
    CDayTradeRecord trade;
    trade.setBackOfficeRef(body.fixedText(7, 7));
    trade.setLots(body.real(14));
    trade.setRate(body.real(22));
    trade.setContractFx(body.cleanText(0, 7));
    return trade;
}

CDailyLiquidationRecord EnquiryMessages::decodeDailyLiquidation(const FieldReader &body)
{
    CDailyLiquidationRecord liquidation;
    liquidation.setLots(body.real(7));
    liquidation.setRate(body.real(15));
    liquidation.setReveal(body.real(23));
    liquidation.setProfitLoss(body.real(31));
    liquidation.setContractFx(body.cleanText(0, 7));
    return liquidation;
}

COutstandingPosition EnquiryMessages::decodeOutstandingPosition(const FieldReader &body)
{
    COutstandingPosition position;
    position.setRef(body.fixedText(7, 7));
    position.setLots(body.real(14));
    position.setRate(body.real(22));
    position.setReveal(body.real(30));
    position.setProfitLoss(body.real(38));
    position.setRecordDate(body.fixedText(46, 10));
    position.setContractFx(body.cleanText(0, 7));
    return position;
}

CDepositInOut EnquiryMessages::decodeDepositInOut(const FieldReader &body)
{
    CDepositInOut deposit;
    // Four text fields of 10, 10, 10 and 5 bytes fill offsets 0 to 35. The amount follows, then
    // the value date at 43.
    deposit.setDateInput(body.fixedText(0, 10));
    deposit.setBORef(body.fixedText(10, 10));
    deposit.setCheque(body.fixedText(20, 10));
    deposit.setCCY(body.fixedText(30, 5));
    deposit.setAmount(body.real(35));
    deposit.setValueDate(body.fixedText(43, 10));
    return deposit;
}

CClientCCYBalance EnquiryMessages::decodeCCYBalance(const FieldReader &body)
{
    // There are 5 bytes of currency, then 13 F8 amounts at 8-byte steps from 5 to 101. They come
    // in the same order as the rows of the currency-balance grid (Opening to MarginStatus), which
    // reads them back by these names.
    CClientCCYBalance balance;
    balance.setCCY(G_ByteFieldToText(body.bytes(), 0, 5));
    balance.setOpening(body.real(5));
    balance.setDeposit(body.real(13));
    balance.setExchLevy(body.real(21));
    balance.setInterest(body.real(29));
    balance.setComm(body.real(37));
    balance.setRealizedPL(body.real(45));
    balance.setClosing(body.real(53));
    balance.setForwPL(body.real(61));
    balance.setFltPL(body.real(69));
    balance.setEquity(body.real(77));
    balance.setInitMargin(body.real(85));
    balance.setMainMargin(body.real(93));
    balance.setMarginStatus(body.real(101));
    return balance;
}

void EnquiryMessages::ClientEnquiryBegin(const FieldReader &)
{
    // Passes only when the window is loaded, so a late answer to a closed window cannot start a
    // data load.
    if (enquiryWindowLoaded())
        CAction::Act_StartGetData_ClientEnquiry();
}

void EnquiryMessages::ClientInfoRecord(const FieldReader &body)
{
    if (enquiryWindowLoaded())
        CAction::Act_LoadClientInfo_ClientEnquiry(decodeClientInfo(body));
}

void EnquiryMessages::DayTradeRecord(const FieldReader &body)
{
    if (enquiryWindowLoaded())
        CAction::Act_AddDTToRS_ClientEnquiry(decodeDayTrade(body));
}

void EnquiryMessages::DayTradeListEnd(const FieldReader &)
{
    if (!enquiryWindowLoaded())
        return;
    // The list is sorted before its sum is shown, and the same order holds for the liquidation and
    // position lists.
    CAction::Act_SortDTList_ClientEnquiry();
    CAction::Act_DTDisplaySum_ClientEnquiry();
}

void EnquiryMessages::DailyLiquidationRecord(const FieldReader &body)
{
    if (enquiryWindowLoaded())
        CAction::Act_AddDLToRS_ClientEnquiry(decodeDailyLiquidation(body));
}

void EnquiryMessages::DailyLiquidationListEnd(const FieldReader &)
{
    if (!enquiryWindowLoaded())
        return;
    CAction::Act_SortDLList_ClientEnquiry();
    CAction::Act_DLDisplaySum_ClientEnquiry();
}

void EnquiryMessages::OutstandingPositionRecord(const FieldReader &body)
{
    if (enquiryWindowLoaded())
        CAction::Act_AddOPToRS_ClientEnquiry(decodeOutstandingPosition(body));
}

void EnquiryMessages::OutstandingPositionListEnd(const FieldReader &)
{
    if (!enquiryWindowLoaded())
        return;
    CAction::Act_SortOPList_ClientEnquiry();
    CAction::Act_OPDisplaySum_ClientEnquiry();
}

void EnquiryMessages::DepositInOutRecord(const FieldReader &body)
{
    if (enquiryWindowLoaded())
        CAction::Act_AddIOToRS_ClientEnquiry(decodeDepositInOut(body));
}

void EnquiryMessages::DepositInOutListEnd(const FieldReader &)
{
    if (enquiryWindowLoaded())
        CAction::Act_IODisplayAll_ClientEnquiryInOutDisplayAll();
}

void EnquiryMessages::CCYBalanceRecord(const FieldReader &body)
{
    if (enquiryWindowLoaded())
        CAction::AddCCYBalanceToRS(decodeCCYBalance(body));
}

void EnquiryMessages::CCYBalanceListEnd(const FieldReader &)
{
    // A temporary handler fills the enquiry grid, one column per currency record, from a clone of
    // g_CCYBalanceRS. It does nothing when that set is missing or empty.
    if (enquiryWindowLoaded())
        CMsgHandler().CCYBalDisplayAll();
}

void EnquiryMessages::ClientEnquiryEnd(const FieldReader &)
{
    if (enquiryWindowLoaded())
        CAction::Act_EndGetData_ClientEnquiry();
}
