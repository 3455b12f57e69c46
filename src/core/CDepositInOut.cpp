/*
 * Reports the record's byte size: texts of 10, 10, 10, 5 and 10 plus one 8-byte double, 53.
 */
#include "CDepositInOut.h"

qint32 CDepositInOut::Size() const
{
    return 53;
}
