// The shipped first layout: after the download every window that opens on its own shows its
// working part (a blotter's or the board's grid, a rate-monitor window whole) inside the main
// window and under no other window, at the size the program starts with and on common screens.
#include "E2EHarness.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "connection/frmMain.h"
#include "platform/FlexGrid.h"
#include "platform/Form.h"

namespace {

class FirstLayoutE2ETest : public E2EHarness
{
protected:
    struct Shown
    {
        QString name;
        QRect frame; // the window, in the main window's client area
        QRect working; // the part the user reads and double-clicks
    };

    std::vector<Shown> shownWindows() const
    {
        std::vector<Shown> windows;
        QMdiArea &area = *mainWindow().mdiArea;
        for (QMdiSubWindow *frame : area.subWindowList()) {
            if (!frame->isVisible())
                continue;
            Shown window {frame->widget()->objectName() + QLatin1Char(' ') + frame->windowTitle(), frame->geometry(),
                frame->geometry()};
            const QList<FlexGrid *> grids = frame->widget()->findChildren<FlexGrid *>();
            if (!grids.isEmpty()) {
                window.working = QRect();
                for (const FlexGrid *grid : grids)
                    window.working |= QRect(grid->mapTo(area.viewport(), QPoint(0, 0)), grid->size());
            }
            windows.push_back(window);
        }
        return windows;
    }

    QStringList faultsAt(const QSize &size)
    {
        mainWindow().resize(size);
        QApplication::processEvents();
        const QRect room = mainWindow().mdiArea->viewport()->rect();
        const std::vector<Shown> windows = shownWindows();
        QStringList faults;
        for (const Shown &window : windows) {
            if (!room.contains(window.working))
                faults << QStringLiteral("%1: outside the main window").arg(window.name);
            for (const Shown &other : windows)
                if (&other != &window && other.frame.intersects(window.working))
                    faults << QStringLiteral("%1: under %2").arg(window.name, other.name);
        }
        return faults;
    }
};

TEST_F(FirstLayoutE2ETest, EveryWindowOfTheFirstStartCanBeSeenAndClicked)
{
    ASSERT_TRUE(startLive());
    const QSize started = mainWindow().size();
    QStringList kinds;
    for (const Shown &window : shownWindows())
        kinds << window.name.section(QLatin1Char(' '), 0, 0);
    kinds.removeDuplicates();
    kinds.sort();
    // The board, the three blotters and the rate-monitor windows of the first page.
    EXPECT_EQ(kinds,
        QStringList({QStringLiteral("frmPriceFeed"), QStringLiteral("frmRateMonNewVersion"),
            QStringLiteral("frmViewAllOpenPos"), QStringLiteral("frmViewOrders"), QStringLiteral("frmViewTraders")}));

    for (const QSize &size : {started, QSize(1280, 800), QSize(1600, 1000)}) {
        const QStringList faults = faultsAt(size);
        EXPECT_EQ(faults, QStringList()) << size.width() << " x " << size.height() << "\n"
                                         << faults.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
