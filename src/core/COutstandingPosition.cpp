/*
 * Reports the record's byte size: 7 and 7 of text, four 8-byte doubles and 10 of text, 56.
 */
#include "COutstandingPosition.h"

qint32 COutstandingPosition::Size() const
{
    return 56;
}
