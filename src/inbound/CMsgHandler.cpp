#include "inbound/CMsgHandler.h"

#include <cmath>
#include <limits>
#include <vector>

#include <QHash>
#include <QList>

#include "blotters/frmViewAllOpenPos.h"
#include "core/CContractInfo.h"
#include "core/CFxRecord.h"
#include "core/Global.h"
#include "inbound/GridRedrawGuard.h"
#include "inbound/OpenPositionIndex.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/RecordSet.h"
#include "platform/RuntimeError.h"

namespace {

using Kind = RuntimeError::Kind;

const QString kRefNum = QStringLiteral("RefNum");
const QString kBuySellCode = QStringLiteral("BuySellCode");
const QString kLots = QStringLiteral("Lots");
const QString kRate = QStringLiteral("Rate");
const QString kCurrentRate = QStringLiteral("CurrentRate");
const QString kFloatingPL = QStringLiteral("FloatingPL");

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
    return std::isfinite(value) ? NumberFormat(value, 6) : QString();
}

// Pattern "#,###,###,##0.00"; empty for a value that is not a finite number.
QString groupedTwoDecimals(double value)
{
    if (!std::isfinite(value))
        return QString();
    QString text = NumberFormat(value, 2);
    const qsizetype firstDigit = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    for (qsizetype at = text.indexOf(QLatin1Char('.')) - 3; at > firstDigit; at -= 3)
        text.insert(at, QLatin1Char(','));
    return text;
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

// The closing rate: a buy closes at the bid when the contract quotes in its traded currency,
// at the ask when it does not; any other side the other way round.
double closingRate(const ContractTerms &terms, const QString &side)
{
    const bool sameDirection = terms.quoteMethod == terms.tradingCCY;
    const bool buy = side == QLatin1String("B");
    return sameDirection == buy ? terms.bid : terms.ask;
}

class Sweep
{
public:
    Sweep(const CMsgHandler &handler, OpenPositionIndex &index)
        : m_handler(handler)
        , m_index(index)
    { }

    void group(OpenPositionIndex::Group &group, const OpenPositionIndex::Inputs &inputs)
    {
        const ContractTerms terms = termsOf(inputs);
        RecordSet &rows = *group.rows;
        for (rows.MoveFirst(); !rows.EOF(); rows.MoveNext()) {
            if (!terms.usable || !position(rows, terms, group.contractKey))
                failed(rows);
        }
    }

    bool anyNewFailure() const { return m_anyNewFailure; }

private:
    // False when the position cannot be computed; its row is then left as it was.
    bool position(RecordSet &rows, const ContractTerms &terms, const QString &contractKey) const
    {
        const QString side = cleanKey(rows.Value(kBuySellCode).toString());
        const double rate = closingRate(terms, side);
        if (!(rate > 0.0))
            return true; // no price yet: nothing to compute, nothing wrong
        const double stored = rows.Value(kCurrentRate).toDouble();
        if (rate == stored || sixDecimals(rate) == sixDecimals(stored))
            return true;
        double floatingPL = 0.0;
        try {
            floatingPL = m_handler.CalculateFloatingPL(rows.Value(kRate).toDouble(), rate, terms.contractSize,
                rows.Value(kLots).toDouble(), terms.tradingCCY, terms.quoteMethod, contractKey, side, QString(), 0, 0.0,
                0.0);
        } catch (const RuntimeError &) {
            return false;
        }
        rows.SetValue(kFloatingPL, floatingPL);
        rows.SetValue(kCurrentRate, rate);
        rows.Update();
        return true;
    }

    void failed(const RecordSet &rows)
    {
        if (m_index.reportOnce(OpenPositionIndex::currentRow(rows)))
            m_anyNewFailure = true;
    }

    const CMsgHandler &m_handler;
    OpenPositionIndex &m_index;
    bool m_anyNewFailure = false;
};

OpenPositionIndex::Inputs inputsFor(
    const QString &contractKey, const CMsgHandler::ContractList &contracts, const CMsgHandler::RateList &rates)
{
    OpenPositionIndex::Inputs inputs;
    inputs.contractList = &contracts;
    inputs.rateList = &rates;
    if (const auto *contract = contracts.find(contractKey))
        inputs.contract = *contract;
    if (const auto *rate = rates.find(contractKey); rate && *rate) {
        inputs.rate = *rate;
        inputs.bid = (*rate)->Bid();
        inputs.ask = (*rate)->Ask();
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

} // namespace

void CMsgHandler::CalculateFloatingPLforOpenPositions(const std::shared_ptr<RecordSet> &myRS,
    const ContractList &myContractInfoList, const RateList &myRateList, const QString &myContractFx, Form *myForm) const
{
    Q_UNUSED(myForm);
    existing(myRS);
    if (!cleanKey(myContractFx).isEmpty())
        return;
    // Only the contracts whose price, definition or positions changed since their last
    // sweep can hold a position whose closing rate moved; the others are settled already.
    OpenPositionIndex &index = OpenPositionIndex::of(myRS);
    Sweep sweep(*this, index);
    for (OpenPositionIndex::Group &group : index.groups()) {
        const OpenPositionIndex::Inputs inputs = inputsFor(group.contractKey, myContractInfoList, myRateList);
        if (!index.isDue(group, inputs))
            continue;
        sweep.group(group, inputs);
        index.markSwept(group, inputs);
    }
    if (sweep.anyNewFailure())
        MsgBox::ShowClassError(QStringLiteral("CMsgHandler"), QStringLiteral("CalculateFloatingPLforOpenPositions"));
}

double CMsgHandler::CalculateFloatingPL(double ExecutedRate, double CurrentRate, double ContractSize, double Lot,
    qint16 TradingCCY, qint16 QuoteMethod, const QString &ContractFx, const QString &BuySellCode,
    const QString &FPLConvContractFx, qint16 FPLConvContractQuoteMethod, double FPLConvBidRate,
    double FPLConvAskRate) const
{
    Q_UNUSED(ContractFx);
    const bool buy = cleanKey(BuySellCode).toUpper() == QLatin1String("B");
    double openRate = buy ? ExecutedRate : CurrentRate;
    double closeRate = buy ? CurrentRate : ExecutedRate;
    if (TradingCCY != QuoteMethod) {
        openRate = divided(1.0, openRate);
        closeRate = divided(1.0, closeRate);
    }
    double result = std::fabs(Lot) * ((closeRate - openRate) * ContractSize);
    if (TradingCCY == 2)
        result = QuoteMethod == 1 ? result * CurrentRate : divided(result, CurrentRate);
    if (!cleanKey(FPLConvContractFx).isEmpty()) {
        if (FPLConvContractQuoteMethod == 1)
            result *= result > 0 ? FPLConvBidRate : FPLConvAskRate;
        else
            result = divided(result, result > 0 ? FPLConvAskRate : FPLConvBidRate);
    }
    if (!std::isfinite(result))
        throw RuntimeError(Kind::Overflow, QStringLiteral("floating P&L is not a finite number"));
    return result;
}

void CMsgHandler::DisplayOpenPositions(
    FlexGrid &myGrdList, const std::shared_ptr<RecordSet> &myRecordSet, frmViewAllOpenPos &myForm) const
{
    GridRedrawGuard redraw(myGrdList);
    RecordSet &records = existing(myRecordSet);
    const int count = records.RecordCount();
    if (count == 0)
        return;
    // One row per position under the heading, and the blank row last.
    if (myGrdList.Rows() != count + 2) {
        redraw.aboutToChange();
        myGrdList.setRows(count + 1);
        myGrdList.setRows(count + 2);
    }
    myGrdList.setRow(1);
    myGrdList.setCol(0);
    const int refCol = columnOf(myForm, QStringLiteral("E036"));
    const int rateCol = columnOf(myForm, QStringLiteral("E037"));
    const int plCol = columnOf(myForm, QStringLiteral("E038"));

    // References compared cleaned and whole: row "12" never takes the values of "123".
    QHash<QString, QList<int>> rowsByRef;
    for (int row = 1; row <= count; ++row)
        rowsByRef[cleanKey(myGrdList.TextMatrix(row, refCol))].append(row);

    struct Values
    {
        bool found = false;
        double currentRate = 0.0;
        double floatingPL = 0.0;
    };
    std::vector<Values> values(count + 1);
    for (records.MoveFirst(); !records.EOF(); records.MoveNext()) {
        const auto rows = rowsByRef.constFind(cleanKey(records.Value(kRefNum).toString()));
        if (rows == rowsByRef.constEnd())
            continue;
        // A later record of the same reference wins, as the record set's order has it.
        const Values found {true, records.Value(kCurrentRate).toDouble(), records.Value(kFloatingPL).toDouble()};
        for (const int row : *rows)
            values[row] = found;
    }

    const auto write = [&](int row, int col, const QString &text) {
        if (text.isEmpty() || myGrdList.TextMatrix(row, col) == text)
            return;
        redraw.aboutToChange();
        myGrdList.setTextMatrix(row, col, text);
    };
    for (int row = 1; row <= count; ++row) {
        const Values &value = values[row];
        write(row, rateCol,
            value.found ? sixDecimals(value.currentRate)
                        : reformatted(myGrdList.TextMatrix(row, rateCol), sixDecimals));
        write(row, plCol,
            value.found ? groupedTwoDecimals(value.floatingPL)
                        : reformatted(myGrdList.TextMatrix(row, plCol), groupedTwoDecimals));
    }
}
