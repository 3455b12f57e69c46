#pragma once

class CFxRecord;

// The procedures of the client portfolio, rate monitor and news, reached as CAction::...
struct PortfolioActions
{
    // Refreshes the contract's rate-monitor window when it has one. No error box: an error
    // reaches the caller.
    static void UpdateRateMon(const CFxRecord &myFxRecord);
};
