#include "core/RecordSetRows.h"

#include "platform/RecordSetType.h"

namespace {

// The started row is the newest in insertion order, so a clone without filter or sort finds
// it last even when the caller's filter no longer lets it through.
void discardNewestRow(const RecordSet &recordSet)
{
    const std::shared_ptr<RecordSet> all = recordSet.Clone();
    all->MoveLast();
    all->Delete();
}

} // namespace

void appendWholeRow(RecordSet &recordSet, const FieldValues &values)
{
    recordSet.AddNew();
    try {
        for (const auto &[field, value] : values)
            recordSet.SetValue(field, value);
        recordSet.Update();
    } catch (...) {
        discardNewestRow(recordSet);
        throw;
    }
}
