#pragma once

#include "platform/Form.h"

class QPushButton;

// The trade history. For now it can be loaded, shown, hidden and unloaded, and it has the
// Search button that a lost link greys until the reload has finished.
class frmViewInactiveTraders : public Form
{
public:
    frmViewInactiveTraders();

    QPushButton *btnSearch; // owned by the window
};
