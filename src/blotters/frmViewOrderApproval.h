#pragma once

#include "platform/Form.h"

// The order-approval view. For now it can be loaded, shown, hidden and unloaded, and nothing more.
class frmViewOrderApproval : public Form
{
public:
    frmViewOrderApproval();
};
