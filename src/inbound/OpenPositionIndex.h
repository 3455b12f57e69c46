#pragma once

#include <memory>
#include <vector>

#include <QHash>
#include <QString>

class CContractInfo;
class CFxRecord;
class RecordSet;

// The open positions grouped by contract, so that the floating P&L sweep after a price tick
// visits only the positions whose inputs may have moved instead of every position held.
//
// Each group is a clone of the open-positions record set filtered on one contract. The
// record set tells its clones of every row added or deleted, so the groups stay current
// whoever adds or removes positions (the blotter, the clean-up after a lost link).
class OpenPositionIndex
{
public:
    // What a group was last swept with. A group is due again when any of it differs, when a
    // row was added to it or when one was removed.
    struct Inputs
    {
        const void *contractList = nullptr;
        const void *rateList = nullptr;
        std::shared_ptr<CContractInfo> contract;
        std::shared_ptr<CFxRecord> rate;
        double bid = 0.0;
        double ask = 0.0;
    };

    struct Group
    {
        QString contractKey; // the cleaned code: the dictionaries' key
        std::shared_ptr<RecordSet> rows;
        bool swept = false;
        Inputs sweptWith;
        std::shared_ptr<const void> sweptLastRow;
        int sweptCount = 0;
    };

    // The index of that record set; built afresh when another record set is given.
    static OpenPositionIndex &of(const std::shared_ptr<RecordSet> &positions);

    // Every group, after taking in rows of contracts that no group holds yet.
    std::vector<Group> &groups();

    bool isDue(const Group &group, const Inputs &inputs) const;
    void markSwept(Group &group, const Inputs &inputs) const;

    // True the first time a position is reported as not computable.
    bool reportOnce(const std::shared_ptr<const void> &row);

    // Which rows the record set holds: any row added or removed changes it.
    struct Membership
    {
        int count = -1;
        std::shared_ptr<const void> lastRow;
        bool operator==(const Membership &other) const = default;
    };
    Membership membership();

    // The values the sweep wrote, in the order it wrote them, since the grid refresh last
    // cleared them. The list keeps its room from tick to tick.
    struct Written
    {
        QString refKey; // cleaned
        double currentRate = 0.0;
        double floatingPL = 0.0;
    };
    void noteWritten(Written values);
    const std::vector<Written> &written() const { return m_written; }
    void clearWritten() { m_written.clear(); }

    // The identity of a record set's current row (null when it is on no row).
    static std::shared_ptr<const void> currentRow(const RecordSet &rows);

private:
    void reset(const std::shared_ptr<RecordSet> &positions);
    void takeInNewContracts();
    int groupedCount() const;

    std::weak_ptr<RecordSet> m_positions;
    std::shared_ptr<RecordSet> m_allRows;
    std::vector<Group> m_groups;
    QHash<QString, int> m_groupByStoredCode; // the stored code without its padding -> group
    QHash<const void *, std::shared_ptr<const void>> m_reported; // kept alive, so never reused
    std::vector<Written> m_written;
};
