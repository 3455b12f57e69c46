/*
 * Decodes the client's order and trade messages and hands them to CAction. Status updates have
 * short layouts, read here field by field. New and active records carry the full packed layout,
 * which CreateOrderInstance and CreateTradeInstance turn into a record or into nothing; on nothing
 * the message is dropped. New records go into the active record set and then to the blotter's
 * grid. Active records of the download and the reload go into the record set only.
 */
#include "inbound/TradeOrderMessages.h"

#include "app/CAction.h"
#include "blotters/frmViewAllOpenPos.h"
#include "blotters/frmViewOrders.h"
#include "blotters/frmViewTraders.h"
#include "core/CSTOrderRecord.h"
#include "core/CSTTradeRecord.h"
#include "core/Global.h"
#include "inbound/FieldReader.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"

namespace {

// Each size is the end of the layout's last field: 220 + 10 = 230 for an order status change, 52 +
// 100 = 152 for a trade's.
constexpr InboundRoute tradeOrderRoutes[] = {
    {MessageId::OrderStatusUpdate, &TradeOrderMessages::OrderStatusUpdate, 230},
    {MessageId::TradeStatusUpdate, &TradeOrderMessages::TradeStatusUpdate, 152},
    {MessageId::NewOrder, &TradeOrderMessages::NewOrder, 406},
    {MessageId::NewTrade, &TradeOrderMessages::NewTrade, 323},
    {MessageId::ActiveOrderRecord, &TradeOrderMessages::ActiveOrderRecord, 406},
    {MessageId::ActiveTradeRecord, &TradeOrderMessages::ActiveTradeRecord, 323},
};

} // namespace

std::span<const InboundRoute> TradeOrderMessages::routes()
{
    return tradeOrderRoutes;
}

// Text fields are decoded through the code page at their byte widths, as the packed records
// are, so a dealer's Chinese name or remark reads the same in a status change.
CSTOrderRecord TradeOrderMessages::decodeOrderStatusUpdate(const FieldReader &body)
{
    // Only the fields that the status layout carries are set; the rest stay as a
    // default-constructed record has them.
    CSTOrderRecord order;
    order.setOrderNum(body.int32(0));
    order.setOrderStatus(body.multiByteText(4, 20));
    order.setAcceptedBy(body.multiByteText(24, 20));
    order.setLastModifiedBy(body.multiByteText(44, 20));
    // Dates stay raw eight-byte OLE doubles here, just as the rates, amounts and lots are doubles
    // read with real.
    order.setLastModifiedDate(body.oleDate(64));
    order.setPriceHitDate(body.oleDate(72));
    order.setExecutionRate(body.real(80));
    order.setRemarks(body.multiByteText(88, 100));
    order.setReferenceRate(body.real(188));
    order.setCCY1Amt(body.real(196));
    order.setCCY2Amt(body.real(204));
    order.setLots(body.real(212));
    order.setClosingPosition(body.multiByteText(220, 10));
    return order;
}

CSTTradeRecord TradeOrderMessages::decodeTradeStatusUpdate(const FieldReader &body)
{
    CSTTradeRecord trade;
    trade.setTradeNum(body.int32(0));
    trade.setTradeStatus(body.multiByteText(4, 20));
    trade.setExecutedLots(body.real(24));
    trade.setAcceptedBy(body.multiByteText(32, 20));
    trade.setRemarks(body.multiByteText(52, 100));
    return trade;
}

void TradeOrderMessages::OrderStatusUpdate(const FieldReader &body)
{
    CAction::Act_UpdateStatus_Order(decodeOrderStatusUpdate(body));
}

void TradeOrderMessages::TradeStatusUpdate(const FieldReader &body)
{
    CAction::Act_UpdateStatus_Trade(decodeTradeStatusUpdate(body));
}

void TradeOrderMessages::NewOrder(const FieldReader &body)
{
    const std::optional<CSTOrderRecord> order = CreateOrderInstance(body.bytes());
    if (!order)
        return;
    // The record set is written before the grid, so a blotter that loads afterwards still lists
    // this order; the grid call gets whatever Forms().find returns for the orders blotter.
    CAction::Act_Add_OrderToRS(*order, g_ActiveOrdersRS);
    CAction::Act_AddOneOrderToGrid_ViewOrders(Forms().find<frmViewOrders>(), *order);
}

void TradeOrderMessages::NewTrade(const FieldReader &body)
{
    // The positions that the trade opens or closes follow in messages of their own; the
    // blotter that will show them comes to the front, if it is there to come.
    if (frmViewAllOpenPos *positions = Forms().find<frmViewAllOpenPos>())
        positions->Show();
    const std::optional<CSTTradeRecord> trade = CreateTradeInstance(body.bytes());
    if (!trade)
        return;
    // As with orders, the record set comes first and the trades blotter's grid second.
    CAction::Act_Add_TradeToRS(*trade, g_ActiveTradesRS);
    CAction::Act_AddOneTradeToGrid_ViewTraders(Forms().find<frmViewTraders>(), *trade);
}

void TradeOrderMessages::ActiveOrderRecord(const FieldReader &body)
{
    if (const std::optional<CSTOrderRecord> order = CreateOrderInstance(body.bytes()))
        CAction::Act_Add_OrderToRS(*order, g_ActiveOrdersRS);
}

void TradeOrderMessages::ActiveTradeRecord(const FieldReader &body)
{
    if (const std::optional<CSTTradeRecord> trade = CreateTradeInstance(body.bytes()))
        CAction::Act_Add_TradeToRS(*trade, g_ActiveTradesRS);
}
