/*
 * Reports the record's byte size: 7 for ContractFx plus four 8-byte doubles, 39.
 */
#include "CDailyLiquidationRecord.h"

qint32 CDailyLiquidationRecord::Size() const
{
    return 39;
}
