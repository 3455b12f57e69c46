/*
 * Adds AcceptedBy's length to the fixed 252, since that member has no set width.
 */
#include "CSTOrderRecord.h"

qint32 CSTOrderRecord::Size() const
{
    return 252 + qint32(m_AcceptedBy.size());
}
