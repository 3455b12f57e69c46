/*
 * A window that shows one client's enquiry on six tabs: summary boxes, a currency balance grid,
 * and grids for day trades, daily liquidations, outstanding positions and deposits. The
 * constructor builds every control from twips geometry and leaves the tab and label words empty.
 * Form_Load fills in the words, fits the labels, then sets g_EnquiryBusy, disables the window and
 * sends a request for g_ClientCode. While the window waits, tmrLoading animates the title.
 * endWaiting re-enables everything and clears the busy flag, and it also runs at once when sending
 * or a trapped step fails. The shared enquiry record sets are emptied on load, on each new enquiry
 * and on unload.
 */
#include "portfolio/FrmClientEnquiry.h"

#include <algorithm>
#include <span>

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "app/CAction.h"
#include "connection/CMsgSender.h"
#include "connection/SmallWindowStyle.h"
#include "core/Global.h"
#include "core/ProgramIcon.h"
#include "core/modCloseBtn.h"
#include "platform/CompactStyle.h"
#include "platform/EventGuard.h"
#include "platform/FlexGrid.h"
#include "platform/NamedControl.h"
#include "platform/PlainLabel.h"
#include "platform/Timer.h"
#include "platform/Twips.h"

namespace {

// The owner name given to buttons, the timer and every error trap. It differs in case from the
// name passed to Form.
const QString kFormName = QStringLiteral("frmClientEnquiry");
// Each tick adds one '>' to the title.
constexpr int kLoadingInterval = 250;
// Starting row count of the currency grid, including its one fixed header row.
constexpr int kCurrencyRows = 14;
constexpr int kLabelGap = 45; // twips between a summary label and its box
// Height of every summary box, and the starting height of its label before placeSummaryLabels fits
// it.
constexpr int kBoxHeight = 405;
// Zero-based, so the eighth column, which holds outstandingDetail's date cell.
constexpr int kOutstandingDateColumn = 7;

// The pages' controls are placed from the top of the tab control; the page starts below
// its tab strip.
constexpr int kTabStrip = 360;

// Example: a control at top 645 lands 285 twips below the page's own top.
QRect onPage(int left, int top, int width, int height)
{
    return Twips::toPixels(left, top - kTabStrip, width, height);
}

// The five enquiry record sets emptied, in the order the window always empties them.
void cleanEnquirySets()
{
    // A set that does not exist is skipped rather than cleaned.
    for (const auto &records :
        {g_CCYBalanceRS, g_DayTradeRS, g_DailyLiquidationRS, g_OutstandingPositionRS, g_DepositInOutRS})
        if (records)
            G_CleanRS(records);
}

} // namespace

FrmClientEnquiry::FrmClientEnquiry()
    : Form(QStringLiteral("FrmClientEnquiry"))
    , fraPortfolio(new QFrame(this))
{
    setMinButton(false);
    setMaxButton(false);
    fraPortfolio->setObjectName(QStringLiteral("fraPortfolio"));
    // The same size in twips that loadSteps gives the window.
    fraPortfolio->setGeometry(Twips::toPixels(0, 0, 11430, 6765));

    lblTitle = namedLabel(fraPortfolio, "lblTitle", Twips::toPixels(0, 120, 11295, 375));
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setFont(SmallWindowStyle::arial(14.25, true));
    SmallWindowStyle::setBackColor(*lblTitle, palette().color(QPalette::ButtonText));
    SmallWindowStyle::setForeColor(*lblTitle, palette().color(QPalette::HighlightedText));
    lblDispaceACNum = namedLabel(fraPortfolio, "lblDispaceACNum", Twips::toPixels(240, 600, 1290, 240));
    lblDispaceACNum->setFont(SmallWindowStyle::arial(9.75, true));
    lblACNum = namedLabel(fraPortfolio, "lblACNum", Twips::toPixels(1560, 600, 1695, 210));
    lblACNum->setFont(SmallWindowStyle::arial(11.25, true));
    SmallWindowStyle::setForeColor(*lblACNum, Qt::blue);
    // The window's own buttons call member slots; the tab buttons call CAction functions instead.
    cmdEnquiry = namedButton(this, kFormName, fraPortfolio, "cmdEnquiry", Twips::toPixels(3360, 600, 2415, 300),
        &FrmClientEnquiry::cmdEnquiry_Click, SmallWindowStyle::arial(9.75, true));
    btnClose = namedButton(this, kFormName, fraPortfolio, "btnClose", Twips::toPixels(5880, 600, 3900, 300),
        &FrmClientEnquiry::btnClose_Click, SmallWindowStyle::arial(9.75, true));

    tabClientPortfolio
        = namedControl<QTabWidget>(fraPortfolio, "tabClientPortfolio", Twips::toPixels(60, 960, 11175, 5385));
    tabClientPortfolio->tabBar()->setFont(SmallWindowStyle::arial(11.25, true));
    // All six tabs stand in the strip at once, in every language.
    CompactStyle::applyTo(*tabClientPortfolio->tabBar());

    QWidget *general = page(QStringLiteral("General"));
    // Returns the caption and sets `box` through the reference. Example: a label at 240 with its
    // box at 1785 gets a width of 1785 - 240 - 45 = 1500.
    const auto row = [&](const char *labelName, int labelLeft, const char *boxName, int boxLeft, int top, int width,
                         Qt::Alignment alignment, QLineEdit *&box) {
        // Up to its box; its height follows its words once they are known (placeSummaryLabels).
        PlainLabel *caption
            = namedLabel(general, labelName, onPage(labelLeft, top, boxLeft - labelLeft - kLabelGap, kBoxHeight));
        caption->setFont(SmallWindowStyle::arial(11.25, true));
        caption->setWordWrap(true);
        box = textBox(general, boxName, onPage(boxLeft, top, width, kBoxHeight), alignment);
        return caption;
    };
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    lblClientName = row("lblClientName", 240, "txtClientName", 1785, 645, 4545, left, txtClientName);
    lblHKID = row("lblHKID", 240, "txtHKID", 1785, 1110, 2715, left, txtHKID);
    lblHomeTel = row("lblHomeTel", 4800, "txtHomeTel", 6480, 1110, 2715, left, txtHomeTel);
    lblCCY = row("lblCCY", 240, "txtCCY", 1785, 1575, 2715, left, txtCCY);
    lblACBalance = row("lblACBalance", 240, "txtBalance", 1785, 2085, 2715, right, txtBalance);
    lblCollateral = row("lblCollateral", 4800, "txtCollateral", 6480, 2085, 2715, right, txtCollateral);
    lblFPL = row("lblFPL", 240, "txtProfitLoss", 1785, 2520, 2715, right, txtProfitLoss);
    lblExposure = row("lblExposure", 4800, "txtExposure", 6480, 2520, 2715, right, txtExposure);
    lblEquity = row("lblEquity", 240, "txtEquity", 1785, 3015, 2715, right, txtEquity);
    lblPostDated = row("lblPostDated", 4800, "txtPostDateAmount", 6480, 3015, 2715, right, txtPostDateAmount);
    lblInitMargin = row("lblInitMargin", 240, "txtInitialMargin", 1785, 3645, 2715, right, txtInitialMargin);
    lblMaintMargin = row("lblMaintMargin", 4800, "txtMaintenanceMargin", 6480, 3645, 2715, right, txtMaintenanceMargin);
    lblFreeMargin = row("lblFreeMargin", 240, "txtFreeMargin", 1785, 4110, 2715, right, txtFreeMargin);
    lblAvailFund = row("lblAvailFund", 4800, "txtAvailableFund", 6480, 4110, 2715, right, txtAvailableFund);
    // These three boxes take the window's background colour as their base.
    for (QLineEdit *box : {txtHKID, txtHomeTel, txtCollateral}) {
        QPalette colours = box->palette();
        colours.setColor(QPalette::Base, palette().color(QPalette::Window));
        box->setPalette(colours);
    }

    QWidget *balances = page(QStringLiteral("CCYBalance"));
    // Two columns with the first one fixed; resetCurrencyColumns returns the grid to two columns.
    grdCCYBalance = grid(balances, "grdCCYBalance", onPage(120, 480, 10935, 4815), kCurrencyRows, 2, 9.75);
    grdCCYBalance->setFixedCols(1);

    QWidget *dayTrades = page(QStringLiteral("DayTrades"));
    btnDTSum = namedButton(this, kFormName, dayTrades, "btnDTSum", onPage(120, 360, 5415, 260),
        &CAction::Act_DTDisplaySum_ClientEnquiry, SmallWindowStyle::arial(9, true));
    btnDTDetail = namedButton(this, kFormName, dayTrades, "btnDTDetail", onPage(5640, 360, 5295, 260),
        &CAction::Act_DTDisplayAll_ClientEnquiry, SmallWindowStyle::arial(9, true));
    // Column counts match the cells each EnquiryViews builder gives: 5 here and for liquidations,
    // 8 for outstanding positions, 6 for deposits.
    grdDayTradeList = grid(dayTrades, "grdDayTradeList", onPage(120, 675, 10875, 4605), 2, 5, 9);

    QWidget *liquidations = page(QStringLiteral("DailyLiquidations"));
    btnDLSum = namedButton(this, kFormName, liquidations, "btnDLSum", onPage(120, 360, 5415, 260),
        &CAction::Act_DLDisplaySum_ClientEnquiry, SmallWindowStyle::arial(9, true));
    btnDLDetail = namedButton(this, kFormName, liquidations, "btnDLDetail", onPage(5640, 360, 5295, 260),
        &CAction::Act_DLDisplayAll_ClientEnquiry, SmallWindowStyle::arial(9, true));
    grdDailyLiquidationList = grid(liquidations, "grdDailyLiquidationList", onPage(120, 675, 10845, 4605), 2, 5, 9);

    QWidget *outstanding = page(QStringLiteral("OutstandingPositions"));
    btnOPSum = namedButton(this, kFormName, outstanding, "btnOPSum", onPage(120, 360, 5415, 260),
        &CAction::Act_OPDisplaySum_ClientEnquiry, SmallWindowStyle::arial(9, true));
    btnOPDetail = namedButton(this, kFormName, outstanding, "btnOPDetail", onPage(5640, 360, 5295, 260),
        &CAction::Act_OPDisplayAll_ClientEnquiry, SmallWindowStyle::arial(9, true));
    grdOutstandingPosition = grid(outstanding, "grdOutstandingPosition", onPage(120, 720, 10845, 4605), 2, 8, 9);
    // The default width cuts the year off the date.
    grdOutstandingPosition->setColWidth(kOutstandingDateColumn, 1200);

    QWidget *inOut = page(QStringLiteral("InOut"));
    grdInOut = grid(inOut, "grdInOut", onPage(120, 480, 10755, 4770), 2, 6, 9);
    // Wide enough for whole dates, references and amounts.
    const int inOutWidths[] = {1500, 1500, 1500, 900, 1800, 1500};
    // The loop runs to Cols(), so the widths array must keep one entry per grid column.
    for (int col = 0; col < grdInOut->Cols(); ++col)
        grdInOut->setColWidth(col, inOutWidths[col]);

    tmrLoading = new Timer(this);
    tmrLoading->setObjectName(QStringLiteral("tmrLoading"));
    tmrLoading->setInterval(kLoadingInterval);
    tmrLoading->setOwner(OwnerKind::Form, kFormName, QStringLiteral("tmrLoading_Timer"));
    // Owner registration lets the timer's handler be named; the tick itself runs tmrLoading_Timer.
    tmrLoading->onTick([this] { tmrLoading_Timer(); });
}

// The tab text is left empty; loadSteps fills it by index, so pages must be added in the order of
// its word list.
QWidget *FrmClientEnquiry::page(const QString &name)
{
    auto *tab = new QWidget;
    tab->setObjectName(name);
    tabClientPortfolio->addTab(tab, QString());
    return tab;
}

QLineEdit *FrmClientEnquiry::textBox(QWidget *parent, const char *name, const QRect &place, Qt::Alignment alignment)
{
    auto *box = namedControl<QLineEdit>(parent, name, place);
    box->setReadOnly(true);
    box->setAlignment(alignment);
    box->setFont(SmallWindowStyle::arial(12, true));
    return box;
}

FlexGrid *FrmClientEnquiry::grid(
    QWidget *parent, const char *name, const QRect &place, int rows, int cols, double fontSize)
{
    auto *control = namedControl<FlexGrid>(parent, name, place);
    control->setCols(cols);
    control->setRows(rows);
    control->setFixedRows(1);
    control->setFixedCols(0);
    control->setFont(SmallWindowStyle::arial(fontSize, true));
    return control;
}

void FrmClientEnquiry::setBoxText(QLineEdit &box, const QString &text)
{
    // Example: "ABC\0xyz" shows as "ABC"; text without a NUL shows whole.
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    box.setText(nul < 0 ? text : text.left(nul));
}

void FrmClientEnquiry::resetCurrencyColumns()
{
    // Column 0 keeps its text; only column 1 is blanked on every row.
    grdCCYBalance->setCols(2);
    for (int row = 0; row < grdCCYBalance->Rows(); ++row)
        grdCCYBalance->setTextMatrix(row, 1, QString());
}

// A label is as high as its words need (one line, or two where they are wider than the room
// before its box), centred on its box, and pushed down clear of the label above it: the rows
// stand closer than two lines, so two wrapped labels must not reach into each other.
void FrmClientEnquiry::placeSummaryLabels()
{
    const std::pair<PlainLabel *, QLineEdit *> leftColumn[] = {{lblClientName, txtClientName}, {lblHKID, txtHKID},
        {lblCCY, txtCCY}, {lblACBalance, txtBalance}, {lblFPL, txtProfitLoss}, {lblEquity, txtEquity},
        {lblInitMargin, txtInitialMargin}, {lblFreeMargin, txtFreeMargin}};
    const std::pair<PlainLabel *, QLineEdit *> rightColumn[] = {{lblHomeTel, txtHomeTel},
        {lblCollateral, txtCollateral}, {lblExposure, txtExposure}, {lblPostDated, txtPostDateAmount},
        {lblMaintMargin, txtMaintenanceMargin}, {lblAvailFund, txtAvailableFund}};
    using Column = std::span<const std::pair<PlainLabel *, QLineEdit *>>;
    for (const Column column : {Column(leftColumn), Column(rightColumn)}) {
        // Each column starts with no floor, so the left and right columns never push each other.
        int floor = 0;
        for (const auto &[caption, box] : column) {
            const QRect place = caption->geometry();
            // The height comes from the wrapped text at the label's present width and font, so it
            // needs the captions already set, as loadSteps does first.
            const int height
                = caption->fontMetrics()
                      .boundingRect(QRect(0, 0, place.width(), QWIDGETSIZE_MAX), Qt::TextWordWrap, caption->text())
                      .height();
            // Example: a box centred at 40 with a 34-pixel label gives a top of 23, but if the
            // label above ends at 30 the top becomes 30.
            const int top = std::max(box->geometry().center().y() - height / 2, floor);
            caption->setGeometry(place.x(), top, place.width(), height);
            floor = top + height;
        }
    }
}

QList<QLineEdit *> FrmClientEnquiry::summaryBoxes() const
{
    // All fourteen summary boxes, cleared together before a new enquiry.
    return {txtClientName, txtHKID, txtHomeTel, txtCCY, txtBalance, txtCollateral, txtProfitLoss, txtExposure,
        txtEquity, txtPostDateAmount, txtInitialMargin, txtMaintenanceMargin, txtFreeMargin, txtAvailableFund};
}

void FrmClientEnquiry::Form_Load()
{
    // Whatever part of the load fails, the window must not stay disabled and busy.
    if (!trapErrors(OwnerKind::Form, kFormName, QStringLiteral("Form_Load"), [this] { loadSteps(); }))
        endWaiting();
}

void FrmClientEnquiry::loadSteps()
{
    // A window that starts a new enquiry starts from empty sets, so nothing of an answer
    // that arrived while it was closed mixes with the new one.
    cleanEnquirySets();

    // The size set here matches the frame built in the constructor.
    setBorderStyle(FormBorderStyle::FixedDialog);
    SetCloseButtonEnabled(this, false);
    SmallWindowStyle::paintOrange(*btnClose);
    setHeight(6765);
    setWidth(11430);
    setLeft(45);
    setTop(330);

    CAction::Act_InitGrid_ClientEnquiry();

    // The same word that the timer returns the title to after its run of '>'.
    lblTitle->setCaption(G_ReturnWords(QStringLiteral("C064")));
    lblACNum->setCaption(g_ClientCode);
    setCaption(G_ReturnWords(QStringLiteral("C062")));

    const std::pair<PlainLabel *, const char *> labels[] = {{lblDispaceACNum, "C065"}, {lblClientName, "C068"},
        {lblHKID, "C069"}, {lblCCY, "C070"}, {lblACBalance, "C071"}, {lblFPL, "C072"}, {lblEquity, "C073"},
        {lblInitMargin, "C074"}, {lblFreeMargin, "C075"}, {lblHomeTel, "C076"}, {lblCollateral, "C077"},
        {lblExposure, "C196"}, {lblPostDated, "C079"}, {lblMaintMargin, "C080"}, {lblAvailFund, "C081"}};
    // The captions must be set before placeSummaryLabels measures them.
    for (const auto &[control, word] : labels)
        control->setCaption(G_ReturnWords(QLatin1String(word)));
    placeSummaryLabels();

    const std::pair<QPushButton *, const char *> buttons[]
        = {{cmdEnquiry, "C066"}, {btnClose, "A045"}, {btnDTSum, "C083"}, {btnDTDetail, "C084"}, {btnDLSum, "C083"},
            {btnDLDetail, "C084"}, {btnOPSum, "C083"}, {btnOPDetail, "C084"}};
    for (const auto &[control, word] : buttons)
        control->setText(G_ReturnWords(QLatin1String(word)));

    // One word per tab, in the order the constructor added the pages; the loop reads tabs[tab] for
    // every tab counted.
    const char *const tabs[] = {"C067", "C102", "C082", "C089", "C093", "C097"};
    for (int tab = 0; tab < tabClientPortfolio->count(); ++tab)
        tabClientPortfolio->setTabText(tab, G_ReturnWords(QLatin1String(tabs[tab])));
    tabClientPortfolio->setCurrentIndex(0);
    ProgramIcon::setOn(*this);

    // The flag is set before sending, so cmdEnquiry_Click ignores presses until endWaiting clears
    // it. A failed send clears it straight away.
    g_EnquiryBusy = true;
    startWaiting();
    sendEnquiry();
}

void FrmClientEnquiry::Form_Unload()
{
    trapErrors(OwnerKind::Form, kFormName, QStringLiteral("Form_Unload"), [this] {
        // Stopping the timer keeps it from ticking on a closing window.
        tmrLoading->setEnabled(false);
        cleanEnquirySets();
    });
}

void FrmClientEnquiry::cmdEnquiry_Click()
{
    // A press while an enquiry is outstanding does nothing.
    if (g_EnquiryBusy)
        return;
    if (!trapErrors(OwnerKind::Form, kFormName, QStringLiteral("cmdEnquiry_Click"), [this] {
            lblTitle->setCaption(G_ReturnWords(QStringLiteral("C064")));
            cleanEnquirySets();
            for (QLineEdit *box : summaryBoxes())
                box->clear();
            // The list grids are cleared; the currency grid is handled separately just below.
            for (FlexGrid *list : {grdDayTradeList, grdDailyLiquidationList, grdOutstandingPosition, grdInOut})
                CAction::Act_ClearGrid_All(*list);
            // An answer without balances must not leave the last answer's currencies on show.
            resetCurrencyColumns();
            startWaiting();
            sendEnquiry();
        }))
        endWaiting();
}

void FrmClientEnquiry::btnClose_Click()
{
    Unload();
}

void FrmClientEnquiry::tmrLoading_Timer()
{
    const QString title = lblTitle->Caption();
    // Example: if the base word is 16 characters long, four ticks bring it to 20, and the next
    // tick puts the base word back.
    lblTitle->setCaption(title.size() >= 20 ? G_ReturnWords(QStringLiteral("C064")) : title + QLatin1Char('>'));
}

void FrmClientEnquiry::startWaiting()
{
    // The buttons are disabled on their own as well as with the whole window; endWaiting undoes
    // each of these steps.
    tmrLoading->setEnabled(true);
    cmdEnquiry->setEnabled(false);
    btnClose->setEnabled(false);
    setEnabled(false);
}

void FrmClientEnquiry::sendEnquiry()
{
    // If the request cannot be sent, the window is made usable again at once instead of waiting
    // for an answer.
    if (!CMsgSender().SendClientEnquiryRequest(g_ClientCode))
        endWaiting();
}

void FrmClientEnquiry::endWaiting()
{
    tmrLoading->setEnabled(false);
    cmdEnquiry->setEnabled(true);
    btnClose->setEnabled(true);
    setEnabled(true);
    g_EnquiryBusy = false;
}
