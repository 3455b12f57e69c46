#include "CContractInfo.h"

qint32 CContractInfo::Size() const
{
    return 68 + qint32(m_RateDisplayNotationCode.size());
}
