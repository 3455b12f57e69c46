#pragma once

#include "platform/Form.h"

class PlainLabel;
class QPushButton;

// The shared message window in the top-left corner of the main window: a new message
// replaces the last one, and OK unloads the window.
class frmMsgbox : public Form
{
    Q_OBJECT

public:
    frmMsgbox();

    // Hides the window (loading it when needed), sets its text and shows it modeless; the
    // lines of the message are joined with CR LF by the caller. Server text stays plain text.
    // key: empty for the shared window; another key gives a window of its own.
    static void showMessage(const QString &message, const QString &key = QString());

    // Controls, owned by the window.
    PlainLabel *txtMsg;
    QPushButton *cmdOK;

    void cmdOK_Click();

protected:
    void Form_Load() override;

private:
};
