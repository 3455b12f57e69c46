#pragma once

#include "platform/Form.h"

class FlexGrid;
class QPushButton;

// The active trade blotter: one row per trade of g_ActiveTradesRS, newest on top, the blank
// row last. Its close box is grey; the Close button hides it and it keeps receiving updates.
class frmViewTraders : public Form
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 12;
    static constexpr int ExecutedLotsColumn = 5;
    static constexpr int StatusColumn = 7;

    frmViewTraders();

    // Controls, owned by the window.
    QPushButton *btnClose;
    FlexGrid *gridViewTraders;

    void btnClose_Click();

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload() override;
};
