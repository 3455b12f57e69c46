#pragma once

#include <QDate>

struct SimScenario;

// The scenario's dated book. A scenario may be written as of a day of its own
// ("historyAsOf"); its whole book is then moved forward by whole days so that it stands as far
// before the server's today as it stood before that day: the day's trades are today's, working
// orders expire after today, positions were opened when their trades were, and a client,
// whose date pickers reach 60 days back, finds the history.
class SimHistory
{
public:
    // Moves every date of the book (trades, orders, open positions, their history, prices,
    // contracts' value dates and the enquiry's records) by the days from historyAsOf to
    // today; nothing without historyAsOf.
    static void bringForward(SimScenario &scenario, QDate today);
};
