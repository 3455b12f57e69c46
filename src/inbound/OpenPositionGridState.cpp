/*
 * Remembers the row mapping from the last full refresh of the open-position grid and drops it when
 * the grid's model changes shape. remember() stores the model, record set, columns, membership and
 * the ordinal-to-row vector, and builds the inverse row-to-ordinal vector. isCurrent() compares
 * all of these before a partial refresh may rely on the mapping. watch() ties forget() to the
 * model's structural signals.
 */
#include "inbound/OpenPositionGridState.h"

#include <utility>

#include "platform/FlexGrid.h"
#include "platform/FlexGridModel.h"

OpenPositionGridState::OpenPositionGridState(QObject *parent)
    : QObject(parent)
{ }

bool OpenPositionGridState::isCurrent(const FlexGrid &grid, const std::shared_ptr<RecordSet> &records,
    const Columns &columns, const OpenPositionIndex::Membership &membership) const
{
    // An expired record set locks to null and so never matches. m_model is a QPointer and becomes
    // null if the model is destroyed.
    return m_valid && m_model == grid.cellModel() && m_records.lock() == records && m_columns == columns
        && m_membership == membership;
}

void OpenPositionGridState::remember(FlexGrid &grid, const std::shared_ptr<RecordSet> &records, const Columns &columns,
    const OpenPositionIndex::Membership &membership, std::vector<int> rowOfOrdinal)
{
    watch(grid.cellModel());
    m_records = records;
    m_columns = columns;
    m_membership = membership;
    m_rowOfOrdinal = std::move(rowOfOrdinal);
    // NoRow and Ambiguous are negative, so they are skipped. With three rows, rowOfOrdinal {2, -2,
    // 0} gives ordinalAtRow {2, -1, 0}.
    m_ordinalAtRow.assign(grid.Rows(), -1);
    for (int ordinal = 0; ordinal < int(m_rowOfOrdinal.size()); ++ordinal) {
        const int row = m_rowOfOrdinal[ordinal];
        if (row >= 0 && row < int(m_ordinalAtRow.size()))
            m_ordinalAtRow[row] = ordinal;
    }
    m_valid = true;
}

void OpenPositionGridState::forget()
{
    // Clearing m_valid is enough to make isCurrent false; the stored model, records and columns
    // stay as they were.
    m_valid = false;
    m_rowOfOrdinal.clear();
    m_ordinalAtRow.clear();
}

void OpenPositionGridState::noteShown(quint64 gridTextWrites, quint64 recordWrites)
{
    m_gridTextWrites = gridTextWrites;
    m_recordWrites = recordWrites;
}

// Any row or column that comes or goes moves the references to other rows.
void OpenPositionGridState::watch(FlexGridModel *model)
{
    // The same model is already connected, and connecting again would call forget() twice for each
    // signal.
    if (m_model == model)
        return;
    // Drops every connection from the old model to this object.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    connect(model, &QAbstractItemModel::rowsInserted, this, &OpenPositionGridState::forget);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &OpenPositionGridState::forget);
    connect(model, &QAbstractItemModel::columnsInserted, this, &OpenPositionGridState::forget);
    connect(model, &QAbstractItemModel::columnsRemoved, this, &OpenPositionGridState::forget);
    connect(model, &QAbstractItemModel::modelReset, this, &OpenPositionGridState::forget);
    connect(model, &QAbstractItemModel::layoutChanged, this, &OpenPositionGridState::forget);
}
