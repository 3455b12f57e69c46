#pragma once

#include "platform/Form.h"

// The price board. For now it can be loaded, shown, hidden and unloaded, and nothing more.
class frmPriceFeed : public Form
{
public:
    frmPriceFeed();
};
