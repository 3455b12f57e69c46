#pragma once

#include "platform/Form.h"

// The order entry form. For now it can be loaded, shown, hidden and unloaded, and nothing more.
class frmAddOrder : public Form
{
public:
    frmAddOrder();
};
