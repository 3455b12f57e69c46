/*
 * Shows the active trade blotter. The constructor sets up a grid of a heading row and a blank row
 * under the Close button. Form_Load clears the grid, sets it up and loads the trades through
 * CAction, then restores the placement that Form_Unload saves.
 */
#include "blotters/frmViewTraders.h"

#include <QPushButton>

#include "app/CAction.h"
#include "blotters/BlotterBase.h"
#include "core/WindowPlacement.h"
#include "platform/EventGuard.h"
#include "platform/FlexGrid.h"

namespace {

constexpr int GridTop = 360;
const BlotterBase::Placement kBuiltIn {0, 4050, 15250, 3000};

} // namespace

frmViewTraders::frmViewTraders()
    : Form(QStringLiteral("frmViewTraders"))
    , btnClose(new QPushButton(this))
    , gridViewTraders(new FlexGrid(this))
{
    btnClose->setObjectName(QStringLiteral("btnClose"));
    gridViewTraders->setObjectName(QStringLiteral("gridViewTraders"));
    gridViewTraders->setCols(ColumnCount);
    gridViewTraders->setRows(2);
    gridViewTraders->setFixedRows(1);
    gridViewTraders->setFixedCols(0);
    // Same top and layout helper as the active order blotter, with this window's own built-in
    // placement.
    BlotterBase::layOutControls(*btnClose, *gridViewTraders, GridTop, kBuiltIn);

    connectGuarded(btnClose, &QPushButton::clicked, this, name(), QStringLiteral("btnClose_Click"),
        &frmViewTraders::btnClose_Click);
}

void frmViewTraders::Form_Load()
{
    trapErrors(OwnerKind::Form, name(), QStringLiteral("Form_Load"), [this] {
        BlotterBase::prepareWindow(*this, *btnClose, kBuiltIn);
        CAction::Act_ClearGrid_All(*gridViewTraders);
        CAction::Act_Init_ViewTraders(*this);
        CAction::Act_LoadTradeToGrid_ViewTraders(*this);
        WindowPlacement::restore(*this);
    });
}

void frmViewTraders::Form_Resize()
{
    BlotterBase::applyResizeRule(BlotterBase::ResizeRule::A, *this, *gridViewTraders, *btnClose);
}

void frmViewTraders::Form_Unload()
{
    WindowPlacement::save(*this);
}

void frmViewTraders::btnClose_Click()
{
    BlotterBase::btnClose_Click(*this, QStringLiteral("mnuActiveTrade"));
}
