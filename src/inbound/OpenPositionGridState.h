#pragma once

#include <memory>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QString>

#include "inbound/OpenPositionIndex.h"

class FlexGrid;
class FlexGridModel;
class RecordSet;

// What the last full refresh of the open-position grid found: which row shows each position
// (by its ordinal in OpenPositionIndex). While the grid keeps its rows and the record set its
// positions, a refresh only rewrites the rows of the positions the sweep changed, instead of
// every row at every tick.
class OpenPositionGridState : public QObject
{
    Q_OBJECT

public:
    struct Columns
    {
        int reference = -1;
        int currentRate = -1;
        int floatingPL = -1;
        bool operator==(const Columns &other) const = default;
    };

    static constexpr int NoRow = -1;
    // The position's reference is held by several positions or shown in several rows.
    static constexpr int Ambiguous = -2;

    explicit OpenPositionGridState(QObject *parent = nullptr);

    // True when grid, columns and positions are those of the last full refresh.
    bool isCurrent(const FlexGrid &grid, const std::shared_ptr<RecordSet> &records, const Columns &columns,
        const OpenPositionIndex::Membership &membership) const;
    void remember(FlexGrid &grid, const std::shared_ptr<RecordSet> &records, const Columns &columns,
        const OpenPositionIndex::Membership &membership, std::vector<int> rowOfOrdinal);
    void forget();

    // What the grid's texts and the shown fields' write counts were when a refresh last ended.
    // While they are what the refresh and the sweep alone made of them, nobody else wrote a
    // cell or a shown value, and showing the sweep's writes is enough.
    void noteShown(quint64 gridTextWrites, quint64 recordWrites);
    bool nobodyElseWrote(quint64 gridTextWrites, quint64 recordWritesBesidesSweep) const
    {
        return m_gridTextWrites == gridTextWrites && m_recordWrites == recordWritesBesidesSweep;
    }

    // The grid row that shows the position, NoRow or Ambiguous.
    int rowOf(int ordinal) const
    {
        return ordinal >= 0 && ordinal < int(m_rowOfOrdinal.size()) ? m_rowOfOrdinal[ordinal] : NoRow;
    }
    // The position that a row shows alone (-1 for none), and the rows there are.
    int ordinalAt(int row) const { return row >= 0 && row < rowCount() ? m_ordinalAtRow[row] : -1; }
    int rowCount() const { return int(m_ordinalAtRow.size()); }

private:
    void watch(FlexGridModel *model);

    bool m_valid = false;
    QPointer<FlexGridModel> m_model;
    std::weak_ptr<RecordSet> m_records;
    Columns m_columns;
    OpenPositionIndex::Membership m_membership;
    std::vector<int> m_rowOfOrdinal;
    std::vector<int> m_ordinalAtRow;
    quint64 m_gridTextWrites = 0;
    quint64 m_recordWrites = 0;
};
