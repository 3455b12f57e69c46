#pragma once

#include "platform/Form.h"

class DatePicker;
class FlexGrid;
class PlainLabel;
class QFrame;
class QLabel;
class QPushButton;

// The trade history: the trades of a date range, asked for with Search and listed when the
// server's reply ends, the last one received on top and the blank row last.
class frmViewInactiveTraders : public Form
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 12;

    frmViewInactiveTraders();

    // Controls, owned by the window.
    QPushButton *btnClose;
    QFrame *btnFrame;
    QLabel *lblStartDate;
    DatePicker *DTStartDate;
    QLabel *lblEndDate;
    DatePicker *DTEndDate;
    QPushButton *btnSearch;
    PlainLabel *lblMessage;
    FlexGrid *gridViewInactiveTraders;

    // Sends the range when the start is not later than the end; otherwise says so in
    // lblMessage and sends nothing.
    void btnSearch_Click();
    void btnClose_Click();

protected:
    void Form_Load() override;
    void Form_Resize() override;
};
