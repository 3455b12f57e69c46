// The trade blotter's procedures of BlotterActions.
#include "blotters/BlotterActions.h"

#include <array>

#include <QPushButton>

#include "app/CAction.h"
#include "blotters/BlotterBase.h"
#include "blotters/RecordSetNarrowing.h"
#include "blotters/frmViewTraders.h"
#include "connection/frmMsgbox.h"
#include "core/ActionTrap.h"
#include "core/CSTTradeRecord.h"
#include "core/Global.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/RecordSet.h"
#include "platform/RuntimeError.h"

namespace {

// Twelve widths, one per column in cellsOf's order; sizing the array by ColumnCount makes any
// extra entry fail to compile.
constexpr std::array<int, frmViewTraders::ColumnCount> kWidths {
    1500, 1000, 800, 800, 800, 1000, 1800, 1300, 1500, 1200, 1200, 1400};
// Twelve heading word codes, in the same column order as kWidths.
const QString kHeadings = QStringLiteral("T001, T002, T003, T004, T005, T006, T007, T008, T009, T010, T011, T012");
const QString kCrLf = QStringLiteral("\r\n");

// One trade as the blotter shows it, read from the record set or from a record.
struct TradeRow
{
    // The members follow the column order; buySellCode only picks which of the two rate columns
    // gets the rate.
    qint64 tradeNum = 0;
    QString contractFx;
    QString buySellCode;
    double rate = 0.0;
    double lots = 0.0;
    double executedLots = 0.0;
    QDateTime entryDate;
    QString tradeStatus;
    QString tradeType;
    QDateTime tradeDate;
    QDateTime valueDate;
    qint64 relatedOrderNum = 0;
};

TradeRow rowOf(const CSTTradeRecord &trade)
{
    return {trade.TradeNum(), trade.ContractFx(), trade.BSCode(), trade.Rate(), trade.Lots(), trade.ExecutedLots(),
        trade.EntryDate(), trade.TradeStatus(), trade.TradeType(), trade.TradeDate(), trade.ValueDate(),
        trade.RelatedOrderNum()};
}

// The store names the executed-lots field ExecuteLots, not ExecutedLots. Act_UpdateStatus_Trade
// writes that same name, so the two must change together.
TradeRow rowOf(const RecordSet &trades)
{
    const auto value = [&](const char *field) { return trades.Value(QLatin1String(field)); };
    return {value("TradeNum").toLongLong(), value("ContractFx").toString(), value("BuySellCode").toString(),
        value("Rate").toDouble(), value("Lots").toDouble(), value("ExecuteLots").toDouble(),
        value("EntryDate").toDateTime(), value("TradeStatus").toString(), value("TradeType").toString(),
        value("TradeDate").toDateTime(), value("ValueDate").toDateTime(), value("RelatedOrderNum").toLongLong()};
}

// As for orders, the rate lands in the third cell only when buySellCode is exactly "B" and in the
// fourth otherwise. The trade and value dates use dateText, while the entry date uses
// dateTimeText.
QStringList cellsOf(const TradeRow &trade)
{
    const bool buy = trade.buySellCode == QLatin1String("B");
    const QString rate = BlotterBase::rateText(trade.rate, trade.contractFx);
    return {QString::number(trade.tradeNum), trade.contractFx, buy ? rate : QString(), buy ? QString() : rate,
        BlotterBase::lotsText(trade.lots), BlotterBase::lotsText(trade.executedLots),
        BlotterBase::dateTimeText(trade.entryDate),
        CAction::Act_MatchingTradeStatus_Trade(BlotterBase::cleaned(trade.tradeStatus)),
        CAction::Act_MatchingTradeType_Trade(BlotterBase::cleaned(trade.tradeType)),
        BlotterBase::dateText(trade.tradeDate), BlotterBase::dateText(trade.valueDate),
        QString::number(trade.relatedOrderNum)};
}

// Throws InvalidState when the shared trade store is not built, rather than dereferencing a null
// pointer.
RecordSet &activeTrades()
{
    if (!g_ActiveTradesRS)
        throw RuntimeError(RuntimeError::Kind::InvalidState, QStringLiteral("active trades not built"));
    return *g_ActiveTradesRS;
}

} // namespace

void BlotterActions::Act_Init_ViewTraders(frmViewTraders &tmpForm)
{
    trapAction(QStringLiteral("Act_Init_ViewTraders"), [&] {
        BlotterBase::setColumnWidths(*tmpForm.gridViewTraders, kWidths);
        tmpForm.setCaption(word("G105"));
        tmpForm.btnClose->setText(word("A045"));
        BlotterBase::setHeadings(*tmpForm.gridViewTraders, kHeadings);
    });
}

void BlotterActions::Act_LoadTradeToGrid_ViewTraders(frmViewTraders &tmpForm)
{
    trapAction(QStringLiteral("Act_LoadTradeToGrid_ViewTraders"), [&] {
        // A store not built yet holds no trades to list.
        if (!g_ActiveTradesRS || g_ActiveTradesRS->RecordCount() == 0)
            return;
        // Uses the same row builder as a single new trade, so loaded rows and added rows match.
        BlotterBase::listOnTop(
            *tmpForm.gridViewTraders, *g_ActiveTradesRS, [](const RecordSet &row) { return cellsOf(rowOf(row)); });
    });
}

void BlotterActions::Act_AddOneTradeToGrid_ViewTraders(
    frmViewTraders *tmpfrmViewTraders, const CSTTradeRecord &tmpTrade)
{
    trapAction(QStringLiteral("Act_AddOneTradeToGrid_ViewTraders"), [&] {
        // A null form skips only the grid insertion. The notice still shows and ends with the
        // status and then, after two spaces, the trade's remarks, both passed through noticeText.
        if (tmpfrmViewTraders)
            BlotterBase::insertTopRow(*tmpfrmViewTraders->gridViewTraders, cellsOf(rowOf(tmpTrade)));
        frmMsgbox::showMessage(word("M127") + kCrLf + word("M131") + QLatin1Char(' ')
            + QString::number(tmpTrade.TradeNum()) + QLatin1Char(' ') + word("M132") + kCrLf + word("M133")
            + QLatin1Char(' ') + BlotterBase::noticeText(tmpTrade.TradeStatus()) + QStringLiteral("  ")
            + BlotterBase::noticeText(tmpTrade.Remarks()));
    });
}

void BlotterActions::Act_UpdateStatus_Trade(const CSTTradeRecord &tmpTrade)
{
    trapAction(QStringLiteral("Act_UpdateStatus_Trade"), [&] {
        RecordSet &trades = activeTrades();
        // Narrows the store to the record with the matching TradeNum; a trade that is not found is
        // dropped without any notice.
        const RecordSetNarrowing narrowing(
            trades, RecordFilter::equals(QStringLiteral("TradeNum"), qint64(tmpTrade.TradeNum())));
        if (!narrowing.found())
            return;
        // Only the status and the executed lots change for a trade, and only those two grid cells
        // are rewritten below.
        trades.SetValue(QStringLiteral("TradeStatus"), tmpTrade.TradeStatus());
        trades.SetValue(QStringLiteral("ExecuteLots"), tmpTrade.ExecutedLots());
        trades.Update();
        // A blotter not loaded yet lists the changed trade from the record set when it loads;
        // a loaded one without the trade's row (a reload under way) shows no change.
        if (frmViewTraders *blotter = Forms().find<frmViewTraders>()) {
            FlexGrid &grid = *blotter->gridViewTraders;
            const int row = G_SearchGrid_All(tmpTrade.TradeNum(), grid);
            // Row 0 means no match; returning here also skips the notice, while a blotter that is
            // not open still gets it.
            if (row == 0)
                return;
            grid.setTextMatrix(row, frmViewTraders::StatusColumn,
                Act_MatchingTradeStatus_Trade(BlotterBase::cleaned(tmpTrade.TradeStatus())));
            grid.setTextMatrix(row, frmViewTraders::ExecutedLotsColumn, BlotterBase::lotsText(tmpTrade.ExecutedLots()));
        }
        // Uses M134 before the trade number; unlike the new-trade notice, it leaves out M132 and
        // the remarks.
        frmMsgbox::showMessage(word("M127") + kCrLf + word("M134") + QLatin1Char(' ')
            + QString::number(tmpTrade.TradeNum()) + kCrLf + word("M133") + QLatin1Char(' ')
            + BlotterBase::noticeText(tmpTrade.TradeStatus()));
    });
}
