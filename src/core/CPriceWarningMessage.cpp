/*
 * Reports the byte size: a 10-character ContractFx, a 4-byte interval and a 100-character message,
 * 114.
 */
#include "CPriceWarningMessage.h"

qint32 CPriceWarningMessage::Size() const
{
    return 114;
}
