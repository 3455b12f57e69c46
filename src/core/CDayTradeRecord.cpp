/*
 * Reports the record's byte size: two 7-character texts plus two 8-byte doubles, 30.
 */
#include "CDayTradeRecord.h"

qint32 CDayTradeRecord::Size() const
{
    return 30;
}
