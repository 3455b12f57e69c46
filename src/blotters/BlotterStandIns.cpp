// Stand-ins until the trade and order blotters are built: one row per record, carrying only
// its number, so that a reload can be seen to rebuild the grids.
#include "blotters/BlotterActions.h"

#include <memory>

#include "blotters/frmViewOrders.h"
#include "blotters/frmViewTraders.h"
#include "core/Global.h"
#include "platform/FlexGrid.h"
#include "platform/RecordSet.h"

namespace {

void loadNumbers(FlexGrid &grid, const std::shared_ptr<RecordSet> &records, const QString &numberField)
{
    if (!records || records->RecordCount() == 0)
        return;
    for (records->MoveFirst(); !records->EOF(); records->MoveNext())
        grid.AddItem(records->Value(numberField).toString(), 1);
}

} // namespace

void BlotterActions::Act_LoadTradeToGrid_ViewTraders(frmViewTraders &tmpForm)
{
    loadNumbers(*tmpForm.gridViewTraders, g_ActiveTradesRS, QStringLiteral("TradeNum"));
}

void BlotterActions::Act_LoadOrderToGrid_ViewOrders(frmViewOrders &tmpForm)
{
    loadNumbers(*tmpForm.gridViewOrders, g_ActiveOrdersRS, QStringLiteral("OrderNum"));
}
