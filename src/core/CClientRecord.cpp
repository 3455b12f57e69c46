/*
 * Returns the account summary's record width as the constant 157.
 */
#include "CClientRecord.h"

qint32 CClientRecord::Size() const
{
    return 157;
}
