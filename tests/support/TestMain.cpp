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
    // Settings, word files and pictures are the shipped ones, also when a test program is run
    // by hand: the copies beside the program hold what the program saved.
    if (qEnvironmentVariableIsEmpty("VELMORA_DATA_DIR"))
        qputenv("VELMORA_DATA_DIR", VELMORA_SOURCE_DATA_DIR);
    ProgramFolder::setOverride(qEnvironmentVariable("VELMORA_DATA_DIR"));
    // No test starts a browser engine unless it installs the real one itself.
    FakeWebBrowser::install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
