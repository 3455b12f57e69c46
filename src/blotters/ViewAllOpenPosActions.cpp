// The open-position blotter's row actions: closing a position by an order or at market.
#include <cmath>
#include <optional>
#include <utility>

#include <QStringList>

#include "app/CAction.h"
#include "blotters/BlotterActions.h"
#include "blotters/OpenPositionLookup.h"
#include "blotters/frmViewAllOpenPos.h"
#include "core/ActionTrap.h"
#include "core/Global.h"
#include "dealing/frmAddOrder.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/RecordSet.h"
#include "platform/RuntimeError.h"

namespace {

const QString Yes = QStringLiteral("Y");

struct HeldPosition
{
    QString side; // as stored
    double lots = 0.0; // without its sign
    QString contract; // as stored
};

// The position of that cleaned reference, as g_OpenPositionsRS holds it; the record set is
// left without a filter, as the lookup's own filter would be cleared.
std::optional<HeldPosition> heldPosition(const QString &reference)
{
    if (!g_OpenPositionsRS)
        throw RuntimeError(RuntimeError::Kind::InvalidState, QStringLiteral("open positions not built"));
    RecordSet &positions = *g_OpenPositionsRS;
    if (positions.HasFilter())
        positions.ClearFilter();
    if (reference.isEmpty() || !OpenPositionLookup::moveTo(positions, reference))
        return std::nullopt;
    return HeldPosition {positions.Value(QStringLiteral("BuySellCode")).toString(),
        std::fabs(positions.Value(QStringLiteral("Lots")).toDouble()),
        positions.Value(QStringLiteral("ContractFx")).toString()};
}

QString referenceAt(const FlexGrid &grid, int row)
{
    return cleanKey(grid.TextMatrix(row, frmViewAllOpenPos::ReferenceColumn));
}

// The action cell under the mouse on a position row, or nothing.
std::optional<int> actionColumn(const FlexGrid &grid)
{
    const int col = grid.MouseCol();
    if (col != frmViewAllOpenPos::CloseByOrderColumn && col != frmViewAllOpenPos::LiquidationColumn)
        return std::nullopt;
    if (!frmViewAllOpenPos::isPositionRow(grid, grid.MouseRow()))
        return std::nullopt;
    return col;
}

// Loading the order form shows it beside the blotter, ready for the closing order.
void closeByOrder(const QString &reference, const HeldPosition &position)
{
    CAction::Act_Init_AddOrder(Yes, position.lots, cleanKey(position.contract), trimBlanks(position.side), reference);
    if (frmAddOrder *form = Forms().find<frmAddOrder>())
        form->Show();
}

void actOnOneRow(const FlexGrid &grid, int col)
{
    const QString reference = referenceAt(grid, grid.MouseRow());
    const std::optional<HeldPosition> position = heldPosition(reference);
    if (!position)
        return; // closed meanwhile
    if (col == frmViewAllOpenPos::LiquidationColumn)
        CAction::Act_Click_PriceFeed(Yes, position->contract, position->lots, position->side, reference, false);
    else
        closeByOrder(reference, *position);
}

} // namespace

void BlotterActions::Act_CheckGrid_ViewAllOpenPos(FlexGrid &passGrid)
{
    trapAction(QStringLiteral("Act_CheckGrid_ViewAllOpenPos"), [&] {
        if (const std::optional<int> col = actionColumn(passGrid))
            actOnOneRow(passGrid, *col);
    });
}

void BlotterActions::Act_CheckGrid_ViewAllOpenPosEX(FlexGrid &passGrid)
{
    trapAction(QStringLiteral("Act_CheckGrid_ViewAllOpenPosEX"), [&] {
        const std::optional<int> col = actionColumn(passGrid);
        if (!col)
            return;
        if (*col == frmViewAllOpenPos::CloseByOrderColumn) {
            actOnOneRow(passGrid, *col); // the ticks play no part in an order
            return;
        }
        QStringList ticked;
        for (int row = 1; frmViewAllOpenPos::isPositionRow(passGrid, row); ++row) {
            passGrid.setRow(row);
            passGrid.setCol(frmViewAllOpenPos::ReferenceColumn);
            if (!passGrid.CellPicture().isNull())
                ticked << referenceAt(passGrid, row);
        }
        QStringList buys;
        QStringList sells;
        std::optional<HeldPosition> last;
        for (const QString &reference : std::as_const(ticked)) {
            const std::optional<HeldPosition> position = heldPosition(reference);
            if (!position)
                continue; // closed meanwhile
            last = position;
            const QString side = cleanKey(position->side);
            if (side == QLatin1String("B"))
                buys << reference;
            else if (side == QLatin1String("S"))
                sells << reference;
        }
        if (!last)
            return;
        // A side without positions goes as a list whose only entry is empty.
        if (buys.isEmpty())
            buys << QString();
        if (sells.isEmpty())
            sells << QString();
        CAction::Act_Click_PriceFeed(
            Yes, last->contract, last->lots, last->side, referenceAt(passGrid, passGrid.MouseRow()), true, buys, sells);
    });
}
