#pragma once

#include "platform/Form.h"

// The open-position blotter. For now it can be loaded, shown, hidden and unloaded, and nothing more.
class frmViewAllOpenPos : public Form
{
public:
    frmViewAllOpenPos();
};
