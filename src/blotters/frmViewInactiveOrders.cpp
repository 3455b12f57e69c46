/*
 * Shows the order history window: the constructor places a close button, a frame holding two date
 * pickers and Search, and the grid, then sets the grid up through HistoryWindowStyle. Search sends
 * an inactive-order recovery request for the pickers' range. Form_Load sets up the pickers and the
 * grid and hides the reference-rate column.
 */
#include "blotters/frmViewInactiveOrders.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "app/CAction.h"
#include "blotters/BlotterBase.h"
#include "blotters/HistoryWindowStyle.h"
#include "connection/CMsgSender.h"
#include "platform/DatePicker.h"
#include "platform/EventGuard.h"
#include "platform/FlexGrid.h"

namespace {

// The window sets no top of its own.
const BlotterBase::Placement kBuiltIn {0, std::nullopt, 15230, 4620};

} // namespace

frmViewInactiveOrders::frmViewInactiveOrders()
    : Form(QStringLiteral("frmViewInactiveOrders"))
    , btnClose(new QPushButton(this))
    , Frame1(new QFrame(this))
    , lblStartDate(new QLabel(Frame1))
    , DTStartDate(new DatePicker(Frame1))
    , lblEndDatae(new QLabel(Frame1))
    , DTEndDate(new DatePicker(Frame1))
    , btnSearch(new QPushButton(Frame1))
    , gridViewInactiveOrders(new FlexGrid(this))
{
    using namespace HistoryWindowStyle;
    place(btnClose, QStringLiteral("btnClose"), {0, 0, 15135, 255});
    place(Frame1, QStringLiteral("Frame1"), {0, 200, 15135, 680});
    place(lblStartDate, QStringLiteral("lblStartDate"), {240, 240, 975, 255}, captionFont());
    place(DTStartDate, QStringLiteral("DTStartDate"), {1320, 195, 1575, 375});
    place(lblEndDatae, QStringLiteral("lblEndDatae"), {3240, 240, 855, 255}, captionFont());
    place(DTEndDate, QStringLiteral("DTEndDate"), {4200, 200, 1575, 375});
    place(btnSearch, QStringLiteral("btnSearch"), {6120, 200, 1335, 375}, captionFont());
    place(gridViewInactiveOrders, QStringLiteral("gridViewInactiveOrders"), {0, 960, 15015, 3255});
    setUpGrid(*gridViewInactiveOrders, ColumnCount);

    // A plain connection: btnSearch_Click wraps its own body in guardEvent.
    connect(btnSearch, &QPushButton::clicked, this, &frmViewInactiveOrders::btnSearch_Click);
    connect(btnClose, &QPushButton::clicked, this, &frmViewInactiveOrders::btnClose_Click);
}

void frmViewInactiveOrders::Form_Load()
{
    trapErrors(OwnerKind::Form, name(), QStringLiteral("Form_Load"), [this] {
        BlotterBase::prepareWindow(*this, *btnClose, kBuiltIn);
        // The pickers get their starting range on each load, before the grid is set up.
        CAction::Act_Init_DTDate_Inactive(*DTStartDate, *DTEndDate);
        CAction::Act_Init_ViewInactiveOrders(*this);
        // Both this step and the next follow Act_Init_ViewInactiveOrders, so nothing later in this
        // load overrides them; a zero width hides the reference-rate column while its cells keep
        // their values.
        gridViewInactiveOrders->setColWidth(ReferenceRateColumn, 0);
        // The same heading in every language.
        gridViewInactiveOrders->setTextMatrix(0, ContractColumn, QStringLiteral("Contract"));
    });
}

void frmViewInactiveOrders::Form_Resize()
{
    BlotterBase::applyResizeRule(BlotterBase::ResizeRule::B, *this, *gridViewInactiveOrders, *btnClose);
}

void frmViewInactiveOrders::btnSearch_Click()
{
    // The picker values go out as they are, with no check here that the start precedes the end.
    guardEvent(OwnerKind::Form, name(), QStringLiteral("btnSearch_Click"),
        [this] { CMsgSender().SendInactiveOrderRecoveryRequest(DTStartDate->Value(), DTEndDate->Value()); });
}

void frmViewInactiveOrders::btnClose_Click()
{
    BlotterBase::btnClose_Click(*this, QStringLiteral("mnuViewInactiveOrders"));
}
