// The currency-balance grid of the client enquiry.
#include "inbound/CMsgHandler.h"

#include "core/DecimalFormat.h"
#include "core/Global.h"
#include "platform/RedrawGuard.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/RecordSet.h"
#include "portfolio/FrmClientEnquiry.h"

namespace {

constexpr int kCurrencyWidth = 2000;

// The amounts in the grid's row order, rows 1 to 13.
const char *const kAmounts[] = {"Opening", "Deposit", "ExchLevy", "Interest", "Comm", "RealizedPL", "Closing", "ForwPL",
    "FltPL", "Equity", "InitMargin", "MainMargin", "MarginStatus"};

} // namespace

void CMsgHandler::CCYBalDisplayAll() const
{
    FrmClientEnquiry *window = Forms().find<FrmClientEnquiry>();
    if (!window || !g_CCYBalanceRS)
        return;
    // Read through a clone, so the shared set's cursor and filter are never left changed.
    const std::shared_ptr<RecordSet> balances = g_CCYBalanceRS->Clone();
    const int count = balances->RecordCount();
    if (count < 1)
        return;
    FlexGrid &grid = *window->grdCCYBalance;
    const RedrawGuard redraw(grid);
    grid.setCols(count + 1);
    int col = 1;
    for (balances->MoveFirst(); !balances->EOF(); balances->MoveNext(), ++col) {
        grid.setColWidth(col, kCurrencyWidth);
        grid.setRow(0);
        grid.setCol(col);
        grid.setCellAlignment(FlexAlignment::CenterCenter);
        grid.setTextMatrix(0, col, trimBlanks(balances->Value(QStringLiteral("CCY")).toString()));
        int row = 1;
        for (const char *amount : kAmounts)
            grid.setTextMatrix(row++, col,
                DecimalFormat::fixed(
                    balances->Value(QLatin1String(amount)).toDouble(), 2, DecimalFormat::Grouping::Thousands));
    }
}
