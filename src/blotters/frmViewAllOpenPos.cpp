/*
 * Runs the open-position blotter: a grid of positions whose rates and P&L are redrawn on request,
 * where rows can be ticked for a joint liquidation. The field-column map and the ticking state
 * live in Forms().state stores, and the window binds references to them, so they carry over when
 * the window is unloaded and loaded again. A price tick only calls requestRefresh; m_refresh later
 * calls refreshNow, which redraws the grid through CMsgHandler, and each click or double-click
 * flushes any pending refresh first. Clicks on the reference column tick rows of one contract, and
 * a double-click picks the single-position or the several-position action from the ticks counted.
 */
#include "blotters/frmViewAllOpenPos.h"

#include <utility>

#include <QPushButton>

#include "app/CAction.h"
#include "blotters/BlotterBase.h"
#include "connection/MessageId.h"
#include "connection/frmMain.h"
#include "core/Global.h"
#include "core/WindowPlacement.h"
#include "inbound/AnalyzeData.h"
#include "inbound/CMsgHandler.h"
#include "platform/EventGuard.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/ImageList.h"
#include "platform/MsgBox.h"
#include "platform/ProgramFolder.h"

namespace {

constexpr int GridTop = 240;
const BlotterBase::Placement kBuiltIn {0, 0, 7400, 4100};
constexpr int LiquidationPicture = 1; // of the main window's ButtonImageList
constexpr int CloseByOrderPicture = 2;

// What outlives the window lives with the application's windows.
struct FieldColumnStore
{
    OrderedDict<QString, int> columns;
};

// Shared by every instance of the window through Forms().state; tickedCount is only as fresh as
// the last CountTickedRows.
struct TickStore
{
    QPixmap picture;
    QString selectedContract;
    qint16 tickedCount = 0;
};

// Gives a null pixmap when the file cannot be loaded; the click handler calls this again on each
// click until it gets a picture.
QPixmap tickPicture()
{
    return QPixmap(ProgramFolder::file(QStringLiteral("IMG/tick.gif")));
}

} // namespace

// Assigning through the four references writes the shared stores, not the window, so their values
// outlive this window.
frmViewAllOpenPos::frmViewAllOpenPos()
    : Form(QStringLiteral("frmViewAllOpenPos"))
    , btnClose(new QPushButton(this))
    , gridViewAllOpenPos(new FlexGrid(this))
    , m_FieldColumn(Forms().state<FieldColumnStore>().columns)
    , m_TickPicture(Forms().state<TickStore>().picture)
    , m_SelectedContract(Forms().state<TickStore>().selectedContract)
    , m_TickedCount(Forms().state<TickStore>().tickedCount)
    , m_refresh([this] { refreshNow(); })
{
    btnClose->setObjectName(QStringLiteral("btnClose"));
    gridViewAllOpenPos->setObjectName(QStringLiteral("gridViewAllOpenPos"));
    // Two rows, the heading and the blank last row, so a fresh grid has no position row: with
    // Rows() at 2, isPositionRow(1) is false.
    gridViewAllOpenPos->setCols(ColumnCount);
    gridViewAllOpenPos->setRows(2);
    gridViewAllOpenPos->setFixedRows(1);
    gridViewAllOpenPos->setFixedCols(0);
    BlotterBase::layOutControls(*btnClose, *gridViewAllOpenPos, GridTop, kBuiltIn);

    // Connected before any handler of the grid's own, so that a click reads refreshed cells.
    connectGuarded(gridViewAllOpenPos, &FlexGrid::Click, this, name(), QStringLiteral("gridViewAllOpenPos_Click"),
        &frmViewAllOpenPos::flushPendingRefresh);
    connectGuarded(gridViewAllOpenPos, &FlexGrid::DblClick, this, name(), QStringLiteral("gridViewAllOpenPos_DblClick"),
        &frmViewAllOpenPos::flushPendingRefresh);
    connectGuarded(btnClose, &QPushButton::clicked, this, name(), QStringLiteral("btnClose_Click"),
        &frmViewAllOpenPos::btnClose_Click);
    // The handlers come after the flushPendingRefresh connections above, and Qt calls a signal's
    // slots in the order they were connected.
    connectGuarded(gridViewAllOpenPos, &FlexGrid::Click, this, name(), QStringLiteral("gridViewAllOpenPos_Click"),
        &frmViewAllOpenPos::gridViewAllOpenPos_Click);
    connectGuarded(gridViewAllOpenPos, &FlexGrid::DblClick, this, name(), QStringLiteral("gridViewAllOpenPos_DblClick"),
        &frmViewAllOpenPos::gridViewAllOpenPos_DblClick);
}

void frmViewAllOpenPos::requestRefresh()
{
    m_refresh.request();
}

void frmViewAllOpenPos::flushPendingRefresh()
{
    m_refresh.flush();
}

void frmViewAllOpenPos::refreshNow()
{
    if (!registry())
        return; // unloaded meanwhile: the grid is on its way out
    // Part of the handling of the ticks that asked for it, so a failure is reported as theirs.
    try {
        CMsgHandler().DisplayOpenPositions(*gridViewAllOpenPos, g_OpenPositionsRS, *this);
    } catch (...) {
        MsgBox::Show(AnalyzeDataErrorText(qint16(MessageId::PriceTick)));
    }
}

void frmViewAllOpenPos::flushPendingRefreshIfLoaded()
{
    if (frmViewAllOpenPos *blotter = Forms().find<frmViewAllOpenPos>())
        blotter->flushPendingRefresh();
}

void frmViewAllOpenPos::Form_Load()
{
    trapErrors(OwnerKind::Form, name(), QStringLiteral("Form_Load"), [this] {
        BlotterBase::prepareWindow(*this, *btnClose, kBuiltIn);
        // The grid is cleared before Act_Init_ViewAllOpenPos and
        // Act_LoadAllOpenPosToGrid_ViewAllOpenPos fill it.
        CAction::Act_ClearGrid_All(*gridViewAllOpenPos);
        CAction::Act_Init_ViewAllOpenPos(*this);
        CAction::Act_LoadAllOpenPosToGrid_ViewAllOpenPos(*this);
        // Runs last, after prepareWindow has used kBuiltIn.
        WindowPlacement::restore(*this);
    });
}

void frmViewAllOpenPos::Form_Resize()
{
    BlotterBase::applyResizeRule(BlotterBase::ResizeRule::A, *this, *gridViewAllOpenPos, *btnClose);
}

void frmViewAllOpenPos::Form_Unload()
{
    WindowPlacement::save(*this);
}

void frmViewAllOpenPos::btnClose_Click()
{
    BlotterBase::btnClose_Click(*this, QStringLiteral("mnuOpenPos"));
}

bool frmViewAllOpenPos::isPositionRow(const FlexGrid &grid, int row)
{
    // With Rows() at 5, rows 1 to 3 are positions: row 0 is the heading and row 4 is the blank
    // row.
    return row > 0 && row < grid.Rows() - 1;
}

void frmViewAllOpenPos::CountTickedRows()
{
    // Moves the grid's current cell as it goes, leaving it on the reference cell of the last
    // position row; any picture in that cell counts as a tick.
    FlexGrid &grid = *gridViewAllOpenPos;
    qint16 count = 0;
    for (int row = 1; isPositionRow(grid, row); ++row) {
        grid.setRow(row);
        grid.setCol(ReferenceColumn);
        if (!grid.CellPicture().isNull())
            ++count;
    }
    m_TickedCount = count;
}

// Ticks and unticks the positions to liquidate together; any failure only leaves the ticks.
void frmViewAllOpenPos::gridViewAllOpenPos_Click()
{
    try {
        if (m_TickPicture.isNull())
            m_TickPicture = tickPicture();
        if (m_TickPicture.isNull())
            return; // without the picture no row can be ticked
        FlexGrid &grid = *gridViewAllOpenPos;
        const int col = grid.MouseCol();
        const int row = grid.MouseRow();
        // Counted before this click changes anything, so m_TickedCount holds the ticks as they
        // were when the click came.
        CountTickedRows();
        if (col != ReferenceColumn)
            return;
        // A click on the reference heading clears every tick; m_TickedCount keeps the old count
        // until the next CountTickedRows.
        if (row == 0) {
            for (int each = 1; isPositionRow(grid, each); ++each) {
                grid.setRow(each);
                grid.setCol(ReferenceColumn);
                grid.setCellPicture(QPixmap());
            }
            return;
        }
        if (!isPositionRow(grid, row))
            return;
        grid.setRow(row);
        grid.setCol(ReferenceColumn);
        const QString contract = grid.TextMatrix(row, ContractColumn);
        // With no row ticked, the clicked row's contract becomes the one all ticks must share.
        // Example: rows of contracts A, A, B with nothing ticked: clicking the first A row ticks
        // it, the second A row can then be ticked, and the B row cannot be ticked until both A
        // ticks are removed.
        if (m_TickedCount == 0)
            m_SelectedContract = contract;
        if (!grid.CellPicture().isNull())
            grid.setCellPicture(QPixmap());
        else if (m_SelectedContract == contract) // ticks stay within one contract
            grid.setCellPicture(m_TickPicture);
    } catch (...) { }
}

void frmViewAllOpenPos::gridViewAllOpenPos_DblClick()
{
    trapErrors(OwnerKind::Form, name(), QStringLiteral("gridViewAllOpenPos_DblClick"), [this] {
        FlexGrid &grid = *gridViewAllOpenPos;
        const int row = grid.MouseRow();
        CountTickedRows();
        // The heading and the blank row hold no position to act on.
        if (!isPositionRow(grid, row))
            return;
        grid.setRow(row);
        grid.setCol(ReferenceColumn);
        // Several positions only when the double-clicked row is itself ticked and more than one
        // row is ticked; a ticked row on its own, or any unticked row, takes the single-position
        // action.
        if (!grid.CellPicture().isNull() && m_TickedCount > 1)
            CAction::Act_CheckGrid_ViewAllOpenPosEX(grid);
        else
            CAction::Act_CheckGrid_ViewAllOpenPos(grid);
    });
}

void frmViewAllOpenPos::showActionPictures(int row)
{
    const frmMain *main = frmMain::instance();
    if (!main)
        return;
    // The liquidation cell is handled last, which is why it is the current cell afterwards.
    const std::pair<int, int> cells[]
        = {{CloseByOrderColumn, CloseByOrderPicture}, {LiquidationColumn, LiquidationPicture}};
    for (const auto &[col, picture] : cells) {
        gridViewAllOpenPos->setRow(row);
        gridViewAllOpenPos->setCol(col);
        gridViewAllOpenPos->setCellPicture(main->ButtonImageList->picture(picture));
        gridViewAllOpenPos->setCellPictureAlignment(FlexAlignment::CenterCenter);
        // Beside the caption, so the picture never hides it.
        gridViewAllOpenPos->setCellPictureLayout(FlexPictureLayout::BesideText);
    }
}
