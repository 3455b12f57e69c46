#include <gtest/gtest.h>

#include <QApplication>

#include "platform/FontSubstitutes.h"
#include "platform/ProgramFolder.h"
#include "support/FakeWebBrowser.h"

int main(int argc, char **argv)
{
    // GUI tests run headless unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Expected dates are written as plain local times; hold the zone still so they compare
    // alike on every machine (a test that needs a zone of its own sets it).
    qputenv("TZ", "UTC");
    QApplication app(argc, argv);
    // The windows' widths are sized for Arial, as in the program.
    FontSubstitutes::install();
    // Settings, word files and pictures are found where the build keeps them.
    const QString data = qEnvironmentVariable("VELMORA_DATA_DIR");
    if (!data.isEmpty())
        ProgramFolder::setOverride(data);
    // No test starts a browser engine unless it installs the real one itself.
    FakeWebBrowser::install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
