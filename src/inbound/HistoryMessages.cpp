#include "inbound/HistoryMessages.h"

#include "app/CAction.h"
#include "blotters/frmViewInactiveOrders.h"
#include "blotters/frmViewInactiveTraders.h"
#include "core/Global.h"
#include "inbound/FieldReader.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"

namespace {

constexpr InboundRoute historyRoutes[] = {
    {MessageId::InactiveTradeListBegin, &HistoryMessages::InactiveTradeListBegin, 0},
    {MessageId::InactiveTradeRecord, &HistoryMessages::InactiveTradeRecord, 323},
    {MessageId::InactiveTradeListEnd, &HistoryMessages::InactiveTradeListEnd, 0},
    {MessageId::InactiveOrderListBegin, &HistoryMessages::InactiveOrderListBegin, 0},
    {MessageId::InactiveOrderRecord, &HistoryMessages::InactiveOrderRecord, 406},
    {MessageId::InactiveOrderListEnd, &HistoryMessages::InactiveOrderListEnd, 0},
};

} // namespace

std::span<const InboundRoute> HistoryMessages::routes()
{
    return historyRoutes;
}

// The grid keeps the previous answer until the end message.
void HistoryMessages::InactiveTradeListBegin(const FieldReader &)
{
    G_CleanRS(g_InactiveTradesRS);
}

void HistoryMessages::InactiveTradeRecord(const FieldReader &body)
{
    // A short body has been reported by the decoder.
    if (const std::optional<CSTTradeRecord> trade = CreateTradeInstance(body.bytes()))
        CAction::Act_Add_TradeToRS(*trade, g_InactiveTradesRS);
}

// The window is loaded at the end of the download; an answer that finds it unloaded stays in
// the record set rather than bringing the window up out of turn.
void HistoryMessages::InactiveTradeListEnd(const FieldReader &)
{
    if (frmViewInactiveTraders *window = Forms().find<frmViewInactiveTraders>()) {
        CAction::Act_ClearGrid_All(*window->gridViewInactiveTraders);
        CAction::Act_LoadTradeToGrid_ViewInactiveTraders(*window);
    }
}

void HistoryMessages::InactiveOrderListBegin(const FieldReader &)
{
    G_CleanRS(g_InactiveOrdersRS);
}

void HistoryMessages::InactiveOrderRecord(const FieldReader &body)
{
    if (const std::optional<CSTOrderRecord> order = CreateOrderInstance(body.bytes()))
        CAction::Act_Add_OrderToRS(*order, g_InactiveOrdersRS);
}

void HistoryMessages::InactiveOrderListEnd(const FieldReader &)
{
    if (frmViewInactiveOrders *window = Forms().find<frmViewInactiveOrders>()) {
        CAction::Act_ClearGrid_All(*window->gridViewInactiveOrders);
        CAction::Act_LoadOrderToGrid_ViewInactiveOrders(*window);
    }
}
