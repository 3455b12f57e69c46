/*
 * Scripted socket for tests: the code under test calls Connect, SendData and GetData, which check
 * m_state and record what they did, while the test feeds bytes, raises errors and sets states.
 * Arrived bytes sit in m_input behind the read cursor m_read, and Close bumps m_generation so that
 * a DataArrival queued for an earlier link is dropped.
 */
#include "FakeWinsock.h"

#include "platform/RuntimeError.h"

FakeWinsock::FakeWinsock(QObject *parent)
    : SocketControl(parent)
{ }

void FakeWinsock::Connect()
{
    if (m_state != ClosedState)
        throw RuntimeError(RuntimeError::Kind::InvalidState, QStringLiteral("Connect: the socket is not closed"));
    // Each call is logged as "Connect host:port", and connectCount counts entries by that prefix.
    m_calls.append(QStringLiteral("Connect %1:%2").arg(RemoteHost).arg(RemotePort));
    m_state = ConnectingState;
}

void FakeWinsock::Close()
{
    m_calls.append(QStringLiteral("Close"));
    ++m_generation;
    dropInput();
    m_state = ClosedState;
}

int FakeWinsock::State() const
{
    return m_state;
}

void FakeWinsock::SendData(QByteArrayView bytes)
{
    if (m_state != ConnectedState)
        throw RuntimeError(RuntimeError::Kind::InvalidState, QStringLiteral("SendData: the socket is not connected"));
    m_sends.append(bytes.toByteArray());
}

int FakeWinsock::BytesReceived() const
{
    return int(m_input.size() - m_read);
}

QByteArray FakeWinsock::GetData(int maxLength)
{
    // Clamped to the unread count, and to 0 for a negative maxLength: with 6 bytes unread,
    // GetData(100) returns those 6.
    const qsizetype count = qBound(qsizetype(0), qsizetype(maxLength), m_input.size() - m_read);
    QByteArray bytes = m_input.mid(m_read, count);
    m_read += count;
    // Empties the buffer once all of it is read, so m_input does not keep growing over many feeds.
    if (m_read == m_input.size())
        dropInput();
    return bytes;
}

void FakeWinsock::setState(int state)
{
    m_state = state;
}

void FakeWinsock::simulateConnected()
{
    m_state = ConnectedState;
    emit Connected();
}

void FakeWinsock::feed(QByteArrayView bytes)
{
    m_input.append(bytes);
    emit DataArrival(BytesReceived());
}

void FakeWinsock::feedQueued(const QByteArray &bytes)
{
    m_input.append(bytes);
    const quint64 generation = m_generation;
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
            // Compares the captured generation, so an event queued before a Close, which has
            // already dropped the bytes, is not emitted.
            if (generation == m_generation)
                emit DataArrival(BytesReceived());
        },
        Qt::QueuedConnection);
}

void FakeWinsock::simulateError(int number, const QString &description)
{
    m_state = ErrorState;
    emit Error(number, description);
}

void FakeWinsock::simulateError(int number)
{
    simulateError(number, errorDescription(number));
}

void FakeWinsock::simulatePeerClosed()
{
    m_state = ClosingState;
}

void FakeWinsock::dropInput()
{
    m_input.clear();
    m_read = 0;
}

QByteArray FakeWinsock::sent() const
{
    QByteArray all;
    for (const QByteArray &bytes : m_sends)
        all.append(bytes);
    return all;
}

int FakeWinsock::connectCount() const
{
    int count = 0;
    for (const QString &call : m_calls)
        count += call.startsWith(QLatin1String("Connect")) ? 1 : 0;
    return count;
}

int FakeWinsock::closeCount() const
{
    return int(m_calls.count(QStringLiteral("Close")));
}
