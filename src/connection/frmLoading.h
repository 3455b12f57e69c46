#pragma once

#include "platform/Form.h"

class PlainLabel;
class Timer;

// Covers the main window while the start-up download runs, with a title and a marker of
// one to ten ">" that grows every half second.
class frmLoading : public Form
{
    Q_OBJECT

public:
    frmLoading();

    // Unloads the window when it is up. The disconnection calls it, so that a download that
    // will never end leaves no window over the logon dialog.
    static void dismiss();

    // Controls, owned by the window.
    PlainLabel *lblTitle;
    PlainLabel *lblDisplay;
    Timer *tmrLoading;

    void tmrLoading_Timer();

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
};
