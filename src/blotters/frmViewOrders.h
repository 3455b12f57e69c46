#pragma once

#include "platform/Form.h"

// The active order blotter. For now it can be loaded, shown, hidden and unloaded, and nothing more.
class frmViewOrders : public Form
{
public:
    frmViewOrders();
};
