#pragma once

#include "platform/Form.h"

class FlexGrid;
class QPushButton;

// The order-approval view: the requests of the approval store, highest approval number
// first, codes shown as words. Its grid stays empty until fillDataToOrderApprovalGrid runs.
class frmViewOrderApproval : public Form
{
    Q_OBJECT

public:
    frmViewOrderApproval();

    // Controls, owned by the window.
    QPushButton *btnClose;
    FlexGrid *grdOrderApproval;

    // One column per heading of the store, 1350 twips wide, every column left-aligned.
    void InitOrderApprovalGrid(FlexGrid &grid);
    // Shows the store's rows from row 1, with no blank last row. An empty store leaves the
    // headings and blanks the rows of an earlier fill.
    void fillDataToOrderApprovalGrid();
    void btnClose_Click();

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload() override;
};
