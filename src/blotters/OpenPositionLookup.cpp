/*
 * Scans the record set from its first row and stops the cursor on the first reference that equals
 * the cleaned key.
 */
#include "blotters/OpenPositionLookup.h"

#include "core/Global.h"
#include "platform/RecordSet.h"

bool OpenPositionLookup::moveTo(RecordSet &positions, const QString &refNum)
{
    const QString key = cleanKey(refNum);
    const QString field = QStringLiteral("RefNum");
    for (positions.MoveFirst(); !positions.EOF(); positions.MoveNext()) {
        if (cleanKey(positions.Value(field).toString()) == key)
            return true;
    }
    return false;
}
