#pragma once

#include "platform/Form.h"

// The loading window. For now it can be loaded, shown, hidden and unloaded, and nothing more.
class frmLoading : public Form
{
public:
    frmLoading();
};
