#pragma once

#include "platform/Form.h"

class FlexGrid;

// The active trade blotter. For now it can be loaded, shown, hidden and unloaded, and it has the
// grid that the reload after a lost link empties and fills again.
class frmViewTraders : public Form
{
public:
    frmViewTraders();

    // Heading row and one blank row until rows are loaded; owned by the window.
    FlexGrid *gridViewTraders;
};
