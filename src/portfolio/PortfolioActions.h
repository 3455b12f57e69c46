#pragma once

class CFxRecord;

// The procedures of the client portfolio, rate monitor and news, reached as CAction::...
struct PortfolioActions
{
    // Refreshes the contract's rate-monitor window, when it has one, from a price it was
    // given: the move colour of the bid, each side whose price is not negative, and the high
    // and the low when both their prices are not negative. No error box: an error reaches
    // the caller.
    static void UpdateRateMon(const CFxRecord &myFxRecord);
};
