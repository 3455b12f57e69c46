#pragma once

#include "platform/Form.h"

// The change-of-password dialog. For now it can be loaded, shown, hidden and unloaded, and nothing more.
class frmChangePassword : public Form
{
public:
    frmChangePassword();
};
