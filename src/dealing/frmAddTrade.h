#pragma once

#include "platform/Form.h"

// The deal ticket. For now it can be loaded, shown, hidden and unloaded, and nothing more.
class frmAddTrade : public Form
{
public:
    frmAddTrade();
};
