#include <QApplication>

#include "connection/LaunchRule.h"
#include "connection/frmMain.h"

int main(int argc, char *argv[])
{
    // Before QApplication, which would take its own options out of the command line.
    if (!LaunchRule::isMet(argc, argv))
        return 0;

    QApplication app(argc, argv);
    frmMain window;
    window.MDIForm_Load();
    window.show();
    return app.exec();
}
