#pragma once

#include <span>

#include "inbound/InboundRoute.h"

class CClientCCYBalance;
class CClientRecord;
class CDailyLiquidationRecord;
class CDayTradeRecord;
class CDepositInOut;
class COutstandingPosition;
class FieldReader;

// The server's answer to a client enquiry: the account summary, five lists each closed by
// its end message, and the end of the answer. An answer is only for the enquiry window that
// asked: while that window is not loaded every unit of it is passed over unread, so a late
// answer neither opens the window (which would send another enquiry) nor leaves rows behind.
class EnquiryMessages
{
public:
    static std::span<const InboundRoute> routes();

    static CClientRecord decodeClientInfo(const FieldReader &body);
    static CDayTradeRecord decodeDayTrade(const FieldReader &body);
    static CDailyLiquidationRecord decodeDailyLiquidation(const FieldReader &body);
    static COutstandingPosition decodeOutstandingPosition(const FieldReader &body);
    static CDepositInOut decodeDepositInOut(const FieldReader &body);
    static CClientCCYBalance decodeCCYBalance(const FieldReader &body);

    static void ClientEnquiryBegin(const FieldReader &body);
    static void ClientInfoRecord(const FieldReader &body);
    static void DayTradeRecord(const FieldReader &body);
    static void DayTradeListEnd(const FieldReader &body);
    static void DailyLiquidationRecord(const FieldReader &body);
    static void DailyLiquidationListEnd(const FieldReader &body);
    static void OutstandingPositionRecord(const FieldReader &body);
    static void OutstandingPositionListEnd(const FieldReader &body);
    static void DepositInOutRecord(const FieldReader &body);
    static void DepositInOutListEnd(const FieldReader &body);
    static void CCYBalanceRecord(const FieldReader &body);
    static void CCYBalanceListEnd(const FieldReader &body);
    static void ClientEnquiryEnd(const FieldReader &body);
};
