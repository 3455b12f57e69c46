/*
 * Returns 40, the sum of code, name and password widths: 10 + 20 + 10.
 */
#include "CClientListRecord.h"

qint32 CClientListRecord::Size() const
{
    return 40;
}
