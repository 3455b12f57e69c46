#pragma once

class CFxRecord;

// Shared procedures of the inbound handling; no state, each caller creates one for the call.
// Its operations let an error pass to the caller.
class CMsgHandler
{
public:
    // Registers the contract's rate-monitor page; a contract registered already fails.
    void AddRateMon(const CFxRecord &myFxRecord) const;
};
