#include "inbound/OpenPositionIndex.h"

#include <utility>

#include "core/CContractInfo.h"
#include "core/CFxRecord.h"
#include "core/Global.h"
#include "platform/RecordFilter.h"
#include "platform/RecordSet.h"

namespace {

const QString kContractFx = QStringLiteral("ContractFx");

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
    m_groups.clear();
    m_groupByStoredCode.clear();
    m_reported.clear();
    m_written.clear();
}

std::vector<OpenPositionIndex::Group> &OpenPositionIndex::groups()
{
    takeInNewContracts();
    return m_groups;
}

int OpenPositionIndex::groupedCount() const
{
    int count = 0;
    for (const Group &group : m_groups)
        count += group.rows->RecordCount();
    return count;
}

// Counts are kept by the record sets, so this is a walk over the contracts, not the
// positions, unless a position of a contract not seen before has arrived.
void OpenPositionIndex::takeInNewContracts()
{
    if (groupedCount() == m_allRows->RecordCount())
        return;
    for (m_allRows->MoveFirst(); !m_allRows->EOF(); m_allRows->MoveNext()) {
        const QString stored = m_allRows->Value(kContractFx).toString();
        const QString code = withoutPadding(stored);
        if (m_groupByStoredCode.contains(code))
            continue;
        Group group;
        group.contractKey = cleanKey(stored);
        group.rows = m_allRows->Clone();
        group.rows->SetFilter(RecordFilter::equals(kContractFx, stored));
        m_groupByStoredCode.insert(code, int(m_groups.size()));
        m_groups.push_back(std::move(group));
    }
}

bool OpenPositionIndex::isDue(const Group &group, const Inputs &inputs) const
{
    if (!group.swept)
        return true;
    const Inputs &was = group.sweptWith;
    if (inputs.contractList != was.contractList || inputs.rateList != was.rateList || inputs.contract != was.contract
        || inputs.rate != was.rate)
        return true;
    // Not "!=": a NaN price never counts as unchanged.
    if (!(inputs.bid == was.bid && inputs.ask == was.ask))
        return true;
    // New rows go in last, so an unchanged count and last row mean no row came or went.
    return group.rows->RecordCount() != group.sweptCount || lastRowOf(*group.rows) != group.sweptLastRow;
}

void OpenPositionIndex::markSwept(Group &group, const Inputs &inputs) const
{
    group.swept = true;
    group.sweptWith = inputs;
    group.sweptCount = group.rows->RecordCount();
    group.sweptLastRow = lastRowOf(*group.rows);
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

void OpenPositionIndex::noteWritten(Written values)
{
    m_written.push_back(std::move(values));
}

std::shared_ptr<const void> OpenPositionIndex::currentRow(const RecordSet &rows)
{
    if (rows.EOF() || rows.BOF())
        return nullptr;
    return rows.SaveState().row;
}
