/*
 * A loopback TCP client for the dealing-sim tests: it frames each outgoing body behind a 4-byte
 * header, a little-endian 16-bit id and then a 16-bit length, and cuts incoming bytes back into
 * such units. The constructor and every read wait through waitFor, which spins a local event loop
 * so that a server on the same thread can answer. Bytes received but not yet returned stay in
 * m_buffer, which readUntil and readBytes share, so either one continues where the other stopped.
 */
#include "SimTestClient.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QHostAddress>
#include <QTimer>
#include <QtEndian>

SimTestClient::SimTestClient(quint16 port)
{
    m_socket.connectToHost(QHostAddress::LocalHost, port);
    if (!waitFor([this] { return isConnected(); }, 3000))
        ADD_FAILURE() << "no connection to the dealing server on port " << port;
}

bool SimTestClient::waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QEventLoop loop;
    QTimer deadline;
    QTimer again; // look after every few event-loop passes
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&again, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    // Checking before the loop returns at once when the condition already holds, without starting
    // the timers.
    if (done())
        return true;
    deadline.start(timeoutMs);
    again.start(1);
    loop.exec();
    // Asked once more after the loop, so the result shows the final state whether the deadline or
    // the condition ended it.
    return done();
}

void SimTestClient::send(int id, const QByteArray &body)
{
    QByteArray header(4, '\0');
    qToLittleEndian<quint16>(static_cast<quint16>(id), header.data());
    qToLittleEndian<quint16>(static_cast<quint16>(body.size()), header.data() + 2);
    sendRaw(header + body);
}

void SimTestClient::sendRaw(const QByteArray &bytes)
{
    m_socket.write(bytes);
    m_socket.flush();
}

QList<SimTestClient::Unit> SimTestClient::readUntil(int id, int timeoutMs)
{
    QList<Unit> units;
    bool found = false;
    waitFor(
        [&] {
            m_buffer += m_socket.readAll();
            while (!found && m_buffer.size() >= 4) {
                const int unitId = qFromLittleEndian<quint16>(m_buffer.constData());
                const int length = qFromLittleEndian<quint16>(m_buffer.constData() + 2);
                // A partly received unit stays in the buffer for the next poll.
                if (m_buffer.size() < 4 + length)
                    break;
                units << Unit {unitId, m_buffer.mid(4, length)};
                m_buffer.remove(0, 4 + length);
                // Units after the wanted one stay buffered for the next read.
                found = unitId == id;
            }
            return found;
        },
        timeoutMs);
    // On timeout, any units already taken out of the buffer are dropped.
    return found ? units : QList<Unit>();
}

QList<int> SimTestClient::readIdsUntil(int id, int timeoutMs)
{
    QList<int> ids;
    for (const Unit &unit : readUntil(id, timeoutMs))
        ids << unit.id;
    return ids;
}

QByteArray SimTestClient::readBytes(int count, int timeoutMs)
{
    waitFor(
        [&] {
            m_buffer += m_socket.readAll();
            return m_buffer.size() >= count;
        },
        timeoutMs);
    // On timeout fewer than count bytes may come back.
    const QByteArray bytes = m_buffer.left(count);
    m_buffer.remove(0, bytes.size());
    return bytes;
}
