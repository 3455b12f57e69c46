/*
 * Holds one order-approval request with each text field kept at a fixed width padded with NULs.
 * readDataFromByteArray decodes the server's packed record field by field at fixed offsets and
 * passes each value through the same setters. Text read from bytes and text set by callers
 * therefore both end up cleaned, cut and NUL-filled.
 */
#include "blotters/StructOrdAppReq.h"

#include "core/Global.h"
#include "core/RecordFields.h"
#include "platform/ByteReader.h"

namespace {

// Cleaned, cut to the width and filled with NULs up to it.
QString nulFilled(const QString &value, int width)
{
    // Worked, width 4: "AB" becomes "AB\0\0" and "ABCDEF" becomes "ABCD". Cleaning first turns
    // incoming NULs to blanks and trims, so existing padding is dropped before refilling.
    return cleanKey(value).left(width).leftJustified(width, QChar(u'\0'));
}

} // namespace

// A new request holds NULs at every text width and the zero date from RecordFields as its expiry.
StructOrdAppReq::StructOrdAppReq()
    : m_ActionType(RecordFields::nulText(ActionTypeLen))
    , m_OrderStatus(RecordFields::nulText(OrderStatusLen))
    , m_BuySell(RecordFields::nulText(BuySellLen))
    , m_BoContractCode(RecordFields::nulText(BoContractCodeLen))
    , m_ClientCode(RecordFields::nulText(ClientCodeLen))
    , m_ContractCode(RecordFields::nulText(ContractCodeLen))
    , m_ExpiryDate(RecordFields::oleZeroDate())
    , m_ExpiryMode(RecordFields::nulText(ExpiryModeLen))
    , m_IsLockOrder(RecordFields::nulText(IsLockOrderLen))
    , m_OrderType(RecordFields::nulText(OrderTypeLen))
    , m_ClosePositionRefNum(RecordFields::nulText(ClosePositionRefNoLen))
    , m_TriggerOrder(RecordFields::nulText(TriggerOrderLen))
    , m_Remarks(RecordFields::nulText(RemarksLen))
    , m_AnalysisCode(RecordFields::nulText(AnalysisCodeLen))
{ }

void StructOrdAppReq::setActionType(const QString &value)
{
    m_ActionType = nulFilled(value, ActionTypeLen);
}
void StructOrdAppReq::setOrderStatus(const QString &value)
{
    m_OrderStatus = nulFilled(value, OrderStatusLen);
}
void StructOrdAppReq::setBuySell(const QString &value)
{
    m_BuySell = nulFilled(value, BuySellLen);
}
void StructOrdAppReq::setBoContractCode(const QString &value)
{
    m_BoContractCode = nulFilled(value, BoContractCodeLen);
}
void StructOrdAppReq::setClientCode(const QString &value)
{
    m_ClientCode = nulFilled(value, ClientCodeLen);
}
void StructOrdAppReq::setContractCode(const QString &value)
{
    m_ContractCode = nulFilled(value, ContractCodeLen);
}
void StructOrdAppReq::setExpiryMode(const QString &value)
{
    m_ExpiryMode = nulFilled(value, ExpiryModeLen);
}
void StructOrdAppReq::setIsLockOrder(const QString &value)
{
    m_IsLockOrder = nulFilled(value, IsLockOrderLen);
}
void StructOrdAppReq::setOrderType(const QString &value)
{
    m_OrderType = nulFilled(value, OrderTypeLen);
}
void StructOrdAppReq::setClosePositionRefNum(const QString &value)
{
    m_ClosePositionRefNum = nulFilled(value, ClosePositionRefNoLen);
}
void StructOrdAppReq::setTriggerOrder(const QString &value)
{
    m_TriggerOrder = nulFilled(value, TriggerOrderLen);
}
void StructOrdAppReq::setRemarks(const QString &value)
{
    m_Remarks = nulFilled(value, RemarksLen);
}
void StructOrdAppReq::setAnalysisCode(const QString &value)
{
    m_AnalysisCode = nulFilled(value, AnalysisCodeLen);
}

// The offsets run without gaps: each four-byte number, eight-byte date or double and fixed-width
// text starts where the one before ends, e.g. action at 4 plus 15 puts the status at 19. The last
// field ends at byte 278.
void StructOrdAppReq::readDataFromByteArray(QByteArrayView data)
{
    const ByteReader in(data);
    setOrderApprovalNo(in.int32At(0));
    setActionType(in.textAt(4, 15));
    setOrderStatus(in.textAt(19, 15));
    setBuySell(in.textAt(34, 1));
    setBoContractCode(in.textAt(35, 15));
    setClientCode(in.textAt(50, 12));
    setContractCode(in.textAt(62, 15));
    setExpiryDate(in.dateAt(77));
    setExpiryMode(in.textAt(85, 15));
    setIsLockOrder(in.textAt(100, 1));
    setLot(in.doubleAt(101));
    setOrderType(in.textAt(109, 20));
    setRate(in.doubleAt(129));
    setClosePositionRefNum(in.textAt(137, 10));
    setTriggerOrder(in.textAt(147, 4));
    setExecutionRate(in.doubleAt(151));
    setRemarks(in.textAt(159, 100));
    setAnalysisCode(in.textAt(259, 3));
    setOcoStopRate(in.doubleAt(262));
    // The order and OCO numbers close the record, four bytes each at 270 and 274.
    setOrderNo(in.int32At(270));
    setOcoRefNo(in.int32At(274));
}
