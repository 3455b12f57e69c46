#pragma once

#include "core/CFxRecord.h"
#include "platform/Form.h"

// The rate-monitor window of one contract. For now it can be loaded, shown, hidden and
// unloaded, and it keeps the count and the last of the price records it was refreshed with.
class frmRateMonNewVersion : public Form
{
public:
    frmRateMonNewVersion();

    // Refreshes the tile from the contract's new price.
    void UpdateRateMon(const CFxRecord &myFxRecord);
    int updateCount() const { return m_updateCount; }
    const CFxRecord &lastUpdate() const { return m_lastUpdate; }

private:
    int m_updateCount = 0;
    CFxRecord m_lastUpdate;
};
