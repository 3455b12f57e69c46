/*
 * Shows the active order blotter: the constructor sets up a grid with a heading row and a blank
 * row and lays it out under the Close button, Form_Load fills it through CAction, and a
 * double-click hands the grid to the cancel-order action.
 */
#include "blotters/frmViewOrders.h"

#include <QPushButton>

#include "app/CAction.h"
#include "blotters/BlotterBase.h"
#include "core/WindowPlacement.h"
#include "platform/EventGuard.h"
#include "platform/FlexGrid.h"

namespace {

constexpr int GridTop = 360;
const BlotterBase::Placement kBuiltIn {0, 7000, 15230, 3000};

} // namespace

frmViewOrders::frmViewOrders()
    : Form(QStringLiteral("frmViewOrders"))
    , btnClose(new QPushButton(this))
    , gridViewOrders(new FlexGrid(this))
{
    btnClose->setObjectName(QStringLiteral("btnClose"));
    gridViewOrders->setObjectName(QStringLiteral("gridViewOrders"));
    gridViewOrders->setCols(ColumnCount);
    gridViewOrders->setRows(2);
    gridViewOrders->setFixedRows(1);
    gridViewOrders->setFixedCols(0);
    BlotterBase::layOutControls(*btnClose, *gridViewOrders, GridTop, kBuiltIn);

    connectGuarded(btnClose, &QPushButton::clicked, this, name(), QStringLiteral("btnClose_Click"),
        &frmViewOrders::btnClose_Click);
    connectGuarded(gridViewOrders, &FlexGrid::DblClick, this, name(), QStringLiteral("gridViewOrders_DblClick"),
        &frmViewOrders::gridViewOrders_DblClick);
}

void frmViewOrders::Form_Load()
{
    trapErrors(OwnerKind::Form, name(), QStringLiteral("Form_Load"), [this] {
        BlotterBase::prepareWindow(*this, *btnClose, kBuiltIn);
        CAction::Act_ClearGrid_All(*gridViewOrders);
        CAction::Act_Init_ViewOrders(*this);
        CAction::Act_LoadOrderToGrid_ViewOrders(*this);
        // Comes after Act_Init_ViewOrders, so this zero width is the one that stays for this load;
        // the column still holds its values.
        gridViewOrders->setColWidth(ReferenceRateColumn, 0);
        // Runs last, after prepareWindow has used kBuiltIn.
        WindowPlacement::restore(*this);
    });
}

void frmViewOrders::Form_Resize()
{
    BlotterBase::applyResizeRule(BlotterBase::ResizeRule::A, *this, *gridViewOrders, *btnClose);
}

void frmViewOrders::Form_Unload()
{
    WindowPlacement::save(*this);
}

void frmViewOrders::btnClose_Click()
{
    BlotterBase::btnClose_Click(*this, QStringLiteral("mnuActiveOrder"));
}

void frmViewOrders::gridViewOrders_DblClick()
{
    trapErrors(OwnerKind::Form, name(), QStringLiteral("gridViewOrders_DblClick"),
        [this] { CAction::Act_CancelOrder_frmViewOrders(*gridViewOrders); });
}
