#include "blotters/frmViewAllOpenPos.h"

#include <utility>

#include <QPushButton>

#include "app/CAction.h"
#include "connection/MessageId.h"
#include "connection/frmMain.h"
#include "core/Global.h"
#include "core/ProgramIcon.h"
#include "core/modCloseBtn.h"
#include "inbound/AnalyzeData.h"
#include "inbound/CMsgHandler.h"
#include "platform/EventGuard.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/ImageList.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"

namespace {

constexpr int CloseButtonHeight = 255;
constexpr int GridTop = 240;
constexpr int WidthMargin = 125;
constexpr int HeightMargin = 750;
constexpr int BuiltInWidth = 7400;
constexpr int BuiltInHeight = 4100;
constexpr int CloseByOrderColumn = 0;
constexpr int LiquidationColumn = 1;
constexpr int LiquidationPicture = 1; // of the main window's ButtonImageList
constexpr int CloseByOrderPicture = 2;

// The map outlives the window, so it lives with the application's windows.
struct FieldColumnStore
{
    OrderedDict<QString, int> columns;
};

} // namespace

frmViewAllOpenPos::frmViewAllOpenPos()
    : Form(QStringLiteral("frmViewAllOpenPos"))
    , btnClose(new QPushButton(this))
    , gridViewAllOpenPos(new FlexGrid(this))
    , m_FieldColumn(Forms().state<FieldColumnStore>().columns)
    , m_refresh([this] { refreshNow(); })
{
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(0, 0, Twips::toPixels(BuiltInWidth - WidthMargin), Twips::toPixels(CloseButtonHeight));
    btnClose->setAutoFillBackground(true);

    gridViewAllOpenPos->setObjectName(QStringLiteral("gridViewAllOpenPos"));
    gridViewAllOpenPos->setGeometry(
        0, Twips::toPixels(GridTop), Twips::toPixels(BuiltInWidth - WidthMargin), Twips::toPixels(BuiltInHeight - HeightMargin));
    gridViewAllOpenPos->setCols(ColumnCount);
    gridViewAllOpenPos->setRows(2);
    gridViewAllOpenPos->setFixedRows(1);
    gridViewAllOpenPos->setFixedCols(0);

    // Connected before any handler of the grid's own, so that a click reads refreshed cells.
    connect(gridViewAllOpenPos, &FlexGrid::Click, this, &frmViewAllOpenPos::flushPendingRefresh);
    connect(gridViewAllOpenPos, &FlexGrid::DblClick, this, &frmViewAllOpenPos::flushPendingRefresh);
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
        setLeft(0);
        setTop(0);
        setWidth(BuiltInWidth);
        setHeight(BuiltInHeight);
        // The window's own close box does nothing; the Close button hides the blotter.
        SetCloseButtonEnabled(this, false);
        QPalette palette = btnClose->palette();
        palette.setColor(QPalette::Button, QColor(255, 128, 0));
        btnClose->setPalette(palette);
        setIcon();
        CAction::Act_ClearGrid_All(*gridViewAllOpenPos);
        CAction::Act_Init_ViewAllOpenPos(*this);
        CAction::Act_LoadAllOpenPosToGrid_ViewAllOpenPos(*this);
    });
}

void frmViewAllOpenPos::showActionPictures(int row)
{
    const frmMain *main = frmMain::instance();
    if (!main)
        return;
    const std::pair<int, int> cells[]
        = {{CloseByOrderColumn, CloseByOrderPicture}, {LiquidationColumn, LiquidationPicture}};
    for (const auto &[col, picture] : cells) {
        gridViewAllOpenPos->setRow(row);
        gridViewAllOpenPos->setCol(col);
        gridViewAllOpenPos->setCellPicture(main->ButtonImageList().picture(picture));
        gridViewAllOpenPos->setCellPictureAlignment(FlexAlignment::CenterCenter);
    }
}

void frmViewAllOpenPos::setIcon()
{
    // A missing picture file costs only the icon.
    try {
        setIconFromFile(ProgramIcon::file());
    } catch (...) { }
}
