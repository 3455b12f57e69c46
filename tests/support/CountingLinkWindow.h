#pragma once

#include <QString>

#include "connection/LinkWindow.h"
#include "support/FakeWinsock.h"

// The link window of a reader under test: no pictures or heartbeat, empty logon texts; a
// broken link is counted, and what the socket still held is gone, as when the main window
// closes the broken link, so the test goes on as on the next link.
class CountingLinkWindow : public LinkWindow
{
public:
    explicit CountingLinkWindow(FakeWinsock &socket)
        : m_socket(socket)
    { }
    void showLinkPicture(int) override { }
    void switchOnHeartBeat() override { }
    QString logonUserText() const override { return QString(); }
    QString logonPasswordText() const override { return QString(); }
    void breakLink() override
    {
        ++linkBreaks;
        m_socket.dropInput();
    }

    int linkBreaks = 0;

private:
    FakeWinsock &m_socket;
};
