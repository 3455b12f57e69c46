#include <QApplication>

#include "connection/LaunchRule.h"
#include "connection/frmMain.h"
#include "platform/FontSubstitutes.h"
#include "platform/WebBrowser.h"

int main(int argc, char *argv[])
{
    // Before QApplication, which would take its own options out of the command line.
    if (!LaunchRule::isMet(argc, argv))
        return 0;

    WebBrowser::prepareApplication();
    QApplication app(argc, argv);
    FontSubstitutes::install();
    frmMain window;
    window.MDIForm_Load();
    window.show();
    return app.exec();
}
