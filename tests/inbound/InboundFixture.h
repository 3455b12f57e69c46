#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QByteArray>
#include <QStringList>

#include "connection/LinkWindow.h"
#include "connection/MessageId.h"
#include "connection/UnitReader.h"
#include "connection/frmMain.h"
#include "platform/Forms.h"
#include "support/FakeWinsock.h"
#include "support/FixedClock.h"
#include "support/MsgBoxRecorder.h"

// A logged-on link over the scripted socket: units fed to it go through the real reader
// into the dispatcher, and what the client sends is read back by the test server's decoder.
class InboundFixture : public ::testing::Test
{
protected:
    InboundFixture();
    ~InboundFixture() override;

    // One unit as the server writes it, fed to the socket.
    void receive(MessageId id, const QByteArray &body = QByteArray());
    void receive(int id, const QByteArray &body);
    // The names of the requests sent since the last call; a request whose bytes break its
    // layout is reported as a test failure.
    QStringList takeRequests();
    // The dispatcher's box for a failed message of `id`, at the fixed clock's time.
    static QString dispatcherBox(int id);

    class QuietLinkWindow : public LinkWindow
    {
    public:
        void showLinkPicture(int) override { }
        void switchOnHeartBeat() override { }
        QString logonUserText() const override { return QString(); }
        QString logonPasswordText() const override { return QString(); }
        void breakLink() override { ++linkBreaks; }

        int linkBreaks = 0;
    };

    FixedClock clock;
    MsgBoxRecorder boxes;
    ScopedForms forms;
    // Before the scripted socket is registered, as the main window registers its own.
    std::unique_ptr<frmMain> mainWindow;
    FakeWinsock socket;
    QuietLinkWindow window;
    UnitReader reader;
    std::function<void()> savedWindowsOpener;
};

// The unit bytes: id and body length as 16-bit little-endian, then the body.
QByteArray unitBytes(int id, const QByteArray &body);
