/*
 * Connects a scripted socket to the client's UnitReader and a link window that counts breaks. send
 * feeds one encoded unit, and breaksTheLink runs a unit through a fresh feed.
 */
#include "support/ServerFeed.h"

#include <gtest/gtest.h>

#include "SimMessageBuilder.h"
#include "core/Global.h"

QByteArray unitBytes(int id, const QByteArray &body)
{
    return SimMessageBuilder::unit(id, body);
}

ServerFeed::ServerFeed()
    : m_window(m_socket)
    , m_reader(m_socket, m_window)
{
    // feed emits DataArrival synchronously, so send returns only after the reader has run on the
    // unit.
    QObject::connect(&m_socket, &SocketControl::DataArrival, [this] { m_reader.Winsock1_DataArrival(); });
    m_socket.simulateConnected();
}

void ServerFeed::send(int id, const QByteArray &body)
{
    // Each unit is fed whole, so the reader stands between units: as after the logon request.
    g_RecvState = UnitReader::UnitHeader;
    g_RecvNewUnit = true;
    m_socket.feed(unitBytes(id, body));
}

void throughReader(int id, const QByteArray &body)
{
    EXPECT_FALSE(breaksTheLink(id, body)) << "the reader refuses unit " << id << " of " << body.size() << " bytes";
}

bool breaksTheLink(int id, const QByteArray &body)
{
    ServerFeed feed;
    feed.send(id, body);
    return feed.linkBreaks() > 0;
}
