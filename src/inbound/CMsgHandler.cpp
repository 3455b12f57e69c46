#include "inbound/CMsgHandler.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include <QHash>
#include <QList>

#include "blotters/frmViewAllOpenPos.h"
#include "core/CContractInfo.h"
#include "core/CFxRecord.h"
#include "core/DecimalFormat.h"
#include "core/Global.h"
#include "inbound/OpenPositionGridState.h"
#include "inbound/OpenPositionIndex.h"
#include "platform/FlexGrid.h"
#include "platform/FlexGridModel.h"
#include "platform/RecordSet.h"
#include "platform/RedrawGuard.h"
#include "platform/RuntimeError.h"

namespace {

using Kind = RuntimeError::Kind;

using PositionFields = OpenPositionIndex::Fields;

// cleanKey(code).toUpper() == "B", without making either text.
bool isBuyCode(const QString &code)
{
    const auto isPadding = [](QChar c) { return c == QLatin1Char(' ') || c == QChar(u'\0'); };
    qsizetype first = 0;
    qsizetype end = code.size();
    while (first < end && isPadding(code[first]))
        ++first;
    while (end > first && isPadding(code[end - 1]))
        --end;
    return end - first == 1 && (code[first] == QLatin1Char('B') || code[first] == QLatin1Char('b'));
}

double divided(double dividend, double divisor)
{
    if (divisor == 0.0)
        throw RuntimeError(Kind::DivisionByZero, QStringLiteral("division by zero"));
    return dividend / divisor;
}

// A contract's currency and quote-direction codes are whole numbers in 16 bits.
qint16 codeNumber(const QString &text)
{
    bool ok = false;
    const int value = trimBlanks(text).toInt(&ok);
    if (!ok || value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        throw RuntimeError(Kind::NotNumeric, QStringLiteral("not a whole number: ") + text);
    return qint16(value);
}

// Pattern "0.000000"; empty for a value that is not a finite number.
QString sixDecimals(double value)
{
    return DecimalFormat::fixed(value, 6);
}

// Whether the two values read the same at six decimals. Rounding keeps the order of values,
// and below a billion a double is exact to far less than a millionth, so two such values
// more than two millionths apart never do: only nearer ones need formatting.
bool sameAtSixDecimals(double a, double b)
{
    constexpr double apart = 2e-6;
    constexpr double magnitude = 1e9;
    if (a == b)
        return true;
    if (std::fabs(a) < magnitude && std::fabs(b) < magnitude && std::fabs(a - b) > apart)
        return false;
    return sixDecimals(a) == sixDecimals(b);
}

// Pattern "#,###,###,##0.00"; empty for a value that is not a finite number.
QString groupedTwoDecimals(double value)
{
    return DecimalFormat::fixed(value, 2, DecimalFormat::Grouping::Thousands);
}

// A cell text that reads as a number (group separators allowed), shown in the pattern;
// any other text as it stands.
QString reformatted(const QString &cellText, QString (*pattern)(double))
{
    QString digits = cellText;
    digits.remove(QLatin1Char(','));
    bool ok = false;
    const double value = trimBlanks(digits).toDouble(&ok);
    if (!ok)
        return cellText;
    const QString text = pattern(value);
    return text.isEmpty() ? cellText : text;
}

// What one sweep needs of a position's contract, or why it cannot be had.
struct ContractTerms
{
    bool usable = false;
    double contractSize = 0.0;
    qint16 tradingCCY = 0;
    qint16 quoteMethod = 0;
    double bid = 0.0;
    double ask = 0.0;
};

ContractTerms termsOf(const OpenPositionIndex::Inputs &inputs)
{
    ContractTerms terms;
    if (!inputs.contract || !inputs.rate)
        return terms;
    try {
        terms.tradingCCY = codeNumber(inputs.contract->TradingCCY());
        terms.quoteMethod = codeNumber(inputs.contract->RateDisplayNotationCode());
    } catch (const RuntimeError &) {
        return terms;
    }
    terms.contractSize = inputs.contract->ContractSize();
    terms.bid = inputs.bid;
    terms.ask = inputs.ask;
    terms.usable = true;
    return terms;
}

// The write counts of the fields that the sweep keeps between ticks.
OpenPositionIndex::HeldWrites heldWriteCounts(const RecordSet &records, const PositionFields &fields)
{
    return {records.WriteCount(fields.buySellCode), records.WriteCount(fields.lots), records.WriteCount(fields.rate),
        records.WriteCount(fields.currentRate)};
}

// The write counts of the fields the blotter shows of each position.
quint64 shownWriteCount(const RecordSet &records, const PositionFields &fields)
{
    return records.WriteCount(fields.refNum) + records.WriteCount(fields.currentRate)
        + records.WriteCount(fields.floatingPL);
}

// The closing rate: a buy closes at the bid when the contract quotes in its traded currency,
// at the ask when it does not; any other side the other way round.
double closingRate(const ContractTerms &terms, bool sideB)
{
    const bool sameDirection = terms.quoteMethod == terms.tradingCCY;
    return sameDirection == sideB ? terms.bid : terms.ask;
}

// The floating P&L before any conversion into another currency.
double unconvertedPL(bool buy, double executedRate, double currentRate, double contractSize, double lot,
    qint16 tradingCCY, qint16 quoteMethod)
{
    double openRate = buy ? executedRate : currentRate;
    double closeRate = buy ? currentRate : executedRate;
    if (tradingCCY != quoteMethod) {
        openRate = divided(1.0, openRate);
        closeRate = divided(1.0, closeRate);
    }
    const double result = std::fabs(lot) * ((closeRate - openRate) * contractSize);
    if (tradingCCY == 2)
        return quoteMethod == 1 ? result * currentRate : divided(result, currentRate);
    return result;
}

double finitePL(double result)
{
    if (!std::isfinite(result))
        throw RuntimeError(Kind::Overflow, QStringLiteral("floating P&L is not a finite number"));
    return result;
}

class Sweep
{
public:
    Sweep(OpenPositionIndex &index, const PositionFields &fields)
        : m_index(index)
        , m_fields(fields)
    { }

    void group(OpenPositionIndex::Group &group, const OpenPositionIndex::Inputs &inputs)
    {
        const ContractTerms terms = termsOf(inputs);
        RecordSet &rows = *group.rows;
        std::size_t at = 0;
        for (rows.MoveFirst(); !rows.EOF(); rows.MoveNext(), ++at) {
            OpenPositionIndex::Held &held = heldAt(group, at, rows);
            const int ordinal = at < group.ordinals.size() ? group.ordinals[at] : -1;
            if (!terms.usable)
                failed(rows, RuntimeError(Kind::MissingKey, QStringLiteral("contract terms not usable")));
            else
                position(rows, terms, held, ordinal);
        }
    }

    // The first failure of a position that had not failed before, if any.
    const std::optional<RuntimeError> &newFailure() const { return m_newFailure; }

private:
    // What the group holds of its row `at`, read from the row the first time.
    OpenPositionIndex::Held &heldAt(OpenPositionIndex::Group &group, std::size_t at, const RecordSet &rows) const
    {
        if (at < group.held.size())
            return group.held[at];
        const QString side = rows.TextValue(m_fields.buySellCode);
        group.held.push_back({cleanKey(side) == QLatin1String("B"), isBuyCode(side), rows.DoubleValue(m_fields.lots),
            rows.DoubleValue(m_fields.rate), rows.DoubleValue(m_fields.currentRate)});
        return group.held.back();
    }

    // A position that cannot be computed keeps its row as it was.
    void position(RecordSet &rows, const ContractTerms &terms, OpenPositionIndex::Held &held, int ordinal)
    {
        const double rate = closingRate(terms, held.sideB);
        if (sameAtSixDecimals(rate, held.currentRate))
            return;
        // A closing rate of zero or below is no price: a profit or loss from it would be
        // wrong, and inverted it divides by zero.
        if (!(rate > 0.0)) {
            failed(rows, RuntimeError(Kind::DivisionByZero, QStringLiteral("no closing rate")));
            return;
        }
        double floatingPL = 0.0;
        try {
            // CalculateFloatingPL without a conversion contract, from what the sweep holds.
            floatingPL = finitePL(unconvertedPL(
                held.buyCode, held.rate, rate, terms.contractSize, held.lots, terms.tradingCCY, terms.quoteMethod));
        } catch (const RuntimeError &error) {
            failed(rows, error);
            return;
        }
        rows.SetDouble(m_fields.floatingPL, floatingPL);
        rows.SetDouble(m_fields.currentRate, rate);
        rows.Update();
        held.currentRate = rate;
        m_index.noteWritten(ordinal, {rate, floatingPL});
    }

    void failed(const RecordSet &rows, const RuntimeError &error)
    {
        if (m_index.reportOnce(OpenPositionIndex::currentRow(rows)) && !m_newFailure)
            m_newFailure = error;
    }

    OpenPositionIndex &m_index;
    const PositionFields &m_fields;
    std::optional<RuntimeError> m_newFailure;
};

// The group's entries in the two dictionaries, looked up again only when either changed.
const OpenPositionIndex::Lookup &lookUp(
    OpenPositionIndex::Group &group, const CMsgHandler::ContractList &contracts, const CMsgHandler::RateList &rates)
{
    OpenPositionIndex::Lookup &lookup = group.lookup;
    if (lookup.contractList != &contracts || lookup.contractGeneration != contracts.generation()
        || lookup.rateList != &rates || lookup.rateGeneration != rates.generation()) {
        lookup = {&contracts, contracts.generation(), &rates, rates.generation(), contracts.find(group.contractKey),
            rates.find(group.contractKey)};
    }
    return lookup;
}

OpenPositionIndex::Inputs inputsFor(
    OpenPositionIndex::Group &group, const CMsgHandler::ContractList &contracts, const CMsgHandler::RateList &rates)
{
    const OpenPositionIndex::Lookup &lookup = lookUp(group, contracts, rates);
    OpenPositionIndex::Inputs inputs;
    inputs.contractList = &contracts;
    inputs.rateList = &rates;
    if (lookup.contract)
        inputs.contract = lookup.contract->get();
    if (lookup.rate && *lookup.rate) {
        inputs.rate = lookup.rate->get();
        inputs.bid = inputs.rate->Bid();
        inputs.ask = inputs.rate->Ask();
    }
    return inputs;
}

RecordSet &existing(const std::shared_ptr<RecordSet> &recordSet)
{
    if (!recordSet)
        throw RuntimeError(Kind::InvalidState, QStringLiteral("record set not built"));
    return *recordSet;
}

int columnOf(frmViewAllOpenPos &form, const QString &headingCode)
{
    return form.m_FieldColumn.Item(G_ReturnWords(headingCode));
}

// Writes the refreshed texts into the grid, each cell only when its text changes.
class GridRefresh
{
public:
    GridRefresh(FlexGrid &grid, RedrawGuard &redraw, const OpenPositionGridState::Columns &columns)
        : m_grid(grid)
        , m_redraw(redraw)
        , m_columns(columns)
    { }

    // False when a written position's reference is held by several positions or shown in
    // several rows: the whole grid must be refreshed.
    bool changedPositions(const OpenPositionGridState &state, const OpenPositionIndex &index)
    {
        m_grid.setRow(1);
        m_grid.setCol(0);
        std::vector<char> due(state.rowCount(), 0);
        for (const int ordinal : index.writtenOrdinals()) {
            const int row = state.rowOf(ordinal);
            if (row == OpenPositionGridState::Ambiguous)
                return false;
            if (row > 0 && row < int(due.size()))
                due[row] = 1;
        }
        // Top to bottom: the grid keeps its cells row after row, so the writes walk its memory
        // in order instead of jumping from contract to contract.
        for (int row = 1; row < int(due.size()); ++row) {
            if (due[row])
                showValues(row, index.written(state.ordinalAt(row)));
        }
        return true;
    }

    void everyRow(RecordSet &records, OpenPositionGridState &state, const std::shared_ptr<RecordSet> &recordSet,
        OpenPositionIndex &index)
    {
        const int count = records.RecordCount();
        // One row per position under the heading, and the blank row last.
        if (m_grid.Rows() != count + 2) {
            m_redraw.aboutToChange();
            m_grid.setRows(count + 1);
            m_grid.setRows(count + 2);
        }
        m_grid.setRow(1);
        m_grid.setCol(0);
        index.clearWritten(); // every value is read afresh below

        // References compared cleaned and whole: row "12" never takes the values of "123".
        QHash<QString, QList<int>> rowsByRef;
        for (int row = 1; row <= count; ++row)
            rowsByRef[cleanKey(m_grid.TextMatrix(row, m_columns.reference))].append(row);

        const PositionFields &fields = index.fields();
        std::vector<OpenPositionIndex::Written> values(count + 1);
        std::vector<bool> found(count + 1, false);
        QHash<QString, int> recordsPerRef;
        std::vector<std::pair<int, QString>> refOfOrdinal;
        refOfOrdinal.reserve(count);
        for (records.MoveFirst(); !records.EOF(); records.MoveNext()) {
            const QString ref = cleanKey(records.TextValue(fields.refNum));
            ++recordsPerRef[ref];
            refOfOrdinal.emplace_back(index.ordinalOf(OpenPositionIndex::currentRow(records)), ref);
            const auto rows = rowsByRef.constFind(ref);
            if (rows == rowsByRef.constEnd())
                continue;
            // A later record of the same reference wins, as the record set's order has it.
            const OpenPositionIndex::Written value {
                records.DoubleValue(fields.currentRate), records.DoubleValue(fields.floatingPL)};
            for (const int row : *rows) {
                values[row] = value;
                found[row] = true;
            }
        }
        for (int row = 1; row <= count; ++row) {
            if (found[row]) {
                showValues(row, values[row]);
                continue;
            }
            write(row, m_columns.currentRate, reformatted(m_grid.TextMatrix(row, m_columns.currentRate), sixDecimals));
            write(row, m_columns.floatingPL,
                reformatted(m_grid.TextMatrix(row, m_columns.floatingPL), groupedTwoDecimals));
        }
        // A filtered record set shows only some positions; the next refresh reads them all again.
        if (records.HasFilter()) {
            state.forget();
            return;
        }
        state.remember(m_grid, recordSet, m_columns, index.membership(),
            rowOfOrdinal(refOfOrdinal, rowsByRef, recordsPerRef, index.positionCount()));
    }

private:
    // The one grid row that shows each position, for the refreshes that show only its writes.
    static std::vector<int> rowOfOrdinal(const std::vector<std::pair<int, QString>> &refOfOrdinal,
        const QHash<QString, QList<int>> &rowsByRef, const QHash<QString, int> &recordsPerRef, int positions)
    {
        std::vector<int> rows(positions, OpenPositionGridState::NoRow);
        for (const auto &[ordinal, ref] : refOfOrdinal) {
            if (ordinal < 0 || ordinal >= positions)
                continue;
            const QList<int> shown = rowsByRef.value(ref);
            if (recordsPerRef.value(ref) > 1 || shown.size() > 1)
                rows[ordinal] = OpenPositionGridState::Ambiguous;
            else if (shown.size() == 1)
                rows[ordinal] = shown.first();
        }
        return rows;
    }

    // The numbers go into the cells, whose texts are made when they are read or painted: a
    // blotter of thousands of positions makes texts only for the rows in view.
    void showValues(int row, const OpenPositionIndex::Written &values)
    {
        writeNumber(row, m_columns.currentRate, values.currentRate, sixDecimals, 6);
        writeNumber(row, m_columns.floatingPL, values.floatingPL, groupedTwoDecimals, 2);
    }

    // A number without a text in the pattern leaves the cell as it was, as an empty text would.
    void writeNumber(int row, int col, double value, FlexGridModel::NumberText pattern, int places)
    {
        if (!DecimalFormat::handles(value, places))
            return;
        m_redraw.aboutToChange();
        m_grid.setNumberMatrix(row, col, value, pattern);
    }

    // The grid itself passes over a text that its cell holds already.
    template<typename Text> void write(int row, int col, const Text &text)
    {
        if (text.isEmpty())
            return;
        m_redraw.aboutToChange();
        m_grid.setTextMatrix(row, col, text);
    }

    FlexGrid &m_grid;
    RedrawGuard &m_redraw;
    const OpenPositionGridState::Columns m_columns;
};

} // namespace

void CMsgHandler::CalculateFloatingPLforOpenPositions(const std::shared_ptr<RecordSet> &myRS,
    const ContractList &myContractInfoList, const RateList &myRateList, const QString &myContractFx, Form *myForm) const
{
    Q_UNUSED(myForm);
    RecordSet &records = existing(myRS);
    if (!cleanKey(myContractFx).isEmpty())
        return;
    // Only the contracts whose price, definition or positions changed since their last
    // sweep can hold a position whose closing rate moved; the others are settled already.
    OpenPositionIndex &index = OpenPositionIndex::of(myRS);
    std::vector<OpenPositionIndex::Group> &groups = index.groups();
    if (!index.hasFields())
        return; // no position held
    const PositionFields &fields = index.fields();
    index.keepHeldWhile(heldWriteCounts(records, fields));
    const quint64 shownWritesBefore = shownWriteCount(records, fields);
    Sweep sweep(index, fields);
    for (OpenPositionIndex::Group &group : groups) {
        const OpenPositionIndex::Inputs inputs = inputsFor(group, myContractInfoList, myRateList);
        if (!index.isDue(group, inputs))
            continue;
        sweep.group(group, inputs);
        index.markSwept(group, inputs);
    }
    index.heldAfterSweep(heldWriteCounts(records, fields));
    index.addSweepWrites(shownWriteCount(records, fields) - shownWritesBefore);
    // The caller reports a failing position, once: the other positions are settled first, so
    // one position that cannot be computed never holds back the rest.
    if (sweep.newFailure())
        throw *sweep.newFailure();
}

double CMsgHandler::CalculateFloatingPL(double ExecutedRate, double CurrentRate, double ContractSize, double Lot,
    qint16 TradingCCY, qint16 QuoteMethod, const QString &ContractFx, const QString &BuySellCode,
    const QString &FPLConvContractFx, qint16 FPLConvContractQuoteMethod, double FPLConvBidRate,
    double FPLConvAskRate) const
{
    Q_UNUSED(ContractFx);
    double result
        = unconvertedPL(isBuyCode(BuySellCode), ExecutedRate, CurrentRate, ContractSize, Lot, TradingCCY, QuoteMethod);
    if (!cleanKey(FPLConvContractFx).isEmpty()) {
        if (FPLConvContractQuoteMethod == 1)
            result *= result > 0 ? FPLConvBidRate : FPLConvAskRate;
        else
            result = divided(result, result > 0 ? FPLConvAskRate : FPLConvBidRate);
    }
    return finitePL(result);
}

void CMsgHandler::DisplayOpenPositions(
    FlexGrid &myGrdList, const std::shared_ptr<RecordSet> &myRecordSet, frmViewAllOpenPos &myForm) const
{
    RedrawGuard redraw(myGrdList, RedrawGuard::Start::OnFirstChange);
    RecordSet &records = existing(myRecordSet);
    if (records.RecordCount() == 0)
        return;
    const OpenPositionGridState::Columns columns {columnOf(myForm, QStringLiteral("E036")),
        columnOf(myForm, QStringLiteral("E037")), columnOf(myForm, QStringLiteral("E038"))};
    GridRefresh refresh(myGrdList, redraw, columns);
    OpenPositionIndex &index = OpenPositionIndex::of(myRecordSet);
    index.groups(); // positions added or removed since the sweep get their ordinals
    OpenPositionGridState &state = myForm.refreshState();
    const FlexGridModel &cells = *myGrdList.cellModel();
    // While rows and positions stay as they were and nobody but the sweep wrote a shown value
    // or a cell, only what the sweep wrote needs showing.
    const bool current = !records.HasFilter() && state.isCurrent(myGrdList, myRecordSet, columns, index.membership())
        && state.nobodyElseWrote(cells.textWrites(), shownWriteCount(records, index.fields()) - index.sweepWrites());
    if (current && refresh.changedPositions(state, index)) {
        index.clearWritten();
        state.noteShown(cells.textWrites(), shownWriteCount(records, index.fields()));
        return;
    }
    refresh.everyRow(records, state, myRecordSet, index);
    state.noteShown(cells.textWrites(), shownWriteCount(records, index.fields()));
}
