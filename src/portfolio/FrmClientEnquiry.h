#pragma once

#include "platform/Form.h"

// The client enquiry. For now it can be loaded, shown, hidden and unloaded; its unload
// empties the five enquiry record sets, as the lost-link clean-up relies on.
class FrmClientEnquiry : public Form
{
public:
    FrmClientEnquiry();

protected:
    void Form_Unload() override;
};
