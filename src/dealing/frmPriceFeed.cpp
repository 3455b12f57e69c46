/*
 * Shows the price board. The constructor places a close button above a grid with one heading row
 * and eight columns. Load fills the grid through CAction, switches price updates on, hides one
 * column and restores the saved placement; unload saves the placement. In the normal state,
 * resizing stretches both controls to the window less fixed margins.
 */
#include "dealing/frmPriceFeed.h"

#include <QPushButton>

#include "app/CAction.h"
#include "connection/SmallWindowStyle.h"
#include "core/ProgramIcon.h"
#include "core/WindowPlacement.h"
#include "core/modCloseBtn.h"
#include "platform/EventGuard.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

namespace {

// These are twips: the close button's height, the grid's top just below it, and what is taken off
// the window's width and height.
constexpr int CloseButtonHeight = 255;
constexpr int GridTop = 300;
constexpr int WidthMargin = 125;
constexpr int HeightMargin = 725;
// This column gets zero width on load, so it stays in the grid but out of sight.
constexpr int ClosingColumn = 6;

} // namespace

frmPriceFeed::frmPriceFeed()
    : Form(QStringLiteral("frmPriceFeed"))
    , btnClose(new QPushButton(this))
    , gridPriceFeed(new FlexGrid(this))
{
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // The button is sized for the 7970-twip width that Form_Load sets, less the margin, so it fits
    // before the first resize.
    btnClose->setGeometry(0, 0, Twips::toPixels(7970 - WidthMargin), Twips::toPixels(CloseButtonHeight));
    btnClose->setAutoFillBackground(true);

    gridPriceFeed->setObjectName(QStringLiteral("gridPriceFeed"));
    gridPriceFeed->move(0, Twips::toPixels(GridTop));
    gridPriceFeed->setFont(QFont(QStringLiteral("Arial"), 9));
    gridPriceFeed->setCols(8);
    gridPriceFeed->setRows(2);
    gridPriceFeed->setFixedRows(1);
    gridPriceFeed->setFixedCols(0);

    connectGuarded(
        btnClose, &QPushButton::clicked, this, name(), QStringLiteral("btnClose_Click"), &frmPriceFeed::btnClose_Click);
    connectGuarded(gridPriceFeed, &FlexGrid::DblClick, this, name(), QStringLiteral("gridPriceFeed_DblClick"),
        &frmPriceFeed::gridPriceFeed_DblClick);
}

void frmPriceFeed::Form_Load()
{
    trapErrors(OwnerKind::Form, name(), QStringLiteral("Form_Load"), [this] {
        // The window's own close box does nothing; the Close button hides the board.
        SetCloseButtonEnabled(this, false);
        QPalette palette = btnClose->palette();
        palette.setColor(QPalette::Button, SmallWindowStyle::orange());
        btnClose->setPalette(palette);
        CAction::Act_LoadRateToGrid();
        setTop(0);
        setLeft(7350);
        setHeight(4000);
        setWidth(7970);
        CAction::Act_Init_PriceFeed(*this);
        CAction::Act_EnablePriceRateUpdate();
        ProgramIcon::setOn(*this);
        gridPriceFeed->setColWidth(ClosingColumn, 0);
        WindowPlacement::restore(*this);
    });
}

// Example: a width of 7970 and a height of 4000 give a grid of 7845 by 3275 twips; the guards keep
// the sizes above zero on a very small window.
void frmPriceFeed::Form_Resize()
{
    if (WindowState() != FormWindowState::Normal)
        return;
    if (Width() > WidthMargin) {
        const int width = Twips::toPixels(Width() - WidthMargin);
        gridPriceFeed->resize(width, gridPriceFeed->height());
        btnClose->resize(width, btnClose->height());
    }
    if (Height() > HeightMargin)
        gridPriceFeed->resize(gridPriceFeed->width(), Twips::toPixels(Height() - HeightMargin));
}

void frmPriceFeed::Form_Unload()
{
    WindowPlacement::save(*this);
}

void frmPriceFeed::btnClose_Click()
{
    // This hides the board instead of unloading it; the placement is saved only from Form_Unload.
    Hide();
}

void frmPriceFeed::gridPriceFeed_DblClick()
{
    // A double-click anywhere sends the same fixed arguments; the clicked row is not passed.
    CAction::Act_Click_PriceFeed(QStringLiteral("N"), QString(), 0, QString(), QString(), false);
}
