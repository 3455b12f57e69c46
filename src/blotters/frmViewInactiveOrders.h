#pragma once

#include "platform/Form.h"

// The order history. For now it can be loaded, shown, hidden and unloaded, and nothing more.
class frmViewInactiveOrders : public Form
{
public:
    frmViewInactiveOrders();
};
