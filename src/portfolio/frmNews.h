#pragma once

#include "platform/Form.h"

// The news window. For now it can be loaded, shown, hidden and unloaded, and nothing more.
class frmNews : public Form
{
public:
    frmNews();
};
