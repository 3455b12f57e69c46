#pragma once

#include "platform/Form.h"

class FlexGrid;
class QPushButton;

// The active order blotter: one row per order of g_ActiveOrdersRS, newest on top, the blank
// row last. Its close box is grey; the Close button hides it and it keeps receiving updates.
// A double-click on an order number asks to cancel the order.
class frmViewOrders : public Form
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 20;
    static constexpr int LotsColumn = 4;
    static constexpr int StatusColumn = 7;
    // The reference rate is kept in the grid but not shown.
    static constexpr int ReferenceRateColumn = 13;
    static constexpr int LastModifiedDateColumn = 18;
    static constexpr int LastModifiedByColumn = 19;

    frmViewOrders();

    // Controls, owned by the window.
    QPushButton *btnClose;
    FlexGrid *gridViewOrders;

    void btnClose_Click();
    void gridViewOrders_DblClick();

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload() override;
};
