#pragma once

#include <QByteArray>

#include "connection/UnitReader.h"
#include "support/CountingLinkWindow.h"
#include "support/FakeWinsock.h"

// Units as the server sends them, through the client's reader into the dispatcher, over a
// scripted socket of its own. A unit the reader refuses reaches no handler: the reader
// breaks the link instead, and the feed counts it.
class ServerFeed
{
public:
    ServerFeed();
    ServerFeed(const ServerFeed &) = delete;
    ServerFeed &operator=(const ServerFeed &) = delete;

    void send(int id, const QByteArray &body = QByteArray());
    int linkBreaks() const { return m_window.linkBreaks; }

private:
    FakeWinsock m_socket;
    CountingLinkWindow m_window;
    UnitReader m_reader;
};

// The unit bytes: id and body length as 16-bit little-endian, then the body.
QByteArray unitBytes(int id, const QByteArray &body);

// One unit through a reader of its own; a unit the reader refuses fails the test.
void throughReader(int id, const QByteArray &body = QByteArray());
// One unit through a reader of its own: true when the reader broke the link on it.
bool breaksTheLink(int id, const QByteArray &body);
