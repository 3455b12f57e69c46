#include "support/ServerFeed.h"

#include <gtest/gtest.h>

#include "core/Global.h"

QByteArray unitBytes(int id, const QByteArray &body)
{
    QByteArray bytes;
    bytes.append(char(id & 0xFF)).append(char((id >> 8) & 0xFF));
    bytes.append(char(body.size() & 0xFF)).append(char((body.size() >> 8) & 0xFF));
    return bytes + body;
}

ServerFeed::ServerFeed()
    : m_reader(m_socket, m_window)
{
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
