#pragma once

#include "platform/Form.h"

class PlainLabel;
class QLineEdit;
class QPushButton;

// The change-of-password dialog: the old password and the new one twice; OK checks them
// and sends their digests, Cancel closes it. It keeps nothing besides its controls.
class frmChangePassword : public Form
{
    Q_OBJECT

public:
    frmChangePassword();

    // Controls, owned by the window.
    PlainLabel *lblTitle;
    PlainLabel *lblOldPass;
    PlainLabel *lblNewPass;
    PlainLabel *lblConfirmPass;
    PlainLabel *lblWarn;
    QLineEdit *txtOldPass;
    QLineEdit *txtNewPass;
    QLineEdit *txtConfirmPass;
    QPushButton *btnOK;
    QPushButton *btnCancel;

    void btnOK_Click();
    void btnCancel_Click();

protected:
    void Form_Load() override;

private:
    QLineEdit *passwordBox(const char *name, const QRect &place);
};
