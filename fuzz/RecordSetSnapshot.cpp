/*
 * Copies every row of a record set, read through a clone, when the snapshot is made, and keeps the
 * keys of those rows in order. isAsTaken compares the live keys with the kept ones. restore
 * empties the set and adds each copied row back, field by field.
 */
#include "RecordSetSnapshot.h"

#include "core/Global.h"
#include "platform/RecordSet.h"

RecordSetSnapshot::RecordSetSnapshot(
    std::shared_ptr<RecordSet> records, QString keyField, std::function<void()> beforeEmptying)
    : m_records(std::move(records))
    , m_keyField(std::move(keyField))
    , m_beforeEmptying(std::move(beforeEmptying))
{
    // A clone sees every row, whatever filter or sort the set itself has on.
    const std::shared_ptr<RecordSet> all = m_records->Clone();
    // The field count is read once. Each row keeps its values in field order, and restore writes
    // them back by that same index.
    const int fields = all->FieldCount();
    for (all->MoveFirst(); !all->EOF(); all->MoveNext()) {
        QVariantList row;
        row.reserve(fields);
        for (int field = 0; field < fields; ++field)
            row << all->Value(field);
        m_rows.push_back(std::move(row));
    }
    m_keys = keys();
}

QStringList RecordSetSnapshot::keys() const
{
    QStringList keys;
    const std::shared_ptr<RecordSet> all = m_records->Clone();
    for (all->MoveFirst(); !all->EOF(); all->MoveNext())
        keys << all->Value(m_keyField).toString();
    return keys;
}

// The count is checked first because it is cheap, and the key lists are compared only when the
// counts match.
bool RecordSetSnapshot::isAsTaken() const
{
    // A row closed and another added leaves the count as it was.
    return m_records->RecordCount() == m_keys.size() && keys() == m_keys;
}

void RecordSetSnapshot::restore() const
{
    if (m_beforeEmptying)
        m_beforeEmptying();
    G_CleanRS(m_records);
    for (const QVariantList &row : m_rows) {
        // Each row is added by AddNew, then one SetValue per field index, then Update.
        m_records->AddNew();
        for (int field = 0; field < row.size(); ++field)
            m_records->SetValue(field, row.at(field));
        m_records->Update();
    }
}
