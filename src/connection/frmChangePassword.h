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

    QLineEdit &txtOldPass() const { return *m_txtOldPass; }
    QLineEdit &txtNewPass() const { return *m_txtNewPass; }
    QLineEdit &txtConfirmPass() const { return *m_txtConfirmPass; }
    QPushButton &btnOK() const { return *m_btnOK; }
    QPushButton &btnCancel() const { return *m_btnCancel; }

    void btnOK_Click();
    void btnCancel_Click();

protected:
    void Form_Load() override;

private:
    PlainLabel *label(const char *name, const QRect &place, Qt::Alignment alignment);
    QLineEdit *passwordBox(const char *name, const QRect &place);
    QPushButton *button(const char *name, const QRect &place, void (frmChangePassword::*click)());

    PlainLabel *m_lblTitle;
    PlainLabel *m_lblOldPass;
    PlainLabel *m_lblNewPass;
    PlainLabel *m_lblConfirmPass;
    PlainLabel *m_lblWarn;
    QLineEdit *m_txtOldPass;
    QLineEdit *m_txtNewPass;
    QLineEdit *m_txtConfirmPass;
    QPushButton *m_btnOK;
    QPushButton *m_btnCancel;
};
