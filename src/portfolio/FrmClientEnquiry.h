#pragma once

#include "platform/Form.h"

// The client enquiry. For now it can be loaded, shown, hidden and unloaded, and nothing more.
class FrmClientEnquiry : public Form
{
public:
    FrmClientEnquiry();
};
