#pragma once

#include <QDate>

struct SimScenario;

// The scenario's trade and order history. A scenario may write its history as of a day of
// its own ("historyAsOf"); the history is then moved forward by whole days so that it stands
// as far before the server's today as it stood before that day, and a client, whose date
// pickers reach 60 days back, finds it.
class SimHistory
{
public:
    // Moves every date of the history records by the days from historyAsOf to today;
    // nothing without historyAsOf.
    static void bringForward(SimScenario &scenario, QDate today);
};
