// The procedures of the trade and order history windows.
#include "blotters/BlotterActions.h"

#include <array>

#include <QLabel>
#include <QPushButton>

#include "blotters/BlotterBase.h"
#include "blotters/frmViewInactiveOrders.h"
#include "blotters/frmViewInactiveTraders.h"
#include "core/ActionTrap.h"
#include "core/Global.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/RecordSet.h"
#include "platform/RedrawGuard.h"

namespace {

// The earliest date either picker allows lies this many days before now; the start picker's latest
// is now.
constexpr int kDaysBack = 60;

// One width per trade column; the array's size is the form's column count, so a width too many
// fails to compile and a missing one is zero.
constexpr std::array<int, frmViewInactiveTraders::ColumnCount> kTradeWidths {
    1300, 1000, 800, 800, 800, 1000, 1800, 1200, 1500, 1200, 1200, 1400};
// Twelve word codes, in the order of the twelve cells that tradeCells builds.
const QString kTradeHeadings = QStringLiteral("T001, T002, T003, T004, T005, T006, T007, T008, T009, T010, T011, T012");

// Column 12 is hidden and column 1 headed "Contract" by the window's load.
constexpr std::array<int, frmViewInactiveOrders::ColumnCount> kOrderWidths {
    1100, 1000, 1000, 1000, 750, 950, 1800, 1400, 1400, 1100, 1100, 1800, 1300, 1100, 1800, 1100, 1300, 1800, 1400};
// Nineteen codes, matching orderCells's nineteen cells in order.
const QString kOrderHeadings = QStringLiteral(
    "R013, T002, T003, T004, T005, R014, R015, R016, R191, R192, R019, R020, R022, R023, R024, R025, R026, R027, R028");

// A stored number as decimal text; a null field shows nothing.
QString decimalText(const QVariant &value)
{
    // The field is read as a whole number and shown without grouping, e.g. 10045 as "10045".
    return value.isNull() ? QString() : QString::number(value.toLongLong());
}

// Reference and execution rates go through the general number format, not the contract's rate
// pattern that buySellRate uses; null shows nothing.
QString plainNumberText(const QVariant &value)
{
    return value.isNull() ? QString() : BlotterBase::numberText(value.toDouble());
}

// Reads the current row of a history record set by field name.
class RowReader
{
public:
    // Holds a reference, not a row: each call reads whatever row the cursor is on, so one reader
    // serves the whole loop in loadHistory. It must not outlive the record set.
    explicit RowReader(const RecordSet &rows)
        : m_rows(rows)
    { }
    QVariant value(const char *field) const { return m_rows.Value(QLatin1String(field)); }
    QString text(const char *field) const { return value(field).toString(); }
    QString cleanedText(const char *field) const { return BlotterBase::cleaned(text(field)); }
    double number(const char *field) const { return value(field).toDouble(); }
    QDateTime date(const char *field) const { return value(field).toDateTime(); }

    // The rate in the contract's pattern, in the buy column for "B" and the sell one otherwise.
    std::pair<QString, QString> buySellRate() const
    {
        const QString rate = BlotterBase::rateText(number("Rate"), text("ContractFx"));
        // The code is compared as stored, not cleaned.
        return text("BuySellCode") == QLatin1String("B") ? std::pair {rate, QString()} : std::pair {QString(), rate};
    }

private:
    const RecordSet &m_rows;
};

// Twelve cells in heading order; the status and type codes are cleaned before being turned into
// words.
QStringList tradeCells(const RowReader &row)
{
    const auto [buyRate, sellRate] = row.buySellRate();
    return {decimalText(row.value("TradeNum")), row.text("ContractFx"), buyRate, sellRate,
        BlotterBase::lotsText(row.number("Lots")), BlotterBase::lotsText(row.number("ExecuteLots")),
        BlotterBase::dateTimeText(row.date("EntryDate")),
        BlotterActions::Act_MatchingTradeStatus_Trade(row.cleanedText("TradeStatus")),
        BlotterActions::Act_MatchingTradeType_Trade(row.cleanedText("TradeType")),
        BlotterBase::dateText(row.date("TradeDate")), BlotterBase::dateText(row.date("ValueDate")),
        decimalText(row.value("RelatedOrderNum"))};
}

// Nineteen cells in heading order; each coded field is cleaned before its lookup.
QStringList orderCells(const RowReader &row)
{
    const auto [buyRate, sellRate] = row.buySellRate();
    return {decimalText(row.value("OrderNum")), row.text("ContractFx"), buyRate, sellRate,
        BlotterBase::lotsText(row.number("Lots")),
        BlotterActions::Act_MatchingOrderType_Order(row.cleanedText("OrderType")),
        BlotterBase::dateTimeText(row.date("OrderDate")),
        BlotterActions::Act_MatchingOrderStatus_Order(row.cleanedText("OrderStatus")),
        decimalText(row.value("OCOOrderNum")), BlotterActions::Act_MatchingIsLock_Both(row.cleanedText("isLockTrade")),
        BlotterActions::Act_MatchingOrderExpiryMode_Order(row.cleanedText("ExpiryMode")),
        BlotterBase::dateTimeText(row.date("ExpiryDate")), plainNumberText(row.value("ReferenceRate")),
        row.text("AcceptedBy"), BlotterBase::dateTimeText(row.date("PriceHitDate")), row.text("Creator"),
        plainNumberText(row.value("ExecutionRate")), BlotterBase::dateTimeText(row.date("LastModifiedDate")),
        row.text("LastModifiedBy")};
}

// The whole record set, first to last, each inserted on top; painted once at the end.
void loadHistory(FlexGrid &grid, const std::shared_ptr<RecordSet> &records, QStringList (*cellsOf)(const RowReader &))
{
    // A null or empty record set leaves the grid as it was, without taking the redraw guard.
    if (!records || records->RecordCount() == 0)
        return;
    RecordSet &rows = *records;
    const RowReader row(rows);
    const RedrawGuard redraw(grid);
    // Each record goes on top, so the last one read ends up first: records 1, 2, 3 show as 3, 2,
    // 1. loadHistory itself clears nothing from the grid.
    for (rows.MoveFirst(); !rows.EOF(); rows.MoveNext())
        BlotterBase::insertTopRow(grid, cellsOf(row));
}

} // namespace

void BlotterActions::Act_Init_DTDate_Inactive(DatePicker &passStartDate, DatePicker &passEndDate)
{
    trapAction(QStringLiteral("Act_Init_DTDate_Inactive"), [&] {
        // Every value keeps T's time of day, so the same day in both pickers is a valid range.
        const QDateTime now = Clock::now();
        // Start on the first of this month: on the 17th, addDays(1 - 17) steps back 16 days. That
        // is at most 30 days back, inside the 60-day minimum.
        passStartDate.setValue(now.addDays(1 - now.date().day()));
        passStartDate.setMaxDate(now);
        passStartDate.setMinDate(now.addDays(-kDaysBack));
        // The end picker gets a minimum but no maximum here.
        passEndDate.setValue(now);
        passEndDate.setMinDate(now.addDays(-kDaysBack));
    });
}

void BlotterActions::Act_Init_ViewInactiveTraders(frmViewInactiveTraders &tmpForm)
{
    trapAction(QStringLiteral("Act_Init_ViewInactiveTraders"), [&] {
        // Widths go on before the words; the grid headings are set last, from kTradeHeadings.
        BlotterBase::setColumnWidths(*tmpForm.gridViewInactiveTraders, kTradeWidths);
        tmpForm.setCaption(G_ReturnWords(QStringLiteral("G106")));
        tmpForm.btnClose->setText(G_ReturnWords(QStringLiteral("A045")));
        tmpForm.btnSearch->setText(G_ReturnWords(QStringLiteral("I061")));
        tmpForm.lblStartDate->setText(G_ReturnWords(QStringLiteral("I059")));
        tmpForm.lblEndDate->setText(G_ReturnWords(QStringLiteral("I060")));
        BlotterBase::setHeadings(*tmpForm.gridViewInactiveTraders, kTradeHeadings);
    });
}

void BlotterActions::Act_Init_ViewInactiveOrders(frmViewInactiveOrders &tmpForm)
{
    trapAction(QStringLiteral("Act_Init_ViewInactiveOrders"), [&] {
        // The same sequence as the trade window, with the order widths, caption word and headings.
        BlotterBase::setColumnWidths(*tmpForm.gridViewInactiveOrders, kOrderWidths);
        tmpForm.setCaption(G_ReturnWords(QStringLiteral("G108")));
        tmpForm.btnClose->setText(G_ReturnWords(QStringLiteral("A045")));
        tmpForm.btnSearch->setText(G_ReturnWords(QStringLiteral("I061")));
        tmpForm.lblStartDate->setText(G_ReturnWords(QStringLiteral("I059")));
        tmpForm.lblEndDatae->setText(G_ReturnWords(QStringLiteral("I060")));
        BlotterBase::setHeadings(*tmpForm.gridViewInactiveOrders, kOrderHeadings);
    });
}

void BlotterActions::Act_LoadTradeToGrid_ViewInactiveTraders(frmViewInactiveTraders &tmpfrmInactiveViewTraders)
{
    // Fills from the shared inactive-trades record set, leaving its cursor past the last row.
    trapAction(QStringLiteral("Act_LoadTradeToGrid_ViewInactiveTraders"),
        [&] { loadHistory(*tmpfrmInactiveViewTraders.gridViewInactiveTraders, g_InactiveTradesRS, tradeCells); });
}

void BlotterActions::Act_LoadOrderToGrid_ViewInactiveOrders(frmViewInactiveOrders &tmpfrmViewInactiveOrders)
{
    // The same as the trade load, from the inactive-orders record set into the order grid.
    trapAction(QStringLiteral("Act_LoadOrderToGrid_ViewInactiveOrders"),
        [&] { loadHistory(*tmpfrmViewInactiveOrders.gridViewInactiveOrders, g_InactiveOrdersRS, orderCells); });
}
