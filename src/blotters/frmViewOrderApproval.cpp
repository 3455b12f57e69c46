/*
 * Shows the order-approval requests held in g_OrderApproval. The constructor gives the grid one
 * heading row and English captions, which Form_Load replaces with words from G_ReturnWords.
 * fillDataToOrderApprovalGrid clears the grid, rebuilds its columns from the store's headings
 * through InitOrderApprovalGrid, and writes one row per record of a cloned recordset sorted on its
 * first column, with cellText turning each field into its display form.
 */
#include "blotters/frmViewOrderApproval.h"

#include <algorithm>
#include <array>

#include <QPushButton>

#include "app/CAction.h"
#include "blotters/BlotterBase.h"
#include "blotters/OrderApprovalObj.h"
#include "core/Global.h"
#include "core/WindowPlacement.h"
#include "platform/EventGuard.h"
#include "platform/FlexGrid.h"
#include "platform/RecordSet.h"
#include "platform/RedrawGuard.h"
#include "platform/Twips.h"

namespace {

const BlotterBase::Placement kBuiltIn {0, 7000, 15230, 3000};
constexpr int kColumnWidth = 1350;

// Positions of the recordset's fields and also of the grid's columns: fillDataToOrderApprovalGrid
// reads Value(field) and writes column field, so this order must match the store's field order.
enum Field { ApprovalNo, FX, Acion, Price, Lot, BuySell, OrderStatus, OrderType, ExpiryMode, ExpiryDate, FieldCount };

// One fixed form whatever the machine's locale: the date, and its time only when it has one.
QString generalDateText(const QDateTime &value)
{
    // Midnight counts as no time. Example: 09:30:00 gives the date and the time; 00:00:00 gives
    // the date alone, even when the value really meant midnight.
    return value.time() == QTime(0, 0) ? BlotterBase::dateText(value) : BlotterBase::dateTimeText(value);
}

QString cellText(int field, const QVariant &value)
{
    // Codes go through the CAction matchers to their words; FX, and any field number not listed,
    // falls back to the plain string.
    switch (field) {
    case ApprovalNo:
        return QString::number(value.toLongLong());
    case Acion:
        return CAction::Act_MatchingAction_OrderApproval(value.toString());
    case Price:
    case Lot:
        return BlotterBase::numberText(value.toDouble());
    case BuySell:
        return CAction::Act_MatchingBuySell_OrderApproval(value.toString());
    case OrderStatus:
        return CAction::Act_MatchingOrderStatus_Order(value.toString());
    case OrderType:
        return CAction::Act_MatchingOrderType_Order(value.toString());
    case ExpiryMode:
        return CAction::Act_MatchingOrderExpiryMode_Order(value.toString());
    case ExpiryDate:
        return generalDateText(value.toDateTime());
    default:
        return value.toString();
    }
}

} // namespace

frmViewOrderApproval::frmViewOrderApproval()
    : Form(QStringLiteral("frmViewOrderApproval"))
    , btnClose(new QPushButton(QStringLiteral("Close"), this))
    , grdOrderApproval(new FlexGrid(this))
{
    setCaption(QStringLiteral("View Order Approval"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(Twips::toPixels(0, 0, 15075, 255));
    grdOrderApproval->setObjectName(QStringLiteral("grdOrderApproval"));
    grdOrderApproval->setGeometry(Twips::toPixels(0, 360, 15165, 3375));
    grdOrderApproval->setRows(2);
    grdOrderApproval->setFixedRows(1);
    grdOrderApproval->setFixedCols(0);

    connectGuarded(btnClose, &QPushButton::clicked, this, name(), QStringLiteral("btnClose_Click"),
        &frmViewOrderApproval::btnClose_Click);
}

void frmViewOrderApproval::InitOrderApprovalGrid(FlexGrid &grid)
{
    // The column count follows the heading list, so it can differ from FieldCount.
    const QStringList headings = g_OrderApproval.GridColumnName();
    grid.setCols(int(headings.size()));
    for (int col = 0; col < headings.size(); ++col) {
        grid.setColWidth(col, kColumnWidth);
        grid.setTextMatrix(0, col, headings.at(col));
        grid.setColAlignment(col, FlexAlignment::LeftCenter);
    }
}

void frmViewOrderApproval::fillDataToOrderApprovalGrid()
{
    FlexGrid &grid = *grdOrderApproval;
    const RedrawGuard redraw(grid);
    grid.Clear();
    InitOrderApprovalGrid(grid);
    const std::shared_ptr<RecordSet> requests = g_OrderApproval.cloneOrderApprovalRecordset();
    // With no clone or no records, the grid keeps only the headings that InitOrderApprovalGrid
    // wrote.
    if (!requests || requests->RecordCount() == 0)
        return;
    requests->SetSort(g_OrderApproval.RSColumnName().constFirst(), SortOrder::Descending);
    // One row per record plus the heading. Example: 3 records give 4 rows, filled as rows 1 to 3
    // in the sorted order.
    grid.setRows(requests->RecordCount() + 1);
    // A heading word with fewer headings than fields gives fewer columns: the cells beyond stay unwritten.
    const int columns = std::min(int(FieldCount), grid.Cols());
    int row = 1;
    for (requests->MoveFirst(); !requests->EOF(); requests->MoveNext(), ++row) {
        for (int field = 0; field < columns; ++field)
            grid.setTextMatrix(row, field, cellText(field, requests->Value(field)));
    }
}

void frmViewOrderApproval::Form_Load()
{
    trapErrors(OwnerKind::Form, name(), QStringLiteral("Form_Load"), [this] {
        BlotterBase::prepareWindow(*this, *btnClose, kBuiltIn);
        // Replaces the English caption and button text set by the constructor.
        setCaption(G_ReturnWords(QStringLiteral("G115")));
        btnClose->setText(G_ReturnWords(QStringLiteral("A045")));
        WindowPlacement::restore(*this);
    });
}

void frmViewOrderApproval::Form_Resize()
{
    BlotterBase::applyResizeRule(BlotterBase::ResizeRule::C, *this, *grdOrderApproval, *btnClose);
}

void frmViewOrderApproval::Form_Unload()
{
    WindowPlacement::save(*this);
}

void frmViewOrderApproval::btnClose_Click()
{
    BlotterBase::btnClose_Click(*this, QStringLiteral("mnuOrderApproval"));
}
