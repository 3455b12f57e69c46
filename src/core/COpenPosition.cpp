/*
 * Size returns a fixed 84, whatever the members hold.
 */
#include "COpenPosition.h"

qint32 COpenPosition::Size() const
{
    return 84;
}
