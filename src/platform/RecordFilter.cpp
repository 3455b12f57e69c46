#include "RecordFilter.h"

RecordFilter RecordFilter::equals(const QString &field, const QVariant &value)
{
    RecordFilter filter;
    filter.m_groups.append(Group {Condition {field, value}});
    return filter;
}

RecordFilter RecordFilter::operator&&(const RecordFilter &other) const
{
    if (isEmpty())
        return other;
    if (other.isEmpty())
        return *this;
    // (a | b) & (c | d) = ac | ad | bc | bd keeps the OR-of-ANDs shape.
    RecordFilter combined;
    for (const Group &left : m_groups) {
        for (const Group &right : other.m_groups)
            combined.m_groups.append(left + right);
    }
    return combined;
}

RecordFilter RecordFilter::operator||(const RecordFilter &other) const
{
    // An empty side lets every row through, and so does the whole.
    if (isEmpty() || other.isEmpty())
        return {};
    RecordFilter combined = *this;
    combined.m_groups.append(other.m_groups);
    return combined;
}
