/*
 * Shows the trade history window: a close button, a frame with two date pickers, Search and a red
 * message label, and the grid. Search checks the range before it sends an inactive-trade recovery
 * request, and lblMessage reports a reversed range. Form_Load sets up the pickers and the grid
 * through CAction.
 */
#include "blotters/frmViewInactiveTraders.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "app/CAction.h"
#include "blotters/BlotterBase.h"
#include "blotters/HistoryWindowStyle.h"
#include "connection/CMsgSender.h"
#include "core/Global.h"
#include "platform/DatePicker.h"
#include "platform/EventGuard.h"
#include "platform/FlexGrid.h"
#include "platform/PlainLabel.h"

namespace {

const BlotterBase::Placement kBuiltIn {0, 4960, 15250, 4620};

} // namespace

frmViewInactiveTraders::frmViewInactiveTraders()
    : Form(QStringLiteral("frmViewInactiveTraders"))
    , btnClose(new QPushButton(this))
    , btnFrame(new QFrame(this))
    , lblStartDate(new QLabel(btnFrame))
    , DTStartDate(new DatePicker(btnFrame))
    , lblEndDate(new QLabel(btnFrame))
    , DTEndDate(new DatePicker(btnFrame))
    , btnSearch(new QPushButton(btnFrame))
    , lblMessage(new PlainLabel(btnFrame))
    , gridViewInactiveTraders(new FlexGrid(this))
{
    using namespace HistoryWindowStyle;
    place(btnClose, QStringLiteral("btnClose"), {0, 0, 15135, 255});
    place(btnFrame, QStringLiteral("btnFrame"), {0, 200, 15135, 680});
    place(lblStartDate, QStringLiteral("lblStartDate"), {240, 240, 975, 255}, captionFont());
    place(DTStartDate, QStringLiteral("DTStartDate"), {1320, 200, 1575, 375});
    place(lblEndDate, QStringLiteral("lblEndDate"), {3240, 240, 855, 255}, captionFont());
    place(DTEndDate, QStringLiteral("DTEndDate"), {4200, 195, 1575, 375});
    place(btnSearch, QStringLiteral("btnSearch"), {6120, 200, 1455, 375}, captionFont());
    place(lblMessage, QStringLiteral("lblMessage"), {7920, 240, 6375, 375}, messageFont());
    // Set once here; btnSearch_Click only changes the label's text.
    showInRed(*lblMessage);
    place(gridViewInactiveTraders, QStringLiteral("gridViewInactiveTraders"), {0, 960, 15135, 3255});
    setUpGrid(*gridViewInactiveTraders, ColumnCount);

    // Both buttons go through connectGuarded, so the handlers carry no error trapping of their
    // own.
    connectGuarded(btnSearch, &QPushButton::clicked, this, name(), QStringLiteral("btnSearch_Click"),
        &frmViewInactiveTraders::btnSearch_Click);
    connectGuarded(btnClose, &QPushButton::clicked, this, name(), QStringLiteral("btnClose_Click"),
        &frmViewInactiveTraders::btnClose_Click);
}

void frmViewInactiveTraders::Form_Load()
{
    trapErrors(OwnerKind::Form, name(), QStringLiteral("Form_Load"), [this] {
        BlotterBase::prepareWindow(*this, *btnClose, kBuiltIn);
        CAction::Act_Init_DTDate_Inactive(*DTStartDate, *DTEndDate);
        CAction::Act_Init_ViewInactiveTraders(*this);
    });
}

void frmViewInactiveTraders::Form_Resize()
{
    BlotterBase::applyResizeRule(BlotterBase::ResizeRule::B, *this, *gridViewInactiveTraders, *btnClose);
}

void frmViewInactiveTraders::btnSearch_Click()
{
    const QDateTime start = DTStartDate->Value();
    const QDateTime end = DTEndDate->Value();
    // Equal values pass and are sent. Example: a start later than the end shows the M170 word and
    // sends nothing; the next valid search clears that word.
    if (start <= end) {
        // Cleared before sending, so a warning left from an earlier reversed range does not stay
        // on screen.
        lblMessage->setCaption(QString());
        CMsgSender().SendInactiveTradeRecoveryRequest(start, end);
    } else {
        lblMessage->setCaption(G_ReturnWords(QStringLiteral("M170")));
    }
}

void frmViewInactiveTraders::btnClose_Click()
{
    BlotterBase::btnClose_Click(*this, QStringLiteral("mnuInactiveTrade"));
}
