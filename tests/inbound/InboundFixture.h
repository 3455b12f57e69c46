#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include <QByteArray>
#include <QStringList>

#include "connection/MessageId.h"
#include "connection/UnitReader.h"
#include "connection/frmMain.h"
#include "platform/Forms.h"
#include "support/FakeWinsock.h"
#include "support/FixedClock.h"
#include "support/MsgBoxRecorder.h"
#include "support/ServerFeed.h"

// A logged-on link over the scripted socket: units fed to it go through the real reader
// into the dispatcher, and what the client sends is read back by the test server's decoder.
class InboundFixture : public ::testing::Test
{
protected:
    InboundFixture();
    ~InboundFixture() override;

    // A test that the link broke under unseen fails: one that expects the reader to break it
    // takes the breaks.
    void TearDown() override;

    // One unit as the server writes it, fed to the socket: only the reader hands it on, so a
    // unit it refuses breaks the link (takeLinkBreaks) and reaches no handler.
    void receive(MessageId id, const QByteArray &body = QByteArray());
    void receive(int id, const QByteArray &body);
    // The names of the requests sent since the last call; a request whose bytes break its
    // layout is reported as a test failure.
    QStringList takeRequests();
    // The times the reader broke the link since the last call.
    int takeLinkBreaks() { return std::exchange(window.linkBreaks, 0); }
    // The dispatcher's box for a failed message of `id`, at the fixed clock's time.
    static QString dispatcherBox(int id);

    FixedClock clock;
    MsgBoxRecorder boxes;
    ScopedForms forms;
    // Before the scripted socket is registered, as the main window registers its own.
    std::unique_ptr<frmMain> mainWindow;
    FakeWinsock socket;
    CountingLinkWindow window;
    UnitReader reader;
    std::function<void()> savedWindowsOpener;
};
