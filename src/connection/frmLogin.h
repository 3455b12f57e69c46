#pragma once

#include "platform/Form.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Timer;

// The logon dialog: a borderless child covering the main window. It takes the user name,
// the password and the language, fixes the connection values of the site from login.txt,
// starts the connection and the 30-second logon time-out, and hides. Loaded once, never unloaded.
class frmLogin : public Form
{
    Q_OBJECT

public:
    frmLogin();

    QLineEdit &txtUserName() const { return *m_txtUserName; }
    QLineEdit &txtPassword() const { return *m_txtPassword; }
    QPushButton &cmdOK() const { return *m_cmdOK; }
    QPushButton &cmdCancel() const { return *m_cmdCancel; }
    QRadioButton &optEng() const { return *m_optEng; }
    QRadioButton &optChi() const { return *m_optChi; }
    QRadioButton &optTB() const { return *m_optTB; }
    QRadioButton &opProduct() const { return *m_opProduct; }
    QRadioButton &opDemo() const { return *m_opDemo; }
    Timer &TmrLogin() const { return *m_TmrLogin; }

    void cmdCancel_Click();
    void cmdOK_Click();
    // KeyAscii: the character code of the key; 13 (Enter) runs the OK action.
    void Form_KeyPress(qint16 KeyAscii);
    void TmrLogin_Timer();

protected:
    void Form_Load() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControls();
    void buildPictures();
    QLabel *picture(const char *name, int left, int top, int width, int height, QWidget *parent = nullptr);
    void watchKeys(QWidget *control);
    bool handleKey(const QKeyEvent &key);
    void okAction();

    QLineEdit *m_txtUserName = nullptr;
    QLineEdit *m_txtPassword = nullptr;
    QPushButton *m_cmdOK = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    QFrame *m_fraLoginType = nullptr;
    QRadioButton *m_optEng = nullptr;
    QRadioButton *m_optChi = nullptr;
    QRadioButton *m_optTB = nullptr;
    QFrame *m_fraConnect = nullptr;
    QRadioButton *m_opProduct = nullptr;
    QRadioButton *m_opDemo = nullptr;
    QLabel *m_lbl_production = nullptr;
    QLabel *m_lbl_demo = nullptr;
    Timer *m_TmrLogin = nullptr;
};
