#pragma once

#include <QList>

#include "core/CFxRecord.h"
#include "platform/Form.h"

// The rate-monitor window of one contract. For now it can be loaded, shown, hidden and
// unloaded, and it keeps the price records it was refreshed with.
class frmRateMonNewVersion : public Form
{
public:
    frmRateMonNewVersion();

    // Refreshes the tile from the contract's new price.
    void UpdateRateMon(const CFxRecord &myFxRecord);
    const QList<CFxRecord> &receivedUpdates() const { return m_receivedUpdates; }

private:
    QList<CFxRecord> m_receivedUpdates;
};
