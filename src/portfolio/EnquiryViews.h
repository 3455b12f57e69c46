#pragma once

#include <memory>

#include <QList>
#include <QString>
#include <QStringList>

class RecordSet;

// What the client enquiry's list grids show, worked out without a screen: the rows of the
// enquiry record sets in, the cell texts of each grid row out.
class EnquiryViews
{
public:
    // One row of the day-trade, daily-liquidation or outstanding-position set; a list
    // leaves the fields it does not have at their start values.
    struct ListRow
    {
        QString contractFx;
        QString boCode;
        double lots = 0.0;
        double rate = 0.0;
        double reveal = 0.0;
        double profitLoss = 0.0;
        QString recordDate;
    };

    struct DepositRow
    {
        QString dateInput;
        QString boRef;
        QString cheque;
        QString ccy;
        double amount = 0.0;
        QString valueDate;
    };

    // One contract's outstanding positions taken together.
    struct OutstandingSummary
    {
        double longLots = 0.0;
        double shortLots = 0.0; // zero or negative
        double rate = 0.0; // the lot-weighted average of both sides
        bool rateKnown = true; // false when the average could not be worked out
        double reveal = 0.0; // the last position's
        double profitLoss = 0.0;
    };

    using Cells = QStringList;

    // The rows of a set in their order, read through a clone, so the set's own cursor and
    // filter stay as they were. An absent set has no rows.
    static QList<ListRow> listRows(const std::shared_ptr<RecordSet> &records);
    static QList<DepositRow> depositRows(const std::shared_ptr<RecordSet> &records);

    // The contract of a row: NUL turned into blank, trimmed.
    static QString contractOf(const ListRow &row);
    // The distinct contracts of the rows, in order of first appearance.
    static QStringList contractsOf(const QList<ListRow> &rows);

    // Grid rows, contract by contract in the order of `contracts`; a contract without rows
    // gives none.
    static QList<Cells> dayTradeDetail(const QList<ListRow> &rows, const QStringList &contracts);
    static QList<Cells> dayTradeSummary(const QList<ListRow> &rows, const QStringList &contracts);
    static QList<Cells> liquidationDetail(const QList<ListRow> &rows, const QStringList &contracts);
    static QList<Cells> liquidationSummary(const QList<ListRow> &rows, const QStringList &contracts);
    static QList<Cells> outstandingDetail(const QList<ListRow> &rows, const QStringList &contracts);
    static QList<Cells> outstandingSummary(const QList<ListRow> &rows, const QStringList &contracts);
    // The deposits and withdrawals, the last one first.
    static QList<Cells> depositList(const QList<DepositRow> &rows);

    // Notation 1 averages rates arithmetically, any other the lot-weighted harmonic way.
    static OutstandingSummary summarise(const QList<ListRow> &positions, int notation);
    // The contract's quote direction as a whole number: 1 for a contract not in the
    // contract list or one whose direction is not a number.
    static int notationOf(const QString &contract);

    // "dd/MMM/yyyy" of a field whose first eight characters are yyyymmdd; a field that holds
    // no date shows those eight characters as received.
    static QString dateCell(const QString &field);
    // "#,##0.00"
    static QString amountText(double value);
};
