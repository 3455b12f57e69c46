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

    // Controls, owned by the window.
    QLineEdit *txtUserName = nullptr;
    QLineEdit *txtPassword = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QFrame *fraLoginType = nullptr;
    QRadioButton *optEng = nullptr;
    QRadioButton *optChi = nullptr;
    QRadioButton *optTB = nullptr;
    QFrame *fraConnect = nullptr;
    QRadioButton *opProduct = nullptr;
    QRadioButton *opDemo = nullptr;
    QLabel *lbl_production = nullptr;
    QLabel *lbl_demo = nullptr;
    Timer *TmrLogin = nullptr;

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
};
