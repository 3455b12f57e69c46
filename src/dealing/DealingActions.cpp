/*
 * Drives the price board from the rates in g_RateDict. Act_Init_PriceFeed sets its columns and
 * headings, and Act_LoadRateToGrid lays out one row per rate, writing each row number into the
 * rate's PosNum. Act_UpdatePriceRate applies each tick to the stored rate, repaints that row and
 * hands active prices to an open deal ticket or order form. A row is found through PosNum and
 * painted only while the grid row still holds that contract. Ticks are ignored until
 * Act_EnablePriceRateUpdate sets g_PriceUpdateMode to "A"; Act_AddRateDict registers new rates,
 * and Act_UpdateContractStatus handles status changes alone.
 */
#include "dealing/DealingActions.h"

#include <algorithm>

#include <QApplication>
#include <QPalette>
#include <QPushButton>
#include <QSet>

#include "app/CAction.h"
#include "connection/SmallWindowStyle.h"
#include "core/ActionTrap.h"
#include "core/CContractInfo.h"
#include "core/CFxRecord.h"
#include "core/DateTimeText.h"
#include "core/DecimalFormat.h"
#include "core/Global.h"
#include "core/RecordSetRows.h"
#include "dealing/BoardPictures.h"
#include "dealing/frmAddOrder.h"
#include "dealing/frmAddTrade.h"
#include "dealing/frmPriceFeed.h"
#include "inbound/CMsgHandler.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/FormRegistry.h"
#include "platform/MsgBox.h"
#include "platform/RecordSetType.h"
#include "platform/RedrawGuard.h"
#include "platform/RuntimeError.h"

namespace {

const QString Active = QStringLiteral("A");
const QString Suspended = QStringLiteral("S");

// The column order must match the eight widths and eight headings in Act_Init_PriceFeed.
// ColumnCount (8) sizes both arrays.
enum Column { ContractCol = 0, BidCol, AskCol, HighCol, LowCol, ArrowCol, ClosingCol, TimeCol, ColumnCount };

const QColor Orange = SmallWindowStyle::orange();
const QColor DarkGreen(0, 128, 0);
const QColor Red(255, 0, 0);

QColor buttonShadow()
{
    // Text of a suspended contract is drawn in the palette's Dark colour.
    return QApplication::palette().color(QPalette::Dark);
}

QString plainNumber(double value)
{
    return DecimalFormat::plain(value);
}

QString timeText(const QDateTime &time)
{
    return DateTimeText::dayMonthYearTime(time);
}

QString cleanStatus(const QString &status)
{
    return cleanKey(status);
}

// The board's grid when the board is loaded and its row `row` is that of `contract`;
// otherwise null, and the caller leaves the board alone.
FlexGrid *boardRow(const QString &contract, int row)
{
    frmPriceFeed *board = Forms().find<frmPriceFeed>();
    if (!board)
        return nullptr;
    FlexGrid &grid = *board->gridPriceFeed;
    // Row 0 holds the headings, so a PosNum of 0 or one past the last row leaves the board alone.
    if (row < 1 || row >= grid.Rows())
        return nullptr;
    // The keys are compared after cleanKey, so padding in the cell does not matter. A stale PosNum
    // pointing at another contract's row paints nothing.
    return cleanKey(grid.TextMatrix(row, ContractCol)) == contract ? &grid : nullptr;
}

// The contracts of the board in row order: those of the contract list that have a rate,
// then the rates that no contract lists.
QList<std::shared_ptr<CFxRecord>> boardRates()
{
    QList<std::shared_ptr<CFxRecord>> rates;
    // Contracts with a rate come first, in contract-list order. The second loop takes only rates
    // that no contract lists, so each rate appears once.
    for (const QString &contract : g_ContractDict.Keys())
        if (const auto *rate = g_RateDict.find(contract))
            rates.append(*rate);
    for (const QString &contract : g_RateDict.Keys())
        if (!g_ContractDict.Exists(contract))
            rates.append(g_RateDict.Item(contract));
    return rates;
}

void layOutRow(FlexGrid &grid, int row, const CFxRecord &rate)
{
    grid.AddItem(QString(), row);
    grid.setTextMatrix(row, ContractCol, cleanKey(rate.ContractID()));
    grid.setTextMatrix(row, BidCol, plainNumber(rate.Bid()));
    grid.setTextMatrix(row, AskCol, plainNumber(rate.Ask()));
    grid.setTextMatrix(row, HighCol, plainNumber(rate.HighAsk()));
    grid.setTextMatrix(row, LowCol, plainNumber(rate.LowBid()));
    grid.setTextMatrix(row, ClosingCol, plainNumber(rate.Closing()));
    grid.setTextMatrix(row, TimeCol, timeText(rate.LastUpdated()));

    const bool active = rate.ActiveOrSuspend() == Active;
    // The setCell calls act on the cell chosen by setRow and setCol, so the selection has to come
    // first.
    grid.setRow(row);
    grid.setCol(ContractCol);
    grid.setCellBackColor(active ? QApplication::palette().color(QPalette::Button) : Orange);
    grid.setCellForeColor(active ? QColor(Qt::black) : buttonShadow());
    grid.setCellPicture(BoardPictures::picture(active ? BoardPictures::ActivePlate : BoardPictures::SuspendedPlate));
    grid.setCellAlignment(FlexAlignment::CenterCenter);
    // Bold covers the contract, bid, ask, high and low columns (0 to 4).
    for (int col = ContractCol; col <= LowCol; ++col) {
        grid.setCol(col);
        grid.setCellFontBold(true);
    }
}

// A decimal count that no price pattern can be built from: the board cannot show the row.
bool absurdDecimals(qint32 decimals)
{
    return decimals < 0 || decimals > DecimalFormat::MaxPlaces;
}

// NumberFormat's text, without its error box for a count above the limit (its empty text).
QString priceText(double value, const CFxRecord &stored)
{
    const qint32 decimals = stored.PriceDecimalPlace();
    // A count above the limit gives empty text. A negative count formats with 0 places when
    // DecimalFormat handles the value, and otherwise passes the negative count on to NumberFormat.
    if (decimals > DecimalFormat::MaxPlaces)
        return QString();
    const int places = std::max(decimals, 0);
    return DecimalFormat::handles(value, places) ? DecimalFormat::fixed(value, places) : NumberFormat(value, decimals);
}

// The contracts whose rows the board could not show, each reported once in the session.
struct UnshownRows
{
    QSet<QString> contracts;
};

void reportUnshownRow(const QString &contract)
{
    QSet<QString> &reported = Forms().state<UnshownRows>().contracts;
    if (reported.contains(contract))
        return;
    reported.insert(contract);
    // The box names the class and method, not the contract.
    MsgBox::ShowClassError(QStringLiteral("CAction"), QStringLiteral("Act_UpdatePriceRate"));
}

void copyTick(CFxRecord &stored, const CFxRecord &tick)
{
    stored.setAsk(tick.Ask());
    stored.setBid(tick.Bid());
    stored.setHighAsk(tick.HighAsk());
    stored.setLowBid(tick.LowBid());
    stored.setLowAsk(tick.LowAsk());
    stored.setHighBid(tick.HighBid());
    stored.setActiveOrSuspend(tick.ActiveOrSuspend());
    stored.setLastUpdated(tick.LastUpdated());
    stored.setQuoteRef(tick.QuoteRef());
    // A closing of 0 in the tick keeps the stored closing. For example, a stored 1.10 stays 1.10.
    if (tick.Closing() != 0)
        stored.setClosing(tick.Closing());
}

struct TickTexts
{
    QString bid;
    QString ask;
};

void paintTick(FlexGrid &grid, int row, const CFxRecord &stored, const CFxRecord &tick, const TickTexts &texts,
    const QString &move, bool wholeRow)
{
    const RedrawGuard redraw(grid);
    grid.setTextMatrix(row, BidCol, texts.bid);
    grid.setTextMatrix(row, AskCol, texts.ask);
    // Only an active tick rewrites high, low and closing. A suspended tick updates bid, ask and
    // time only.
    if (wholeRow) {
        grid.setTextMatrix(row, HighCol, priceText(tick.HighBid(), stored));
        grid.setTextMatrix(row, LowCol, priceText(tick.LowAsk(), stored));
        // The closing comes from the stored rate, because copyTick may have kept the earlier
        // value.
        grid.setTextMatrix(row, ClosingCol, priceText(stored.Closing(), stored));
    }
    grid.setTextMatrix(row, TimeCol, timeText(tick.LastUpdated()));
    CAction::Act_DisplayColorUpdate_PriceFeed(grid, move, row);
}

// Streams the tick to a deal ticket whose automatic quote for the contract runs, and to an
// order form open on it that takes prices. Neither window is loaded by a tick.
void handOver(const QString &contract, const TickTexts &texts, const CFxRecord &tick)
{
    const QString &bid = texts.bid;
    const QString &ask = texts.ask;
    if (g_QuoteMode == Active && g_AddTradeOpen) {
        const frmAddTrade *ticket = Forms().find<frmAddTrade>();
        if (ticket && ticket->l_Request == Active && trimBlanks(ticket->l_Contract) == contract)
            CAction::Act_UpdatePrice_AddTrade(bid, ask, contract, cleanKey(tick.QuoteRef()));
    }
    if (g_AddOrderOpen) {
        const frmAddOrder *order = Forms().find<frmAddOrder>();
        if (order && order->l_AllowUpdate == Active && trimBlanks(order->l_Contract) == contract)
            CAction::Act_UpdatePrice_AddOrder(bid, ask, contract);
    }
}

} // namespace

void DealingActions::Act_Init_PriceFeed(frmPriceFeed &tmpFrmFreePrice)
{
    trapAction("Act_Init_PriceFeed", [&] {
        FlexGrid &grid = *tmpFrmFreePrice.gridPriceFeed;
        const int widths[ColumnCount] = {900, 950, 950, 950, 950, 240, 900, 2010};
        for (int col = 0; col < ColumnCount; ++col)
            grid.setColWidth(col, widths[col]);
        // There is one code per column in Column order; the arrow column's entry is blank, and
        // trimmed() drops the spaces after each comma.
        const QStringList headings = QStringLiteral("T002, P031, P032, P182, P183, , P184, P033").split(u',');
        for (int col = 0; col < ColumnCount; ++col) {
            grid.setTextMatrix(0, col, G_ReturnWords(headings[col].trimmed()));
            grid.setRow(0);
            grid.setCol(col);
            grid.setCellFontBold(true);
            grid.setCellAlignment(FlexAlignment::CenterCenter);
            grid.setCellFontSize(10);
        }
        tmpFrmFreePrice.setCaption(G_ReturnWords(QStringLiteral("G103")));
        tmpFrmFreePrice.btnClose->setText(G_ReturnWords(QStringLiteral("A045")));
    });
}

void DealingActions::Act_LoadRateToGrid()
{
    trapAction("Act_LoadRateToGrid", [] {
        FlexGrid &grid = *Forms().get<frmPriceFeed>().gridPriceFeed;
        const RedrawGuard redraw(grid);
        // Rows start at 1 below the headings. PosNum is written here so that later ticks can find
        // their row.
        int row = 1;
        for (const std::shared_ptr<CFxRecord> &rate : boardRates()) {
            rate->setPosNum(row);
            layOutRow(grid, row, *rate);
            ++row;
        }
    });
}

void DealingActions::Act_EnablePriceRateUpdate()
{
    trapAction("Act_EnablePriceRateUpdate", [] { g_PriceUpdateMode = Active; });
}

void DealingActions::Act_DisplayColorUpdate_PriceFeed(FlexGrid &passGrid, const QString &passUpDown, int passRow)
{
    trapAction("Act_DisplayColorUpdate_PriceFeed", [&] {
        QColor color;
        int arrow = 0;
        // "U" gives green text and the rise arrow, "D" gives red text and the fall arrow, and "S"
        // gives black text with the arrow left as it was. Any other value changes nothing.
        if (passUpDown == QLatin1String("U")) {
            color = DarkGreen;
            arrow = BoardPictures::RiseArrow;
        } else if (passUpDown == QLatin1String("D")) {
            color = Red;
            arrow = BoardPictures::FallArrow;
        } else if (passUpDown == QLatin1String("S")) {
            color = Qt::black;
        } else {
            return;
        }
        for (const int col : {AskCol, BidCol, HighCol, LowCol}) {
            // The row is set again on each pass, since every setCell call acts on the current row
            // and column.
            passGrid.setRow(passRow);
            passGrid.setCol(col);
            passGrid.setCellForeColor(color);
        }
        if (arrow != 0) {
            passGrid.setCol(ArrowCol);
            passGrid.setCellPicture(BoardPictures::picture(arrow));
        }
    });
}

void DealingActions::Act_DisplaySuspendActive_PriceFeed(FlexGrid &passGrid, int passRow, const QString &passColor)
{
    trapAction("Act_DisplaySuspendActive_PriceFeed", [&] {
        // Any value other than "A" is shown as suspended. Unlike layOutRow, this leaves the cell's
        // back colour unchanged.
        const bool active = passColor == Active;
        passGrid.setRow(passRow);
        passGrid.setCol(ContractCol);
        passGrid.setCellForeColor(active ? QColor(Qt::black) : buttonShadow());
        passGrid.setCellPicture(
            BoardPictures::picture(active ? BoardPictures::ActivePlate : BoardPictures::SuspendedPlate));
        passGrid.setCellAlignment(FlexAlignment::CenterCenter);
    });
}

void DealingActions::Act_AddRateDict(
    const std::shared_ptr<CFxRecord> &tmpFxRecord, const std::shared_ptr<RecordSet> &myRecordSet)
{
    trapAction("Act_AddRateDict", [&] {
        const QString key = cleanKey(tmpFxRecord->ContractID());
        // A contract already in g_RateDict keeps its stored rate, but the record set row and
        // AddRateMon still use tmpFxRecord.
        if (!g_RateDict.Exists(key)) {
            if (const auto *contract = g_ContractDict.find(key)) {
                // Type 1 when the trimmed notation code equals the trimmed trading CCY, and 2
                // otherwise. A rate with no contract keeps the type it came with.
                const bool sameSide
                    = trimBlanks((*contract)->RateDisplayNotationCode()) == trimBlanks((*contract)->TradingCCY());
                tmpFxRecord->setContractType(sameSide ? 1 : 2);
            }
            g_RateDict.Add(key, tmpFxRecord);
        }
        // This check comes after the rate may already have been added to g_RateDict.
        if (!myRecordSet)
            throw RuntimeError(RuntimeError::Kind::InvalidState, QStringLiteral("price record set not built"));
        appendWholeRow(*myRecordSet,
            {{QStringLiteral("ContractID"), tmpFxRecord->ContractID()},
                {QStringLiteral("HighBid"), tmpFxRecord->HighBid()},
                {QStringLiteral("HighAsk"), tmpFxRecord->HighAsk()}, {QStringLiteral("LowBid"), tmpFxRecord->LowBid()},
                {QStringLiteral("LowAsk"), tmpFxRecord->LowAsk()}, {QStringLiteral("Bid"), tmpFxRecord->Bid()},
                {QStringLiteral("Ask"), tmpFxRecord->Ask()},
                {QStringLiteral("PriceDecimalPlace"), tmpFxRecord->PriceDecimalPlace()},
                {QStringLiteral("ActiveOrSuspend"), tmpFxRecord->ActiveOrSuspend()},
                {QStringLiteral("LastUpdated"), tmpFxRecord->LastUpdated()},
                {QStringLiteral("PosNum"), tmpFxRecord->PosNum()}});
        CMsgHandler().AddRateMon(*tmpFxRecord);
    });
}

QString DealingActions::priceMove(const CFxRecord &stored, const CFxRecord &incoming)
{
    // Up wins if either side rose, even when the other fell. For example, bid 1.1000 to 1.0999
    // with ask 1.1002 to 1.1003 gives "U".
    if (incoming.Ask() > stored.Ask() || incoming.Bid() > stored.Bid())
        return QStringLiteral("U");
    if (incoming.Ask() < stored.Ask() || incoming.Bid() < stored.Bid())
        return QStringLiteral("D");
    return QStringLiteral("S");
}

void DealingActions::Act_UpdatePriceRate(const CFxRecord &tmpFx)
{
    // Unlike the other actions here, this one runs outside trapAction.
    if (g_PriceUpdateMode != Active)
        return;
    const QString key = cleanKey(tmpFx.ContractID());
    const std::shared_ptr<CFxRecord> *found = g_RateDict.find(key);
    if (!found)
        return;
    CFxRecord &stored = **found;
    // The move is worked out before copyTick overwrites the stored prices it compares against.
    const QString move = priceMove(stored, tmpFx);
    const QString newStatus = cleanStatus(tmpFx.ActiveOrSuspend());
    // A row that is not this contract's is never painted, nor one whose prices have no
    // pattern; the tick is still stored and passed on.
    FlexGrid *grid = boardRow(key, stored.PosNum());
    // A row is counted as unshown only when there was a matching row to paint.
    const bool unshown = grid && absurdDecimals(stored.PriceDecimalPlace());
    if (unshown)
        grid = nullptr;
    // The status is compared with the stored one before copyTick replaces it.
    if (grid && newStatus != cleanStatus(stored.ActiveOrSuspend()))
        CAction::Act_DisplaySuspendActive_PriceFeed(*grid, stored.PosNum(), newStatus == Active ? Active : Suspended);
    copyTick(stored, tmpFx);

    const QString status = tmpFx.ActiveOrSuspend();
    // Other statuses are still stored and passed to UpdateRateMon, but they are neither painted
    // nor handed on.
    if (status == Active || status == Suspended) {
        // The texts use the stored rate's decimal places, since copyTick does not copy
        // PriceDecimalPlace.
        const TickTexts texts {priceText(tmpFx.Bid(), stored), priceText(tmpFx.Ask(), stored)};
        if (grid)
            paintTick(*grid, stored.PosNum(), stored, tmpFx, texts, move, status == Active);
        // A suspended contract passes nothing on.
        if (status == Active)
            handOver(key, texts, tmpFx);
    }
    CAction::UpdateRateMon(tmpFx);
    // Last, as the box waits for the user while other units may arrive.
    if (unshown)
        reportUnshownRow(key);
}

void DealingActions::Act_UpdateContractStatus(const CFxRecord &passFxRecord)
{
    trapAction("Act_UpdateContractStatus", [&] {
        const QString key = cleanKey(passFxRecord.ContractID());
        const std::shared_ptr<CFxRecord> *found = g_RateDict.find(key);
        if (!found)
            return;
        CFxRecord &stored = **found;
        const QString newStatus = cleanStatus(passFxRecord.ActiveOrSuspend());
        // An unchanged status does nothing, comparing after cleanKey.
        if (newStatus == cleanStatus(stored.ActiveOrSuspend()))
            return;
        if (FlexGrid *grid = boardRow(key, stored.PosNum()))
            CAction::Act_DisplaySuspendActive_PriceFeed(
                *grid, stored.PosNum(), newStatus == Active ? Active : Suspended);
        // Only the status is copied; the stored prices are left untouched.
        stored.setActiveOrSuspend(passFxRecord.ActiveOrSuspend());
    });
}
