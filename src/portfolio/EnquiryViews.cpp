/*
 * Turns the client enquiry's record sets into the cell texts of its list grids. listRows and
 * depositRows copy each set into plain row structs, and contractsOf fixes the order in which
 * contracts appear. Each grid builder hands the rows to byContract, which groups them by contract
 * and lets a lambda format each group through BlotterBase and the local date and amount helpers.
 * outstandingSummary also calls summarise, which chooses an arithmetic or harmonic rate average
 * from the contract's notation in g_ContractDict. That dictionary is the only outside state read
 * here; all other results come from the arguments alone.
 */
#include "portfolio/EnquiryViews.h"

#include <cmath>

#include <QDate>
#include <QLocale>

#include "blotters/BlotterBase.h"
#include "core/CContractInfo.h"
#include "core/DecimalFormat.h"
#include "core/Global.h"
#include "platform/RecordSet.h"

namespace {

using ListRow = EnquiryViews::ListRow;
using Cells = EnquiryViews::Cells;

// Length of the yyyymmdd prefix that dateCell reads and checks.
constexpr int kDateDigits = 8;

// The value's text, or empty when it is exactly zero.
QString unlessZero(double value, const QString &text)
{
    // The comparison is exact, so a tiny nonzero value still shows its text, and -0.0 compares
    // equal to 0.0 and is blanked too.
    return value == 0.0 ? QString() : text;
}

// The rows of each contract in turn, in list order, as the grids group them.
template<typename RowsOfContract>
QList<Cells> byContract(const QList<ListRow> &rows, const QStringList &contracts, RowsOfContract rowsOf)
{
    // For each contract the whole row list is scanned again. A row whose contract is not in
    // `contracts` appears nowhere, and a contract listed twice gives its rows twice. Example: rows
    // A1, B1, A2 with contracts [A, B] give A1, A2, then B1.
    QList<Cells> result;
    for (const QString &contract : contracts) {
        QList<ListRow> own;
        for (const ListRow &row : rows)
            if (EnquiryViews::contractOf(row) == contract)
                own.append(row);
        if (!own.isEmpty())
            result.append(rowsOf(contract, own));
    }
    return result;
}

double mean(double sum, int count)
{
    // A side with no rows gets 0 rather than a division by zero, e.g. the bought rate of a
    // contract that only sold.
    return count == 0 ? 0.0 : sum / count;
}

// One side of an outstanding summary: its lots (as a positive amount) and average rate.
struct Side
{
    // Always a positive amount; summarise negates short lots before adding them.
    double lots = 0.0;
    double average = 0.0;
    // Once false it stays false for every later add, because nothing sets it back.
    bool known = true;

    // Both formulas weight the old average by the old lots, so `lots` is only increased at the
    // end. Arithmetic example: 2 lots at 1.10, then 3 at 1.20, give (2.2 + 3.6) / 5 = 1.16.
    // Harmonic example, from summarise's start of average 1: 2 at 1.25 gives 1.25, then 2 at 0.8
    // gives 4 / (1.6 + 2.5) ≈ 0.9756.
    void add(double addedLots, double rate, bool arithmetic)
    {
        if (arithmetic) {
            average = (lots * average + addedLots * rate) / (lots + addedLots);
        } else {
            // A rate of zero has no reciprocal: the harmonic average of this side is unknown.
            if (rate == 0.0)
                known = false;
            else
                average = (lots + addedLots) / (lots / average + addedLots / rate);
        }
        // Any NaN or infinity from either division marks the side unknown, e.g. an arithmetic add
        // where lots + addedLots is zero.
        if (!std::isfinite(average))
            known = false;
        lots += addedLots;
    }
};

} // namespace

QList<ListRow> EnquiryViews::listRows(const std::shared_ptr<RecordSet> &records)
{
    QList<ListRow> rows;
    if (!records)
        return rows;
    const std::shared_ptr<RecordSet> reader = records->Clone();
    const QStringList fields = reader->FieldNames();
    // Field presence is checked against FieldNames ignoring case; a missing field gives empty text
    // or 0 instead of a lookup.
    const auto has = [&fields](const char *name) { return fields.contains(QLatin1String(name), Qt::CaseInsensitive); };
    const auto text
        = [&](const char *name) { return has(name) ? reader->Value(QLatin1String(name)).toString() : QString(); };
    const auto number
        = [&](const char *name) { return has(name) ? reader->Value(QLatin1String(name)).toDouble() : 0.0; };
    // The braces fill ListRow by position, so the order of these reads must stay that of the
    // struct's members.
    for (reader->MoveFirst(); !reader->EOF(); reader->MoveNext())
        rows.append({text("ContractFx"), text("BOCode"), number("Lots"), number("Rate"), number("Reveal"),
            number("ProfitLoss"), text("RecordDate")});
    return rows;
}

QList<EnquiryViews::DepositRow> EnquiryViews::depositRows(const std::shared_ptr<RecordSet> &records)
{
    QList<DepositRow> rows;
    if (!records)
        return rows;
    const std::shared_ptr<RecordSet> reader = records->Clone();
    const auto text = [&](const char *name) { return reader->Value(QLatin1String(name)).toString(); };
    // The values fill DepositRow by position in member order. Unlike listRows, no field is checked
    // for presence first.
    for (reader->MoveFirst(); !reader->EOF(); reader->MoveNext())
        rows.append({text("DateInput"), text("BORef"), text("Cheque"), text("CCY"),
            reader->Value(QStringLiteral("Amount")).toDouble(), text("ValueDate")});
    return rows;
}

QString EnquiryViews::contractOf(const ListRow &row)
{
    return cleanKey(row.contractFx);
}

QStringList EnquiryViews::contractsOf(const QList<ListRow> &rows)
{
    QStringList contracts;
    for (const ListRow &row : rows) {
        const QString contract = contractOf(row);
        if (!contracts.contains(contract))
            contracts.append(contract);
    }
    return contracts;
}

QList<Cells> EnquiryViews::dayTradeDetail(const QList<ListRow> &rows, const QStringList &contracts)
{
    return byContract(rows, contracts, [](const QString &contract, const QList<ListRow> &own) {
        QList<Cells> result;
        for (const ListRow &row : own) {
            // Zero lots count as bought. Sold lots reach lotsText with their negative sign.
            const bool bought = row.lots >= 0.0;
            result.append({row.contractFx, row.boCode, bought ? BlotterBase::lotsText(row.lots) : QString(),
                bought ? QString() : BlotterBase::lotsText(row.lots), BlotterBase::rateText(row.rate, contract)});
        }
        return result;
    });
}

QList<Cells> EnquiryViews::dayTradeSummary(const QList<ListRow> &rows, const QStringList &contracts)
{
    return byContract(rows, contracts, [](const QString &contract, const QList<ListRow> &own) {
        // Sold lots are summed as negatives. Every contract gets exactly two rows, bought then
        // sold, even when a side has no rows. Example: bought 2 at 1.1 and 1 at 1.3 give 3 lots at
        // a rate of 1.2, not the lot-weighted 1.1667.
        double boughtLots = 0.0, boughtRates = 0.0, soldLots = 0.0, soldRates = 0.0;
        int bought = 0, sold = 0;
        for (const ListRow &row : own) {
            if (row.lots >= 0.0) {
                boughtLots += row.lots;
                boughtRates += row.rate;
                ++bought;
            } else {
                soldLots += row.lots;
                soldRates += row.rate;
                ++sold;
            }
        }
        // The means are plain, not weighted by lots.
        return QList<Cells> {{contract, QString(), BlotterBase::lotsText(boughtLots), QString(),
                                 BlotterBase::rateText(mean(boughtRates, bought), contract)},
            {contract, QString(), QString(), BlotterBase::lotsText(soldLots),
                BlotterBase::rateText(mean(soldRates, sold), contract)}};
    });
}

QList<Cells> EnquiryViews::liquidationDetail(const QList<ListRow> &rows, const QStringList &contracts)
{
    return byContract(rows, contracts, [](const QString &contract, const QList<ListRow> &own) {
        QList<Cells> result;
        // One grid row per position, lots kept signed.
        for (const ListRow &row : own)
            result.append({row.contractFx, BlotterBase::lotsText(row.lots), BlotterBase::rateText(row.rate, contract),
                BlotterBase::rateText(row.reveal, contract), amountText(row.profitLoss)});
        return result;
    });
}

QList<Cells> EnquiryViews::liquidationSummary(const QList<ListRow> &rows, const QStringList &contracts)
{
    return byContract(rows, contracts, [](const QString &contract, const QList<ListRow> &own) {
        // Lots and profit/loss are summed; rate and reveal are plain means over the rows. count is
        // never zero, because byContract skips contracts without rows.
        double lots = 0.0, rates = 0.0, reveals = 0.0, profitLoss = 0.0;
        for (const ListRow &row : own) {
            lots += row.lots;
            rates += row.rate;
            reveals += row.reveal;
            profitLoss += row.profitLoss;
        }
        const int count = int(own.size());
        return QList<Cells> {
            {contract, BlotterBase::lotsText(lots), BlotterBase::rateText(mean(rates, count), contract),
                BlotterBase::rateText(mean(reveals, count), contract), amountText(profitLoss)}};
    });
}

QList<Cells> EnquiryViews::outstandingDetail(const QList<ListRow> &rows, const QStringList &contracts)
{
    return byContract(rows, contracts, [](const QString &contract, const QList<ListRow> &own) {
        QList<Cells> result;
        for (const ListRow &row : own) {
            // The eighth cell is the record date, which the window widens to fit.
            const bool isLong = row.lots >= 0.0;
            result.append({row.contractFx, row.boCode, isLong ? BlotterBase::lotsText(row.lots) : QString(),
                isLong ? QString() : BlotterBase::lotsText(row.lots), BlotterBase::rateText(row.rate, contract),
                BlotterBase::rateText(row.reveal, contract), amountText(row.profitLoss), dateCell(row.recordDate)});
        }
        return result;
    });
}

QList<Cells> EnquiryViews::outstandingSummary(const QList<ListRow> &rows, const QStringList &contracts)
{
    return byContract(rows, contracts, [](const QString &contract, const QList<ListRow> &own) {
        // A zero figure shows blank, and so does a rate that could not be worked out. The last
        // cell stays empty where the detail rows show a date.
        const OutstandingSummary sum = summarise(own, notationOf(contract));
        const QString rate
            = sum.rateKnown ? unlessZero(sum.rate, BlotterBase::rateText(sum.rate, contract)) : QString();
        return QList<Cells> {{contract, QString(), unlessZero(sum.longLots, BlotterBase::lotsText(sum.longLots)),
            unlessZero(sum.shortLots, BlotterBase::lotsText(sum.shortLots)), rate,
            unlessZero(sum.reveal, BlotterBase::rateText(sum.reveal, contract)),
            unlessZero(sum.profitLoss, amountText(sum.profitLoss)), QString()}};
    });
}

QList<Cells> EnquiryViews::depositList(const QList<DepositRow> &rows)
{
    QList<Cells> result;
    // Walked backwards, so the set's last row is the grid's first.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row)
        result.append({dateCell(row->dateInput), row->boRef, row->cheque, row->ccy, amountText(row->amount),
            dateCell(row->valueDate)});
    return result;
}

EnquiryViews::OutstandingSummary EnquiryViews::summarise(const QList<ListRow> &positions, int notation)
{
    const bool arithmetic = notation == 1;
    // A harmonic side starts at average 1 so that its first add sees lots / average = 0 / 1, not 0
    // / 0, and takes the first rate as is.
    Side longSide {0.0, arithmetic ? 0.0 : 1.0};
    Side shortSide {0.0, arithmetic ? 0.0 : 1.0};
    OutstandingSummary sum;
    for (const ListRow &position : positions) {
        // A position with zero lots joins neither side but still counts for profit/loss and
        // reveal.
        if (position.lots > 0.0)
            longSide.add(position.lots, position.rate, arithmetic);
        else if (position.lots < 0.0)
            shortSide.add(-position.lots, position.rate, arithmetic);
        sum.profitLoss += position.profitLoss;
        sum.reveal = position.reveal;
    }
    sum.longLots = longSide.lots;
    sum.shortLots = -shortSide.lots;
    // Both sides as positive amounts, so opposite positions do not cancel in the weighting.
    const double lots = longSide.lots + shortSide.lots;
    if (lots != 0.0)
        sum.rate = (shortSide.lots * shortSide.average + longSide.lots * longSide.average) / lots;
    sum.rateKnown = longSide.known && shortSide.known && std::isfinite(sum.rate);
    // An unknown rate is reported as 0 together with rateKnown false.
    if (!sum.rateKnown)
        sum.rate = 0.0;
    return sum;
}

int EnquiryViews::notationOf(const QString &contract)
{
    // find gives a pointer to the stored shared_ptr, or null; both that and an empty entry fall
    // back to 1.
    const std::shared_ptr<CContractInfo> *info = g_ContractDict.find(contract);
    if (!info || !*info)
        return 1;
    bool numeric = false;
    // Example: a code of "2" gives 2; a code that is not a whole number gives 1.
    const int notation = cleanKey((*info)->RateDisplayNotationCode()).toInt(&numeric);
    return numeric ? notation : 1;
}

QString EnquiryViews::dateCell(const QString &field)
{
    const QString digits = field.left(kDateDigits);
    // Fewer than eight characters, or any non-digit among them, skips date parsing.
    bool numeric = digits.size() == kDateDigits;
    for (const QChar c : digits)
        numeric = numeric && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const QDate day
        = numeric ? QDate(digits.left(4).toInt(), digits.mid(4, 2).toInt(), digits.mid(6, 2).toInt()) : QDate();
    // An impossible date, such as month 13, is invalid and falls back to the raw digits. The C
    // locale keeps English month abbreviations whatever the user's locale.
    return day.isValid() ? QLocale::c().toString(day, QStringLiteral("dd/MMM/yyyy")) : digits;
}

QString EnquiryViews::amountText(double value)
{
    return DecimalFormat::fixed(value, 2, DecimalFormat::Grouping::Thousands);
}
