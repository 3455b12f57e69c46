#include "blotters/RecordSetNarrowing.h"

#include "platform/RecordSet.h"

RecordSetNarrowing::RecordSetNarrowing(RecordSet &recordSet, const RecordFilter &filter)
    : m_recordSet(recordSet)
    , m_saved(recordSet.SaveState())
{
    m_recordSet.SetFilter(filter);
}

RecordSetNarrowing::~RecordSetNarrowing()
{
    try {
        m_recordSet.RestoreState(m_saved);
    } catch (...) {
        // Unfiltered is what every later reader expects; a destructor lets nothing escape.
        try {
            m_recordSet.ClearFilter();
        } catch (...) { }
    }
}

bool RecordSetNarrowing::found() const
{
    return !(m_recordSet.BOF() && m_recordSet.EOF());
}
