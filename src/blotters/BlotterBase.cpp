/*
 * Does the work every blotter window shares, with sizes kept in twips and turned into pixels only
 * where a widget is sized. Window set-up, closing and the resize rules act on a form, its grid and
 * its Close button together. The heading, insertion and listing helpers fill a FlexGrid whose row
 * 0 holds headings, and the text helpers turn record values into cell texts.
 */
#include "blotters/BlotterBase.h"

#include <algorithm>

#include <QLocale>
#include <QPushButton>

#include "connection/SmallWindowStyle.h"
#include "connection/frmMain.h"
#include "core/DateTimeText.h"
#include "core/ProgramIcon.h"
#include "core/Global.h"
#include "core/modCloseBtn.h"
#include "platform/EventGuard.h"
#include "platform/FlexGrid.h"
#include "platform/MenuRegistry.h"
#include "platform/Form.h"
#include "platform/RecordSet.h"
#include "platform/RedrawGuard.h"
#include "platform/Twips.h"

namespace {

constexpr int CloseButtonHeight = 255;
constexpr int WidthMargin = 125;
constexpr int RuleAHeightMargin = 750;
constexpr int RuleBNarrowest = 7850;
constexpr int RuleBSpringBackWidth = 7860;
constexpr int RuleBHeightMargin = 1350;
constexpr int RuleCHeightMargin = 850;

void setGridHeight(FlexGrid &grid, int twips)
{
    grid.resize(grid.width(), Twips::toPixels(twips));
}

void setCloseAndGridWidth(FlexGrid &grid, QPushButton &btnClose, int twips)
{
    // The Close button always takes the grid's width, so the two stay aligned.
    grid.resize(Twips::toPixels(twips), grid.height());
    btnClose.resize(Twips::toPixels(twips), btnClose.height());
}

} // namespace

void BlotterBase::prepareWindow(Form &window, QPushButton &btnClose, const Placement &builtIn)
{
    window.setLeft(builtIn.left);
    if (builtIn.top)
        window.setTop(*builtIn.top);
    window.setWidth(builtIn.width);
    window.setHeight(builtIn.height);
    SetCloseButtonEnabled(&window, false);
    QPalette palette = btnClose.palette();
    palette.setColor(QPalette::Button, SmallWindowStyle::orange());
    btnClose.setPalette(palette);
    btnClose.setAutoFillBackground(true);
    ProgramIcon::setOn(window);
}

void BlotterBase::btnClose_Click(Form &window, const QString &menuEntry)
{
    // With no main window the menu is left alone and the window still hides.
    if (frmMain *main = frmMain::instance())
        main->menus->setChecked(menuEntry, false);
    window.Hide();
}

// Rule A on a window 9000 by 6000 twips makes grid and Close button 8875 wide and the grid 5250
// high. Under rule B a width of exactly 7850 is not wider than 7850, so the window is set to 7860.
void BlotterBase::applyResizeRule(ResizeRule rule, Form &window, FlexGrid &grid, QPushButton &btnClose)
{
    const bool normal = window.WindowState() == Form::FormWindowState::Normal;
    switch (rule) {
    case ResizeRule::A:
        if (!normal)
            return;
        if (window.Width() > WidthMargin)
            setCloseAndGridWidth(grid, btnClose, window.Width() - WidthMargin);
        if (window.Height() > RuleAHeightMargin)
            setGridHeight(grid, window.Height() - RuleAHeightMargin);
        return;
    case ResizeRule::B:
        if (!normal)
            return;
        if (window.Width() > RuleBNarrowest)
            setCloseAndGridWidth(grid, btnClose, window.Width() - WidthMargin);
        else
            window.setWidth(RuleBSpringBackWidth);
        if (window.Height() > RuleBHeightMargin)
            setGridHeight(grid, window.Height() - RuleBHeightMargin);
        return;
    case ResizeRule::C:
        if (window.Height() > RuleCHeightMargin)
            setGridHeight(grid, window.Height() - RuleCHeightMargin);
        return;
    }
}

void BlotterBase::layOutControls(QPushButton &btnClose, FlexGrid &grid, int gridTop, const Placement &builtIn)
{
    const int width = Twips::toPixels(builtIn.width - WidthMargin);
    btnClose.setGeometry(0, 0, width, Twips::toPixels(CloseButtonHeight));
    // The grid's height is the built-in height less gridTop less 390, never below 0: a height of
    // 5000 with gridTop 300 gives 4310 twips.
    grid.setGeometry(0, Twips::toPixels(gridTop), width, Twips::toPixels(std::max(builtIn.height - gridTop - 390, 0)));
}

void BlotterBase::setColumnWidths(FlexGrid &grid, std::span<const int> twips)
{
    // Columns past the end of the list keep their widths.
    for (int col = 0; col < int(twips.size()); ++col)
        grid.setColWidth(col, twips[size_t(col)]);
}

QStringList BlotterBase::setHeadings(FlexGrid &grid, const QString &codeList)
{
    const QStringList codes = codeList.split(QLatin1Char(','));
    QStringList headings;
    // The cell setters take no row or column, so each heading cell is selected with setRow and
    // setCol before they run.
    for (int col = 0; col < grid.Cols(); ++col) {
        const QString heading = G_ReturnWords(codes.value(col).trimmed());
        grid.setRow(0);
        grid.setCol(col);
        grid.setTextMatrix(0, col, heading);
        grid.setCellFontBold(false);
        grid.setCellAlignment(FlexAlignment::CenterCenter);
        grid.setCellFontSize(9);
        headings.append(heading);
    }
    return headings;
}

void BlotterBase::insertTopRow(FlexGrid &grid, const QStringList &cells)
{
    grid.AddItem(QString(), 1);
    for (int col = 0; col < cells.size(); ++col)
        grid.setTextMatrix(1, col, cells.at(col));
}

void BlotterBase::listOnTop(
    FlexGrid &grid, RecordSet &records, const std::function<QStringList(const RecordSet &)> &cellsOf)
{
    const RedrawGuard redraw(grid);
    if (grid.Rows() != 2) {
        for (records.MoveFirst(); !records.EOF(); records.MoveNext())
            insertTopRow(grid, cellsOf(records));
        return;
    }
    // Three records in an empty grid give five rows: the first record at row 3, the last at row 1,
    // row 4 left blank. The row >= 1 test stops writing should the record set yield more rows than
    // RecordCount.
    const int count = records.RecordCount();
    grid.setRows(count + 2);
    int row = count;
    for (records.MoveFirst(); !records.EOF() && row >= 1; records.MoveNext(), --row) {
        const QStringList cells = cellsOf(records);
        for (int col = 0; col < cells.size(); ++col)
            grid.setTextMatrix(row, col, cells.at(col));
    }
}

QString BlotterBase::cleaned(const QString &text)
{
    return cleanKey(text);
}

QString BlotterBase::rateText(double rate, const QString &contractFx)
{
    // Decimals are the characters after the pattern's first point: "0.00000" gives 5, a pattern
    // without a point gives 0.
    const QString pattern = G_CalExpressDP_All(cleanKey(contractFx));
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    return NumberFormat(rate, point < 0 ? 0 : qint32(pattern.size() - point - 1));
}

QString BlotterBase::lotsText(double lots)
{
    return NumberFormat(lots, 1);
}

QString BlotterBase::dateTimeText(const QDateTime &value)
{
    return value.isValid() ? DateTimeText::dayMonthYearTime(value) : QString();
}

QString BlotterBase::dateText(const QDateTime &value)
{
    // The C locale keeps the month abbreviations in English whatever the system locale.
    return value.isValid() ? QLocale::c().toString(value.date(), QStringLiteral("dd/MMM/yyyy")) : QString();
}

QString BlotterBase::noticeText(const QString &text)
{
    return cleaned(text);
}

QString BlotterBase::numberText(double value)
{
    // 'g' drops trailing zeros and turns to exponent form for very large or very small values, as
    // "1e+20".
    return QString::number(value, 'g', 15);
}
