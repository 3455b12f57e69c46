#pragma once

#include "platform/Form.h"

// The trade history. For now it can be loaded, shown, hidden and unloaded, and nothing more.
class frmViewInactiveTraders : public Form
{
public:
    frmViewInactiveTraders();
};
