#pragma once

#include "platform/RecordSetType.h"

// Narrows a record set for one update and gives it back its earlier filter and place however
// the update ends, so no later reader finds it narrowed.
class RecordSetNarrowing
{
public:
    RecordSetNarrowing(RecordSet &recordSet, const RecordFilter &filter);
    ~RecordSetNarrowing();
    RecordSetNarrowing(const RecordSetNarrowing &) = delete;
    RecordSetNarrowing &operator=(const RecordSetNarrowing &) = delete;

    // The narrowed set holds a row; the cursor then stands on the first one.
    bool found() const;

private:
    RecordSet &m_recordSet;
    RecordSet::State m_saved;
};
