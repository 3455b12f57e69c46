#pragma once

#include "platform/Form.h"

// The rate-monitor window of one contract. For now it can be loaded, shown, hidden and unloaded, and nothing more.
class frmRateMonNewVersion : public Form
{
public:
    frmRateMonNewVersion();
};
