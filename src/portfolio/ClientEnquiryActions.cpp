// The client enquiry's procedures of the controller.
#include "portfolio/PortfolioActions.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include "app/CAction.h"
#include "connection/SmallWindowStyle.h"
#include "core/ActionTrap.h"
#include "core/CClientCCYBalance.h"
#include "core/CClientRecord.h"
#include "core/CDailyLiquidationRecord.h"
#include "core/CDayTradeRecord.h"
#include "core/CDepositInOut.h"
#include "core/COutstandingPosition.h"
#include "core/Global.h"
#include "core/RecordSetRows.h"
#include "platform/RedrawGuard.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/PlainLabel.h"
#include "platform/RecordSet.h"
#include "platform/RuntimeError.h"
#include "portfolio/EnquiryViews.h"
#include "portfolio/FrmClientEnquiry.h"

namespace {

using Cells = EnquiryViews::Cells;

// These are codes rather than text: words() turns each into display text through G_ReturnWords.
// The thirteen of them label column 0 of the currency balance grid from row 1 down, in this order.
const QString kCurrencyLabels
    = QStringLiteral("C197, C198, C199, C200, C201, C202, C203, C204, C205, C206, C207, C208, C209");
// Heading codes for row 0 of the four list grids, one per column from column 0; their counts (5,
// 5, 8 and 6) decide how many columns writeHeadings fills.
const QString kDayTradeHeadings = QStringLiteral("T002, C085, T003, T004, C088");
const QString kLiquidationHeadings = QStringLiteral("T002, T005, C090, C091, C092");
const QString kOutstandingHeadings = QStringLiteral("T002, E036, T003, T004, C088, C094, C095, C096");
const QString kInOutHeadings = QStringLiteral("C098, C099, C100, C070, C101, T011");

// Null when the form registry holds no client enquiry window. Each procedure that draws checks
// this and then does nothing more, except that Act_EndGetData_ClientEnquiry first clears
// g_EnquiryBusy.
FrmClientEnquiry *enquiryWindow()
{
    return Forms().find<FrmClientEnquiry>();
}

// The Add procedures reach the shared record sets only through here, so adding a row before a set
// is built throws InvalidState instead of dereferencing a null pointer.
RecordSet &existing(const std::shared_ptr<RecordSet> &records)
{
    if (!records)
        throw RuntimeError(RuntimeError::Kind::InvalidState, QStringLiteral("enquiry record set not built"));
    return *records;
}

// Splits on commas and trims each piece before looking it up, so "T002, C085" gives the words for
// T002 and C085, in that order, one entry per code.
QStringList words(const QString &codes)
{
    QStringList result;
    for (const QString &code : codes.split(QLatin1Char(',')))
        result.append(G_ReturnWords(code.trimmed()));
    return result;
}

// Writes row 0 only, one heading per column; columns past the list keep what they held, and the
// grid's size is left as it is.
void writeHeadings(FlexGrid &grid, const QString &codes)
{
    const QStringList headings = words(codes);
    for (int col = 0; col < headings.size(); ++col)
        grid.setTextMatrix(0, col, headings.at(col));
}

// Yellow marks the active view's button and the other goes back to the palette's button colour, so
// of each SUMMARY/DETAIL pair only the one just chosen stands out.
void showView(QPushButton &shown, QPushButton &other)
{
    SmallWindowStyle::setBackColor(shown, QColor(255, 255, 0));
    SmallWindowStyle::setBackColor(other, QApplication::palette().color(QPalette::Button));
}

// Rows inserted one after another in front of the blank row, which stays last. Repainting
// comes back however the fill ends.
void insertRows(FlexGrid &grid, const QList<Cells> &rows)
{
    const RedrawGuard redraw(grid);
    // Starts at the blank last row. With Rows() at 5, the first row goes in at index 4 and the
    // blank moves to 5; the next row then goes in at 5, so rows keep the list's order.
    int next = grid.Rows() - 1;
    for (const Cells &cells : rows) {
        grid.AddItem(QString(), next);
        // Only as many columns as the row has cells are written; the rest of the new row stays as
        // AddItem left it.
        for (int col = 0; col < cells.size(); ++col)
            grid.setTextMatrix(next, col, cells.at(col));
        ++next;
    }
}

using ListView = QList<Cells> (*)(const QList<EnquiryViews::ListRow> &, const QStringList &);

// The frame every SUMMARY and DETAIL view shares: buttons coloured, grid emptied, then the
// contracts' rows.
void fillList(const QString &procedure, FlexGrid *FrmClientEnquiry::*grid, QPushButton *FrmClientEnquiry::*shown,
    QPushButton *FrmClientEnquiry::*other, const std::shared_ptr<RecordSet> &records,
    const OrderedDict<QString, QString> &contracts, ListView view)
{
    // Grid and buttons come as member pointers so one body serves the DT, DL and OP pairs. Which
    // button is passed as shown decides the highlight, and view decides summary or detail.
    trapAction(procedure, [&] {
        FrmClientEnquiry *window = enquiryWindow();
        if (!window)
            return;
        showView(*(window->*shown), *(window->*other));
        CAction::Act_ClearGrid_All(*(window->*grid));
        const QList<EnquiryViews::ListRow> rows = EnquiryViews::listRows(records);
        // An empty record set still leaves the grid cleared and the chosen button coloured, since
        // both steps come before this check.
        if (rows.isEmpty())
            return;
        // The view gets the contracts' keys in the dictionary's order, as the Sort procedures
        // built it, and returns the rows ready to insert.
        insertRows(*(window->*grid), view(rows, contracts.Keys()));
    });
}

void collectContracts(
    const QString &procedure, const std::shared_ptr<RecordSet> &records, OrderedDict<QString, QString> &contracts)
{
    // Each contract not yet a key is added with itself as value. A contract met again keeps its
    // first place, and keys already present stay ahead of new ones.
    trapAction(procedure, [&] {
        for (const QString &contract : EnquiryViews::contractsOf(EnquiryViews::listRows(records)))
            if (!contracts.Exists(contract))
                contracts.Add(contract, contract);
    });
}

} // namespace

void PortfolioActions::Act_InitGrid_ClientEnquiry()
{
    trapAction(QStringLiteral("Act_InitGrid_ClientEnquiry"), [] {
        FrmClientEnquiry *window = enquiryWindow();
        if (!window)
            return;
        // The grid's rows must already exist; this procedure labels them but never adds any.
        FlexGrid &balances = *window->grdCCYBalance;
        balances.setColWidth(0, 2000);
        const QStringList labels = words(kCurrencyLabels);
        // Stops at whichever runs out first. With 10 rows, rows 1 to 9 get the first nine labels;
        // with 20, rows 1 to 13 get all thirteen and rows 14 to 19 are left untouched.
        for (int row = 1; row < balances.Rows() && row - 1 < labels.size(); ++row)
            balances.setTextMatrix(row, 0, labels.at(row - 1));
        writeHeadings(*window->grdDayTradeList, kDayTradeHeadings);
        writeHeadings(*window->grdDailyLiquidationList, kLiquidationHeadings);
        writeHeadings(*window->grdOutstandingPosition, kOutstandingHeadings);
        writeHeadings(*window->grdInOut, kInOutHeadings);
    });
}

void PortfolioActions::Act_StartGetData_ClientEnquiry()
{
    trapAction(QStringLiteral("Act_StartGetData_ClientEnquiry"), [] {});
}

void PortfolioActions::Act_EndGetData_ClientEnquiry()
{
    trapAction(QStringLiteral("Act_EndGetData_ClientEnquiry"), [] {
        FrmClientEnquiry *window = enquiryWindow();
        // With no window there is no endWaiting to call, so the busy flag is cleared here
        // directly.
        if (!window) {
            g_EnquiryBusy = false;
            return;
        }
        window->lblTitle->setCaption(G_ReturnWords(QStringLiteral("C063")));
        window->endWaiting();
    });
}

void PortfolioActions::Act_LoadClientInfo_ClientEnquiry(const CClientRecord &tmpClient)
{
    trapAction(QStringLiteral("Act_LoadClientInfo_ClientEnquiry"), [&] {
        FrmClientEnquiry *window = enquiryWindow();
        if (!window)
            return;
        // Text fields go through the form's setBoxText, while amounts are first formatted by
        // EnquiryViews::amountText.
        const auto text = [](QLineEdit *box, const QString &value) { FrmClientEnquiry::setBoxText(*box, value); };
        const auto amount = [](QLineEdit *box, double value) { box->setText(EnquiryViews::amountText(value)); };
        text(window->txtClientName, tmpClient.ClientName());
        text(window->txtHKID, tmpClient.HKID());
        text(window->txtHomeTel, tmpClient.HomeTel());
        text(window->txtCCY, tmpClient.CCY());
        amount(window->txtBalance, tmpClient.Balance());
        amount(window->txtCollateral, tmpClient.Collateral());
        amount(window->txtProfitLoss, tmpClient.ProfitLoss());
        amount(window->txtExposure, tmpClient.Exposure());
        amount(window->txtEquity, tmpClient.Equity());
        amount(window->txtPostDateAmount, tmpClient.PostDateAmount());
        amount(window->txtInitialMargin, tmpClient.InitialMargin());
        amount(window->txtMaintenanceMargin, tmpClient.MaintenMargin());
        amount(window->txtFreeMargin, tmpClient.FreeMargin());
        amount(window->txtAvailableFund, tmpClient.AvailFund());
    });
}

void PortfolioActions::Act_AddDTToRS_ClientEnquiry(const CDayTradeRecord &DayTrade)
{
    trapAction(QStringLiteral("Act_AddDTToRS_ClientEnquiry"), [&] {
        // Each Add procedure appends one whole row under these field names. BOCode here comes from
        // BackOfficeRef, whereas the outstanding position fills it from Ref.
        appendWholeRow(existing(g_DayTradeRS),
            {{QStringLiteral("ContractFx"), DayTrade.ContractFx()},
                {QStringLiteral("BOCode"), DayTrade.BackOfficeRef()}, {QStringLiteral("Rate"), DayTrade.Rate()},
                {QStringLiteral("Lots"), DayTrade.Lots()}});
    });
}

void PortfolioActions::Act_AddDLToRS_ClientEnquiry(const CDailyLiquidationRecord &LiqTrade)
{
    trapAction(QStringLiteral("Act_AddDLToRS_ClientEnquiry"), [&] {
        appendWholeRow(existing(g_DailyLiquidationRS),
            {{QStringLiteral("ContractFx"), LiqTrade.ContractFx()}, {QStringLiteral("Rate"), LiqTrade.Rate()},
                {QStringLiteral("Lots"), LiqTrade.Lots()}, {QStringLiteral("Reveal"), LiqTrade.Reveal()},
                {QStringLiteral("ProfitLoss"), LiqTrade.ProfitLoss()}});
    });
}

void PortfolioActions::Act_AddOPToRS_ClientEnquiry(const COutstandingPosition &OutTrade)
{
    trapAction(QStringLiteral("Act_AddOPToRS_ClientEnquiry"), [&] {
        appendWholeRow(existing(g_OutstandingPositionRS),
            {{QStringLiteral("ContractFx"), OutTrade.ContractFx()}, {QStringLiteral("BOCode"), OutTrade.Ref()},
                {QStringLiteral("Rate"), OutTrade.Rate()}, {QStringLiteral("Lots"), OutTrade.Lots()},
                {QStringLiteral("Reveal"), OutTrade.Reveal()}, {QStringLiteral("ProfitLoss"), OutTrade.ProfitLoss()},
                {QStringLiteral("RecordDate"), OutTrade.RecordDate()}});
    });
}

void PortfolioActions::Act_AddIOToRS_ClientEnquiry(const CDepositInOut &InOut)
{
    trapAction(QStringLiteral("Act_AddIOToRS_ClientEnquiry"), [&] {
        appendWholeRow(existing(g_DepositInOutRS),
            {{QStringLiteral("DateInput"), InOut.DateInput()}, {QStringLiteral("BORef"), InOut.BORef()},
                {QStringLiteral("Cheque"), InOut.Cheque()}, {QStringLiteral("CCY"), InOut.CCY()},
                {QStringLiteral("Amount"), InOut.Amount()}, {QStringLiteral("ValueDate"), InOut.ValueDate()}});
    });
}

void PortfolioActions::AddCCYBalanceToRS(const CClientCCYBalance &CCYBalance)
{
    // Runs outside trapAction, unlike the Act_ procedures, so the InvalidState thrown by
    // existing() when g_CCYBalanceRS is missing reaches the caller.
    appendWholeRow(existing(g_CCYBalanceRS),
        {{QStringLiteral("CCY"), CCYBalance.CCY()}, {QStringLiteral("Opening"), CCYBalance.Opening()},
            {QStringLiteral("Deposit"), CCYBalance.Deposit()}, {QStringLiteral("ExchLevy"), CCYBalance.ExchLevy()},
            {QStringLiteral("Interest"), CCYBalance.Interest()}, {QStringLiteral("Comm"), CCYBalance.Comm()},
            {QStringLiteral("RealizedPL"), CCYBalance.RealizedPL()}, {QStringLiteral("Closing"), CCYBalance.Closing()},
            {QStringLiteral("ForwPL"), CCYBalance.ForwPL()}, {QStringLiteral("FltPL"), CCYBalance.FltPL()},
            {QStringLiteral("Equity"), CCYBalance.Equity()}, {QStringLiteral("InitMargin"), CCYBalance.InitMargin()},
            {QStringLiteral("MainMargin"), CCYBalance.MainMargin()},
            {QStringLiteral("MarginStatus"), CCYBalance.MarginStatus()}});
}

void PortfolioActions::Act_SortDTList_ClientEnquiry()
{
    // The day trades' contracts follow the latest answer's order.
    g_DayTradeContracts.RemoveAll();
    collectContracts(QStringLiteral("Act_SortDTList_ClientEnquiry"), g_DayTradeRS, g_DayTradeContracts);
}

void PortfolioActions::Act_SortDLList_ClientEnquiry()
{
    // Unlike the day trades, this dictionary is not emptied first: contracts from earlier answers
    // keep their places and only new ones are appended after them.
    collectContracts(QStringLiteral("Act_SortDLList_ClientEnquiry"), g_DailyLiquidationRS, g_DailyLiquidationContracts);
}

void PortfolioActions::Act_SortOPList_ClientEnquiry()
{
    // Keeps earlier contracts as the liquidation list does; only contracts not yet present are
    // added.
    collectContracts(
        QStringLiteral("Act_SortOPList_ClientEnquiry"), g_OutstandingPositionRS, g_OutstandingPositionContracts);
}

void PortfolioActions::Act_DTDisplaySum_ClientEnquiry()
{
    // For the summary, btnDTSum goes in as the shown button and btnDTDetail as the other. The
    // DisplayAll procedure swaps them and takes the detail view over the same grid and contracts.
    fillList(QStringLiteral("Act_DTDisplaySum_ClientEnquiry"), &FrmClientEnquiry::grdDayTradeList,
        &FrmClientEnquiry::btnDTSum, &FrmClientEnquiry::btnDTDetail, g_DayTradeRS, g_DayTradeContracts,
        &EnquiryViews::dayTradeSummary);
}

void PortfolioActions::Act_DTDisplayAll_ClientEnquiry()
{
    fillList(QStringLiteral("Act_DTDisplayAll_ClientEnquiry"), &FrmClientEnquiry::grdDayTradeList,
        &FrmClientEnquiry::btnDTDetail, &FrmClientEnquiry::btnDTSum, g_DayTradeRS, g_DayTradeContracts,
        &EnquiryViews::dayTradeDetail);
}

void PortfolioActions::Act_DLDisplaySum_ClientEnquiry()
{
    // Both liquidation views read the same record set and contract order; they differ only in
    // which button is lit and which view function builds the rows.
    fillList(QStringLiteral("Act_DLDisplaySum_ClientEnquiry"), &FrmClientEnquiry::grdDailyLiquidationList,
        &FrmClientEnquiry::btnDLSum, &FrmClientEnquiry::btnDLDetail, g_DailyLiquidationRS, g_DailyLiquidationContracts,
        &EnquiryViews::liquidationSummary);
}

void PortfolioActions::Act_DLDisplayAll_ClientEnquiry()
{
    fillList(QStringLiteral("Act_DLDisplayAll_ClientEnquiry"), &FrmClientEnquiry::grdDailyLiquidationList,
        &FrmClientEnquiry::btnDLDetail, &FrmClientEnquiry::btnDLSum, g_DailyLiquidationRS, g_DailyLiquidationContracts,
        &EnquiryViews::liquidationDetail);
}

void PortfolioActions::Act_OPDisplaySum_ClientEnquiry()
{
    fillList(QStringLiteral("Act_OPDisplaySum_ClientEnquiry"), &FrmClientEnquiry::grdOutstandingPosition,
        &FrmClientEnquiry::btnOPSum, &FrmClientEnquiry::btnOPDetail, g_OutstandingPositionRS,
        g_OutstandingPositionContracts, &EnquiryViews::outstandingSummary);
}

void PortfolioActions::Act_OPDisplayAll_ClientEnquiry()
{
    fillList(QStringLiteral("Act_OPDisplayAll_ClientEnquiry"), &FrmClientEnquiry::grdOutstandingPosition,
        &FrmClientEnquiry::btnOPDetail, &FrmClientEnquiry::btnOPSum, g_OutstandingPositionRS,
        g_OutstandingPositionContracts, &EnquiryViews::outstandingDetail);
}

void PortfolioActions::Act_IODisplayAll_ClientEnquiryInOutDisplayAll()
{
    trapAction(QStringLiteral("Act_IODisplayAll_ClientEnquiryInOutDisplayAll"), [] {
        FrmClientEnquiry *window = enquiryWindow();
        if (!window)
            return;
        FlexGrid &grid = *window->grdInOut;
        // Here there are no view buttons to colour and no contract order: every row of
        // g_DepositInOutRS goes in as depositRows reads it.
        CAction::Act_ClearGrid_All(grid);
        // An empty list inserts nothing, leaving the grid as Act_ClearGrid_All left it.
        insertRows(grid, EnquiryViews::depositList(EnquiryViews::depositRows(g_DepositInOutRS)));
    });
}
