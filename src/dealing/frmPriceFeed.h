#pragma once

#include "platform/Form.h"

class FlexGrid;
class QPushButton;

// The price board: one row per contract with its live bid, ask, high, low and time.
// Its load lays out the rows and switches the application of price ticks on.
class frmPriceFeed : public Form
{
    Q_OBJECT

public:
    frmPriceFeed();

    // Controls, owned by the window.
    QPushButton *btnClose;
    FlexGrid *gridPriceFeed;

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload() override;

private:
    void btnClose_Click();
    void gridPriceFeed_DblClick();
};
