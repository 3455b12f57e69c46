#pragma once

#include <QString>

class RecordSet;

// Finds open positions by reference. References are compared cleaned (NUL to blank, then
// trimmed) on both sides and whole, so position 12 is never taken for 123.
class OpenPositionLookup
{
public:
    // Moves to the first row, in the record set's order, whose reference equals the cleaned
    // refNum; false, past the last row, when none does.
    static bool moveTo(RecordSet &positions, const QString &refNum);
};
