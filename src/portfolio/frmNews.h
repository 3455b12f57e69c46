#pragma once

#include "platform/Form.h"

class QToolBar;
class Timer;
class WebBrowser;

// The news window: the broker's headlines page in an embedded browser, in the logon
// language. It navigates once, at load; a later News command only brings it to the front.
// The page stays on the news host, and unloading the window lets the browser engine go.
class frmNews : public Form
{
    Q_OBJECT

public:
    frmNews();

    // Controls, owned by the window.
    WebBrowser *brwWebBrowser;
    QToolBar *tbToolBar;
    Timer *timTimer;

    // Key: "Back", "Forward", "Stop" or "Refresh"; a failing step is passed over.
    void tbToolBar_ButtonClick(const QString &Key);
    void timTimer_Timer();
    void brwWebBrowser_DownloadComplete();

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void Form_Resize() override;

private:
    void buildToolbar();
    void navigateToNews();
};
