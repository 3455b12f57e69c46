#pragma once

#include <array>
#include <memory>
#include <optional>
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
// grouping is made again only when a position was added or removed; a tick costs a look at
// each contract's inputs, nothing per position of a contract that did not move.
//
// Every position has an ordinal, its place among all positions, by which the sweep notes
// the values it wrote and the grid refresh finds its row.
class OpenPositionIndex
{
public:
    // What a group was last swept with. A group is due again when any of it differs, or
    // after a regrouping.
    struct Inputs
    {
        const void *contractList = nullptr;
        const void *rateList = nullptr;
        const CContractInfo *contract = nullptr;
        const CFxRecord *rate = nullptr;
        double bid = 0.0;
        double ask = 0.0;
    };

    // Where a group's contract was found in the two dictionaries: while neither changed its
    // entries (OrderedDict::generation), the entries found are still those of the contract.
    struct Lookup
    {
        const void *contractList = nullptr;
        quint64 contractGeneration = 0;
        const void *rateList = nullptr;
        quint64 rateGeneration = 0;
        const std::shared_ptr<CContractInfo> *contract = nullptr; // the dictionary's entry
        const std::shared_ptr<CFxRecord> *rate = nullptr;
    };

    // What the sweep reads of a position, kept while nobody but the sweep writes those fields.
    struct Held
    {
        bool sideB = false; // the cleaned side is exactly "B": it chooses the closing rate
        bool buyCode = false; // the side reads "B" in either case: it chooses the P&L formula
        double lots = 0.0;
        double rate = 0.0;
        double currentRate = 0.0;
    };

    struct Group
    {
        QString contractKey; // the cleaned code: the dictionaries' key
        std::shared_ptr<RecordSet> rows;
        std::vector<int> ordinals; // of the rows, in the order the clone visits them
        std::vector<Held> held; // as the ordinals; filled by the sweep as it reads the rows
        Lookup lookup;
        bool swept = false;
        Inputs sweptWith;
        // Kept alive, so that a record that replaced them never has their address.
        std::shared_ptr<const CContractInfo> sweptContract;
        std::shared_ptr<const CFxRecord> sweptRate;
    };

    // The fields the sweep and the refresh use, looked up at each grouping of some positions
    // rather than by name at every tick; -1 while none was held.
    struct Fields
    {
        int refNum = -1;
        int buySellCode = -1;
        int lots = -1;
        int rate = -1;
        int currentRate = -1;
        int floatingPL = -1;
    };

    // The index of that record set; built afresh when another record set is given.
    static OpenPositionIndex &of(const std::shared_ptr<RecordSet> &positions);

    // Every group, regrouped first when a position was added or removed.
    std::vector<Group> &groups();
    // As of the last grouping.
    const Fields &fields() const { return m_fields; }
    bool hasFields() const { return m_fields.refNum >= 0; }

    // Asked of every group at every tick, so made here.
    bool isDue(const Group &group, const Inputs &inputs) const
    {
        if (!group.swept)
            return true;
        const Inputs &was = group.sweptWith;
        if (inputs.contractList != was.contractList || inputs.rateList != was.rateList
            || inputs.contract != was.contract || inputs.rate != was.rate)
            return true;
        // Not "!=": a NaN price never counts as unchanged.
        return !(inputs.bid == was.bid && inputs.ask == was.ask);
    }
    void markSwept(Group &group, const Inputs &inputs) const;

    // The write counts (RecordSet::WriteCount) of the fields kept in Held, as the last sweep
    // left them; other counts mean another writer, and every group forgets what it holds and
    // is due again.
    using HeldWrites = std::array<quint64, 4>; // side, lots, rate, current rate
    void keepHeldWhile(const HeldWrites &writeCounts);
    void heldAfterSweep(const HeldWrites &writeCounts) { m_heldWrites = writeCounts; }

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

    // The position's ordinal as of the last grouping; -1 for a row it did not see.
    int ordinalOf(const std::shared_ptr<const void> &row) const;
    int positionCount() const { return int(m_written.size()); }

    // The values the sweep wrote since the grid refresh last cleared them, the last write of
    // a position winning; the ordinals in the order of their first write.
    struct Written
    {
        double currentRate = 0.0;
        double floatingPL = 0.0;
    };
    void noteWritten(int ordinal, Written values)
    {
        if (ordinal < 0 || ordinal >= int(m_written.size()))
            return;
        m_written[ordinal] = values;
        if (!m_isWritten[ordinal]) {
            m_isWritten[ordinal] = 1;
            m_writtenOrdinals.push_back(ordinal);
        }
    }
    const std::vector<int> &writtenOrdinals() const { return m_writtenOrdinals; }
    const Written &written(int ordinal) const { return m_written[ordinal]; }
    void clearWritten();
    // How many values of the fields the grid shows the sweep wrote since the last clearWritten.
    void addSweepWrites(quint64 count) { m_sweepWrites += count; }
    quint64 sweepWrites() const { return m_sweepWrites; }

    // The identity of a record set's current row (null when it is on no row).
    static std::shared_ptr<const void> currentRow(const RecordSet &rows);

private:
    void reset(const std::shared_ptr<RecordSet> &positions);
    void regroup();
    Group &groupFor(const QString &storedCode);

    std::weak_ptr<RecordSet> m_positions;
    std::shared_ptr<RecordSet> m_allRows;
    Membership m_grouped; // the rows of the last grouping
    Fields m_fields;
    std::vector<Group> m_groups;
    QHash<QString, int> m_groupByStoredCode; // the stored code without its padding -> group
    QHash<const void *, int> m_ordinalByRow;
    QHash<const void *, std::shared_ptr<const void>> m_reported; // kept alive, so never reused
    std::vector<Written> m_written; // by ordinal
    std::vector<char> m_isWritten; // by ordinal
    std::vector<int> m_writtenOrdinals;
    std::optional<HeldWrites> m_heldWrites;
    quint64 m_sweepWrites = 0;
};
