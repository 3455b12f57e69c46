#include "inbound/OpenPositionIndex.h"

#include <utility>

#include "core/CContractInfo.h"
#include "core/CFxRecord.h"
#include "core/Global.h"
#include "platform/RecordFilter.h"
#include "platform/RecordSet.h"

namespace {

const QString kContractFx = QStringLiteral("ContractFx");

OpenPositionIndex::Fields fieldsOf(const RecordSet &records)
{
    return {records.FieldIndex(QStringLiteral("RefNum")), records.FieldIndex(QStringLiteral("BuySellCode")),
        records.FieldIndex(QStringLiteral("Lots")), records.FieldIndex(QStringLiteral("Rate")),
        records.FieldIndex(QStringLiteral("CurrentRate")), records.FieldIndex(QStringLiteral("FloatingPL"))};
}

// The record set's own text equality ignores trailing blanks and NULs; grouping by the same
// rule puts every row into exactly one group.
QString withoutPadding(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == QLatin1Char(' ') || text[end - 1] == QChar(u'\0')))
        --end;
    return text.left(end);
}

std::shared_ptr<const void> lastRowOf(RecordSet &rows)
{
    rows.MoveLast();
    return OpenPositionIndex::currentRow(rows);
}

} // namespace

OpenPositionIndex &OpenPositionIndex::of(const std::shared_ptr<RecordSet> &positions)
{
    // A cache of the record set's own rows, rebuilt from it whenever it is another one.
    static OpenPositionIndex index;
    if (index.m_positions.lock() != positions)
        index.reset(positions);
    return index;
}

void OpenPositionIndex::reset(const std::shared_ptr<RecordSet> &positions)
{
    m_positions = positions;
    m_allRows = positions->Clone();
    m_grouped = {};
    m_fields = {};
    m_groups.clear();
    m_groupByStoredCode.clear();
    m_ordinalByRow.clear();
    m_reported.clear();
    m_written.clear();
    m_isWritten.clear();
    m_writtenOrdinals.clear();
    m_heldWrites.reset();
    m_sweepWrites = 0;
}

std::vector<OpenPositionIndex::Group> &OpenPositionIndex::groups()
{
    if (!(membership() == m_grouped))
        regroup();
    return m_groups;
}

// Every position gets its ordinal, a group for a contract not seen before, and every group
// its rows' ordinals, read through the group itself so that both agree whatever a row holds.
void OpenPositionIndex::regroup()
{
    m_fields = m_allRows->RecordCount() > 0 ? fieldsOf(*m_allRows) : Fields();
    m_ordinalByRow.clear();
    int ordinal = 0;
    for (m_allRows->MoveFirst(); !m_allRows->EOF(); m_allRows->MoveNext()) {
        groupFor(m_allRows->Value(kContractFx).toString());
        m_ordinalByRow.insert(currentRow(*m_allRows).get(), ordinal++);
    }
    for (Group &group : m_groups) {
        group.ordinals.clear();
        group.held.clear();
        group.swept = false;
        RecordSet &rows = *group.rows;
        for (rows.MoveFirst(); !rows.EOF(); rows.MoveNext())
            group.ordinals.push_back(ordinalOf(currentRow(rows)));
    }
    // Ordinals have moved: what was noted by the old ones is read afresh by a full refresh.
    clearWritten();
    m_written.assign(ordinal, Written());
    m_isWritten.assign(ordinal, 0);
    m_grouped = membership();
}

OpenPositionIndex::Group &OpenPositionIndex::groupFor(const QString &storedCode)
{
    const QString code = withoutPadding(storedCode);
    if (const auto found = m_groupByStoredCode.constFind(code); found != m_groupByStoredCode.constEnd())
        return m_groups[found.value()];
    Group group;
    group.contractKey = cleanKey(storedCode);
    group.rows = m_allRows->Clone();
    group.rows->SetFilter(RecordFilter::equals(kContractFx, storedCode));
    m_groupByStoredCode.insert(code, int(m_groups.size()));
    m_groups.push_back(std::move(group));
    return m_groups.back();
}

void OpenPositionIndex::markSwept(Group &group, const Inputs &inputs) const
{
    group.swept = true;
    group.sweptWith = inputs;
    group.sweptContract = group.lookup.contract ? *group.lookup.contract : nullptr;
    group.sweptRate = group.lookup.rate ? *group.lookup.rate : nullptr;
}

void OpenPositionIndex::keepHeldWhile(const HeldWrites &writeCounts)
{
    if (writeCounts == m_heldWrites)
        return;
    // Another writer: every position is compared with what its row holds now.
    for (Group &group : m_groups) {
        group.held.clear();
        group.swept = false;
    }
    m_heldWrites.reset();
}

bool OpenPositionIndex::reportOnce(const std::shared_ptr<const void> &row)
{
    if (!row || m_reported.contains(row.get()))
        return false;
    m_reported.insert(row.get(), row);
    return true;
}

OpenPositionIndex::Membership OpenPositionIndex::membership()
{
    // New rows go in last, so the count and the last row change with every row added or removed.
    return {m_allRows->RecordCount(), lastRowOf(*m_allRows)};
}

int OpenPositionIndex::ordinalOf(const std::shared_ptr<const void> &row) const
{
    return m_ordinalByRow.value(row.get(), -1);
}

void OpenPositionIndex::clearWritten()
{
    for (const int ordinal : m_writtenOrdinals)
        m_isWritten[ordinal] = 0;
    m_writtenOrdinals.clear();
    m_sweepWrites = 0;
}

std::shared_ptr<const void> OpenPositionIndex::currentRow(const RecordSet &rows)
{
    if (rows.EOF() || rows.BOF())
        return nullptr;
    return rows.SaveState().row;
}
