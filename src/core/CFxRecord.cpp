/*
 * Size returns a fixed 81, whatever the members hold.
 */
#include "CFxRecord.h"

qint32 CFxRecord::Size() const
{
    return 81;
}
