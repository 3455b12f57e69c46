/*
 * Adds AcceptedBy's length to the fixed 263, since that member has no set width.
 */
#include "CSTTradeRecord.h"

qint32 CSTTradeRecord::Size() const
{
    return 263 + qint32(m_AcceptedBy.size());
}
