#pragma once

#include "platform/Form.h"

class PlainLabel;
class QPushButton;

// The position-change reminder, below the shared message window. OK hides it; it stays
// loaded with its text until the next reminder replaces it.
class frmWarning : public Form
{
    Q_OBJECT

public:
    frmWarning();

    // Controls, owned by the window.
    PlainLabel *lblWaring;
    QPushButton *btnOK;

    void btnOK_Click();

protected:
    void Form_Load() override;

private:
};
