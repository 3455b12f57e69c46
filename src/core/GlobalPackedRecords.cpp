// Decoding of the packed order and trade records of the module Global.
#include "core/CSTOrderRecord.h"
#include "core/CSTTradeRecord.h"
#include "core/Global.h"

#include "platform/ByteReader.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"

namespace {

// Byte lengths of the packed records. Each record's last field ends exactly here: the order's
// trigger number is at 402 plus 4 bytes, and the trade's indicator is at 313 plus 10 bytes.
constexpr int kPackedOrderSize = 406;
constexpr int kPackedTradeSize = 323;

// This is only a lower bound; a longer body passes, and decodePacked then reads just the first
// `size` bytes.
void requireSize(QByteArrayView body, int size)
{
    if (body.size() < size)
        throw RuntimeError(RuntimeError::Kind::ShortBody, QStringLiteral("packed record too short"));
}

// Text fields go through the ANSI code page at their byte widths, so a Chinese remark reads
// correctly; NULs and blanks stay as the record keeps them.
CSTOrderRecord decodeOrder(const ByteReader &in)
{
    // Offsets are fixed byte positions in the packed layout. int32 fields take 4 bytes, doubles
    // and dates take 8, and texts take their stated width; for example, the client code spans 4 to
    // 18 and the contract starts at 19. Any change must keep every offset matching that layout
    // byte for byte.
    CSTOrderRecord order;
    order.setOrderNum(in.int32At(0));
    order.setClientCode(in.textAt(4, 15));
    order.setContractFx(in.textAt(19, 10));
    order.setBSCode(in.textAt(29, 1));
    order.setLots(in.doubleAt(30));
    order.setRate(in.doubleAt(38));
    order.setContractMargin(in.doubleAt(46));
    order.setOrderDate(in.dateAt(54));
    order.setOrderStatus(in.textAt(62, 20));
    order.setIsLockTrade(in.textAt(82, 1));
    order.setExpiryMode(in.textAt(83, 1));
    order.setExpiryDate(in.dateAt(84));
    order.setOrderType(in.textAt(92, 20));
    order.setClientSpread(in.doubleAt(112));
    order.setRemarks(in.textAt(120, 100));
    order.setReferenceRate(in.doubleAt(220));
    order.setCCY1Amt(in.doubleAt(228));
    order.setCCY2Amt(in.doubleAt(236));
    order.setAcceptedBy(in.textAt(244, 50));
    order.setPriceHitDate(in.dateAt(294));
    order.setCreator(in.textAt(302, 50));
    order.setExecutionRate(in.doubleAt(352));
    order.setLastModifiedBy(in.textAt(360, 20));
    order.setLastModifiedDate(in.dateAt(380));
    order.setClosingPosition(in.textAt(388, 10));
    order.setOCOOrderNum(in.int32At(398));
    order.setTriggerOrderNum(in.int32At(402));
    return order;
}

// The trade inserts ExecutedLots at 38. This puts Rate, margin, date, status and IsLockTrade each
// 8 bytes past their order offsets, and after that the two layouts diverge.
CSTTradeRecord decodeTrade(const ByteReader &in)
{
    CSTTradeRecord trade;
    trade.setTradeNum(in.int32At(0));
    trade.setClientCode(in.textAt(4, 15));
    trade.setContractFx(in.textAt(19, 10));
    trade.setBSCode(in.textAt(29, 1));
    trade.setLots(in.doubleAt(30));
    trade.setExecutedLots(in.doubleAt(38));
    trade.setRate(in.doubleAt(46));
    trade.setContractMargin(in.doubleAt(54));
    trade.setEntryDate(in.dateAt(62));
    trade.setTradeStatus(in.textAt(70, 20));
    trade.setIsLockTrade(in.textAt(90, 1));
    trade.setTradeType(in.textAt(91, 20));
    trade.setClientSpread(in.doubleAt(111));
    trade.setRelatedOrderNum(in.int32At(119));
    trade.setTradeDate(in.dateAt(123));
    trade.setValueDate(in.dateAt(131));
    trade.setRemarks(in.textAt(139, 100));
    trade.setReferenceRate(in.doubleAt(239));
    trade.setCCY1Amt(in.doubleAt(247));
    trade.setCCY2Amt(in.doubleAt(255));
    trade.setAcceptedBy(in.textAt(263, 50));
    trade.setOpenSquareIndicator(in.textAt(313, 10));
    return trade;
}

// requireSize throws before any field is read, so ByteReader never gets a short view. Any
// exception from decoding is caught as well, and the caller then gets no record.
template<typename Record, typename Decode>
std::optional<Record> decodePacked(QByteArrayView body, int size, const QString &procedure, Decode decode)
{
    try {
        requireSize(body, size);
        return decode(ByteReader(body.first(size)));
    } catch (...) { }
    // The box is shown after leaving the catch block, as the other trapped helpers do, and then
    // nothing is returned.
    MsgBox::ShowModuleError(procedure);
    return std::nullopt;
}

} // namespace

// A body shorter than 406 bytes shows the box and yields nullopt; bytes past 406 are ignored.
std::optional<CSTOrderRecord> CreateOrderInstance(QByteArrayView body)
{
    return decodePacked<CSTOrderRecord>(body, kPackedOrderSize, QStringLiteral("CreateOrderInstance"), decodeOrder);
}

// The same applies to trades at 323 bytes; a shorter body gives the box and no record.
std::optional<CSTTradeRecord> CreateTradeInstance(QByteArrayView body)
{
    return decodePacked<CSTTradeRecord>(body, kPackedTradeSize, QStringLiteral("CreateTradeInstance"), decodeTrade);
}
