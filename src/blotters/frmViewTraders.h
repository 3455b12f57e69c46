#pragma once

#include "platform/Form.h"

// The active trade blotter. For now it can be loaded, shown, hidden and unloaded, and nothing more.
class frmViewTraders : public Form
{
public:
    frmViewTraders();
};
