#pragma once

#include "platform/Form.h"

class DatePicker;
class FlexGrid;
class QFrame;
class QLabel;
class QPushButton;

// The order history: the orders of a date range, asked for with Search and listed when the
// server's reply ends, the last one received on top and the blank row last.
class frmViewInactiveOrders : public Form
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 19;
    static constexpr int ContractColumn = 1;
    static constexpr int ReferenceRateColumn = 12;

    frmViewInactiveOrders();

    // Controls, owned by the window.
    QPushButton *btnClose;
    QFrame *Frame1;
    QLabel *lblStartDate;
    DatePicker *DTStartDate;
    QLabel *lblEndDatae;
    DatePicker *DTEndDate;
    QPushButton *btnSearch;
    FlexGrid *gridViewInactiveOrders;

    // Sends the range as the pickers hold it; the server answers a reversed range itself.
    void btnSearch_Click();
    void btnClose_Click();

protected:
    void Form_Load() override;
    void Form_Resize() override;
};
