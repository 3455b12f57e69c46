/*
 * Carries out the blotter procedures CAction inherits: status-word lookups, clearing a grid,
 * wording a cancel answer, and the life of the open-position blotter. A COpenPosition is appended
 * to the shared record set g_OpenPositionsRS, and rows reach frmViewAllOpenPos's grid from that
 * record set or from the position itself, each new one inserted at row 1 so it stands on top.
 * Every procedure but the two order-approval lookups runs its body through trapAction, so a throw,
 * such as openPositions finding no record set, ends that body. Record-set and grid work waits
 * until the form's pending refresh is flushed.
 */
#include "blotters/BlotterActions.h"

#include <array>
#include <functional>

#include <QDateTime>
#include <QLocale>
#include <QPushButton>
#include <QStringList>

#include "blotters/BlotterBase.h"
#include "blotters/OpenPositionLookup.h"
#include "blotters/StatusWords.h"
#include "connection/frmMsgbox.h"
#include "blotters/frmViewAllOpenPos.h"
#include "core/ActionTrap.h"
#include "core/COpenPosition.h"
#include "core/Global.h"
#include "core/RecordSetRows.h"
#include "platform/FlexGrid.h"
#include "platform/FormRegistry.h"
#include "platform/Forms.h"
#include "platform/RecordSet.h"
#include "platform/RedrawGuard.h"
#include "platform/RuntimeError.h"

namespace {

// Twelve column widths in twips, in the order of the headings below, set from column 0.
constexpr std::array<int, frmViewAllOpenPos::ColumnCount> kOpenPosWidths {
    1980, 1360, 1400, 1100, 1000, 1000, 900, 1200, 800, 1800, 1200, 1200};
// Word codes of the twelve headings; setHeadings splits them at the commas and trims each before
// looking up its word.
const QString kOpenPosHeadings
    = QStringLiteral("E034, E035, E036, T002, T003, T004, T005, E037, E039, E038, T010, T011");

// Every use of the position record set goes through here, so a record set not built throws into
// the caller's trap rather than being dereferenced.
RecordSet &openPositions()
{
    if (!g_OpenPositionsRS)
        throw RuntimeError(RuntimeError::Kind::InvalidState, QStringLiteral("open positions not built"));
    return *g_OpenPositionsRS;
}

// One position as the blotter shows it.
struct PositionRow
{
    QString refNum;
    QString contractFx;
    // "B" puts the rate in the buy column; any other code puts it in the sell column.
    QString buySellCode;
    double lots = 0.0;
    double rate = 0.0;
    QDateTime tradeDate;
    QDateTime valueDate;
    double currentRate = 0.0;
    QString plccy;
    double floatingPL = 0.0;
};

PositionRow rowOf(const COpenPosition &position)
{
    return {position.ReferenceID(), position.ContractFx(), position.BuySellCode(), position.Lots(), position.Rate(),
        position.TradeDate(), position.ValueDate(), position.CurrentRate(), position.PLCCY(), position.FloatingPL()};
}

// Reads the current row by field name; a value that does not convert gives 0 for a number and an
// invalid date, which dateText shows as empty.
PositionRow rowOf(const RecordSet &positions)
{
    const auto text = [&](const char *field) { return positions.Value(QLatin1String(field)).toString(); };
    const auto number = [&](const char *field) { return positions.Value(QLatin1String(field)).toDouble(); };
    const auto date = [&](const char *field) { return positions.Value(QLatin1String(field)).toDateTime(); };
    return {text("RefNum"), text("ContractFx"), text("BuySellCode"), number("Lots"), number("Rate"), date("TradeDate"),
        date("ValueDate"), number("CurrentRate"), text("PLCCY"), number("FloatingPL")};
}

// PricePattern writes the current rate with the contract's decimal places, as rateText;
// PlainNumber as numberText. Loading from the record set uses the first, adding one position the
// second.
enum class CurrentRateText { PricePattern, PlainNumber };

QStringList cellsOf(const PositionRow &position, CurrentRateText currentRateText)
{
    const bool buy = position.buySellCode == QLatin1String("B");
    const QString rate = BlotterBase::rateText(position.rate, position.contractFx);
    return {G_ReturnWords(QStringLiteral("E194")), G_ReturnWords(QStringLiteral("E195")), position.refNum,
        position.contractFx, buy ? rate : QString(), buy ? QString() : rate, BlotterBase::lotsText(position.lots),
        currentRateText == CurrentRateText::PlainNumber
            ? BlotterBase::numberText(position.currentRate)
            : BlotterBase::rateText(position.currentRate, position.contractFx),
        position.plccy, NumberFormat(position.floatingPL, 2), BlotterBase::dateText(position.tradeDate),
        BlotterBase::dateText(position.valueDate)};
}

void writeRow(FlexGrid &grid, int row, const QStringList &cells)
{
    for (int col = 0; col < cells.size(); ++col)
        grid.setTextMatrix(row, col, cells.at(col));
}

// AddItem at index 1 pushes every listed row down one, so the new position becomes the top row and
// gets its action pictures there.
void insertPositionRow(frmViewAllOpenPos &form, const PositionRow &position, CurrentRateText currentRateText)
{
    FlexGrid &grid = *form.gridViewAllOpenPos;
    grid.AddItem(QString(), 1);
    writeRow(grid, 1, cellsOf(position, currentRateText));
    form.showActionPictures(1);
}

// The blank last row is never a position's, whatever it holds.
void removeFirstGridRow(FlexGrid &grid, const QString &key)
{
    // Walks down only while rows are position rows and stops at the first match, so a second row
    // with the same reference stays.
    for (int row = 1; frmViewAllOpenPos::isPositionRow(grid, row); ++row) {
        if (cleanKey(grid.TextMatrix(row, frmViewAllOpenPos::ReferenceColumn)) == key) {
            grid.RemoveItem(row);
            return;
        }
    }
}

} // namespace

void BlotterActions::Act_ClearGrid_All(FlexGrid &passGrid)
{
    // A grid of five rows loses row 1 three times; a grid of fewer than three rows is left as it
    // is.
    trapAction(QStringLiteral("Act_ClearGrid_All"), [&] {
        while (passGrid.Rows() >= 3)
            passGrid.RemoveItem(1);
    });
}

QString BlotterActions::Act_MatchingTradeStatus_Trade(const QString &text)
{
    // Stays empty when the lookup throws, so a trapped error gives the caller an empty text.
    QString result;
    trapAction(QStringLiteral("Act_MatchingTradeStatus_Trade"),
        [&] { result = StatusWords::lookUp(StatusWords::tradeStatus(), text); });
    return result;
}

QString BlotterActions::Act_MatchingTradeType_Trade(const QString &text)
{
    QString result;
    trapAction(QStringLiteral("Act_MatchingTradeType_Trade"),
        [&] { result = StatusWords::lookUp(StatusWords::tradeType(), text); });
    return result;
}

QString BlotterActions::Act_MatchingOrderType_Order(const QString &text)
{
    QString result;
    trapAction(QStringLiteral("Act_MatchingOrderType_Order"),
        [&] { result = StatusWords::lookUp(StatusWords::orderType(), text); });
    return result;
}

QString BlotterActions::Act_MatchingOrderStatus_Order(const QString &text)
{
    QString result;
    trapAction(QStringLiteral("Act_MatchingOrderStatus_Order"),
        [&] { result = StatusWords::lookUp(StatusWords::orderStatus(), text); });
    return result;
}

QString BlotterActions::Act_MatchingOrderExpiryMode_Order(const QString &text)
{
    QString result;
    trapAction(QStringLiteral("Act_MatchingOrderExpiryMode_Order"),
        [&] { result = StatusWords::lookUp(StatusWords::orderExpiryMode(), text); });
    return result;
}

// Not run through trapAction: an error in the lookup reaches the caller.
QString BlotterActions::Act_MatchingAction_OrderApproval(const QString &text)
{
    return StatusWords::lookUp(StatusWords::orderApprovalAction(), text);
}

QString BlotterActions::Act_MatchingBuySell_OrderApproval(const QString &text)
{
    return StatusWords::lookUp(StatusWords::orderApprovalBuySell(), text);
}

QString BlotterActions::Act_MatchingIsLock_Both(const QString &text)
{
    QString result;
    trapAction(
        QStringLiteral("Act_MatchingIsLock_Both"), [&] { result = StatusWords::lookUp(StatusWords::lock(), text); });
    return result;
}

void BlotterActions::Act_DelectTradeOrderResponse_Server(
    const QString &tmpRefNum, const QString &tmpType, const QString &tmpStatus, const QString &tmpRemark)
{
    trapAction(QStringLiteral("Act_DelectTradeOrderResponse_Server"), [&] {
        const auto word = [](const char *code) { return G_ReturnWords(QLatin1String(code)); };
        const QString crLf = QStringLiteral("\r\n");
        // Three lines joined by CR LF: word M127; then M128, M123 for type "O" or M124 for any
        // other, " # " and the reference, M129 and M125 for status "S" or M126 for any other; then
        // M130 and the remark as received.
        frmMsgbox::showMessage(word("M127") + crLf + word("M128") + QLatin1Char(' ')
            + word(tmpType == QLatin1String("O") ? "M123" : "M124") + QStringLiteral(" # ") + tmpRefNum
            + QLatin1Char(' ') + word("M129") + QLatin1Char(' ')
            + word(tmpStatus == QLatin1String("S") ? "M125" : "M126") + QLatin1Char('.') + crLf + word("M130")
            + QLatin1Char(' ') + tmpRemark);
    });
}

void BlotterActions::Act_Init_ViewAllOpenPos(frmViewAllOpenPos &tmpForm)
{
    trapAction(QStringLiteral("Act_Init_ViewAllOpenPos"), [&] {
        FlexGrid &grid = *tmpForm.gridViewAllOpenPos;
        BlotterBase::setColumnWidths(grid, kOpenPosWidths);
        tmpForm.setCaption(G_ReturnWords(QStringLiteral("G109")));
        tmpForm.btnClose->setText(G_ReturnWords(QStringLiteral("A045")));
        const QStringList headings = BlotterBase::setHeadings(grid, kOpenPosHeadings);
        // The Exists test keeps the first column when two headings read alike, and a second run of
        // Init adds nothing.
        for (int col = 0; col < headings.size(); ++col) {
            if (!tmpForm.m_FieldColumn.Exists(headings.at(col)))
                tmpForm.m_FieldColumn.Add(headings.at(col), col);
        }
    });
}

void BlotterActions::Act_LoadAllOpenPosToGrid_ViewAllOpenPos(frmViewAllOpenPos &tmpForm)
{
    trapAction(QStringLiteral("Act_LoadAllOpenPosToGrid_ViewAllOpenPos"), [&] {
        // Flushed first: the pending refresh moves the record set, which the loops below walk.
        tmpForm.flushPendingRefresh();
        // A store not built yet holds no positions to list.
        if (!g_OpenPositionsRS || g_OpenPositionsRS->RecordCount() == 0)
            return;
        RecordSet &positions = *g_OpenPositionsRS;
        FlexGrid &grid = *tmpForm.gridViewAllOpenPos;
        const RedrawGuard redraw(grid); // repainting comes back even when a row fails
        // Any other row count means rows are already listed, so each record is inserted at row 1
        // above them.
        if (grid.Rows() != 2) {
            for (positions.MoveFirst(); !positions.EOF(); positions.MoveNext())
                insertPositionRow(tmpForm, rowOf(positions), CurrentRateText::PricePattern);
            return;
        }
        // An empty grid takes all its rows at once, the last position on top, as inserting
        // each at row 1 would leave them, without moving every row once per position.
        const int count = positions.RecordCount();
        // Three positions give five rows: the first position goes to row 3, the second to 2, the
        // third to 1, and row 4 stays blank. The row >= 1 test stops writing if the record set
        // yields more rows than RecordCount gave.
        grid.setRows(count + 2);
        int row = count;
        for (positions.MoveFirst(); !positions.EOF() && row >= 1; positions.MoveNext()) {
            writeRow(grid, row, cellsOf(rowOf(positions), CurrentRateText::PricePattern));
            tmpForm.showActionPictures(row--);
        }
    });
}

void BlotterActions::Act_Add_ViewAllOpenPosToRS(const COpenPosition &passAllOpenPos)
{
    trapAction(QStringLiteral("Act_Add_ViewAllOpenPosToRS"), [&] {
        // Flushed before appending, since the refresh moves the record set and the new row must
        // stay current for Act_AddOneOpenPosToGrid_ViewAllOpenPos.
        frmViewAllOpenPos::flushPendingRefreshIfLoaded();
        appendWholeRow(openPositions(),
            {{QStringLiteral("RefNum"), passAllOpenPos.ReferenceID()},
                {QStringLiteral("ClientCode"), passAllOpenPos.ClientCode()},
                {QStringLiteral("ContractFx"), passAllOpenPos.ContractFx()},
                {QStringLiteral("BuySellCode"), passAllOpenPos.BuySellCode()},
                {QStringLiteral("Lots"), passAllOpenPos.Lots()}, {QStringLiteral("Rate"), passAllOpenPos.Rate()},
                {QStringLiteral("TradeDate"), passAllOpenPos.TradeDate()},
                {QStringLiteral("ValueDate"), passAllOpenPos.ValueDate()},
                {QStringLiteral("CurrentRate"), passAllOpenPos.CurrentRate()},
                {QStringLiteral("FloatingPL"), passAllOpenPos.FloatingPL()},
                {QStringLiteral("isNewOpenPosition"), QStringLiteral("Y")},
                {QStringLiteral("PLCCY"), passAllOpenPos.PLCCY()}});
    });
}

void BlotterActions::Act_AddOneOpenPosToGrid_ViewAllOpenPos(
    frmViewAllOpenPos &tmpfrmViewAllOpenPos, const COpenPosition &tmpOpenPosition)
{
    trapAction(QStringLiteral("Act_AddOneOpenPosToGrid_ViewAllOpenPos"), [&] {
        // The row is the record set's current one only right after this position was
        // appended; anything else would list a position the record set does not hold there.
        const RecordSet &positions = openPositions();
        // BOF and EOF are tested first because there is no current row to read there; references
        // compare cleaned.
        if (positions.BOF() || positions.EOF()
            || cleanKey(positions.Value(QStringLiteral("RefNum")).toString())
                != cleanKey(tmpOpenPosition.ReferenceID()))
            return;
        // Reference, lots, rate, current rate, PLCCY and floatingPL come from the passed position;
        // contract, side and both dates from the stored row.
        PositionRow row = rowOf(tmpOpenPosition);
        const PositionRow stored = rowOf(positions);
        row.contractFx = stored.contractFx;
        row.buySellCode = stored.buySellCode;
        row.tradeDate = stored.tradeDate;
        row.valueDate = stored.valueDate;
        tmpfrmViewAllOpenPos.flushPendingRefresh(); // moves the record set: read it first
        insertPositionRow(tmpfrmViewAllOpenPos, row, CurrentRateText::PlainNumber);
    });
}

void BlotterActions::Act_RemoveOpenPos_ViewAllOpenPos(const QString &tmpRefNum)
{
    trapAction(QStringLiteral("Act_RemoveOpenPos_ViewAllOpenPos"), [&] {
        frmViewAllOpenPos::flushPendingRefreshIfLoaded();
        RecordSet &positions = openPositions();
        // Cleared so the lookup searches every row, not only those a filter left; the filter is
        // not put back.
        if (positions.HasFilter())
            positions.ClearFilter();
        if (!OpenPositionLookup::moveTo(positions, tmpRefNum))
            return;
        positions.Delete();
        positions.Update();
        // A blotter not loaded yet lists what remains when it loads.
        if (frmViewAllOpenPos *blotter = Forms().find<frmViewAllOpenPos>())
            removeFirstGridRow(*blotter->gridViewAllOpenPos, cleanKey(tmpRefNum));
    });
}
