#pragma once

#include "platform/Form.h"

// The rate-monitor page list. For now it can be loaded, shown, hidden and unloaded, and nothing more.
class frmRateMonList : public Form
{
public:
    frmRateMonList();
};
