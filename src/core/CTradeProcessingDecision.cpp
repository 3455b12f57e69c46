/*
 * Reports the byte size: a 4-byte TradeNum, a 1-character action and an 8-byte Lots, 13.
 */
#include "CTradeProcessingDecision.h"

qint32 CTradeProcessingDecision::Size() const
{
    return 13;
}
