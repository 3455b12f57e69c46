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

    PlainLabel &lblTitle() const { return *m_lblTitle; }
    PlainLabel &lblDisplay() const { return *m_lblDisplay; }
    Timer &tmrLoading() const { return *m_tmrLoading; }

    void tmrLoading_Timer();

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    PlainLabel *m_lblTitle;
    PlainLabel *m_lblDisplay;
    Timer *m_tmrLoading;
};
