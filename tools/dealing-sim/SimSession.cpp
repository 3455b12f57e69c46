/*
 * Serves one accepted TCP connection. readIncoming buffers bytes, cuts out one proxy logon unit
 * first when one is expected, then cuts id/length-framed requests. It decodes each unit and emits
 * requestReceived tagged with the session number. send writes outgoing bytes at once, one byte per
 * event-loop pass, or merged into one write per pass, depending on the delivery mode. The state
 * only moves forward from Open through Closing to Closed. closeInOrder flushes and half-closes,
 * reset aborts with a zero linger, and finish emits finished at most once, whichever path ends the
 * link.
 */
#include "SimSession.h"

#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

#include <sys/socket.h>

SimSession::SimSession(QTcpSocket *socket, int number, Logon logon, const SimRequestDecoder &decoder, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_byteTimer(new QTimer(this))
    , m_number(number)
    , m_awaitingProxyLogon(logon == Logon::ThroughProxy)
    , m_decoder(decoder)
{
    // Reparenting gives the session ownership, so the socket is deleted with it.
    m_socket->setParent(this);
    // Small writes must leave as separate segments, or single-byte delivery would be merged.
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // A zero interval fires once per event-loop pass, which paces SingleBytes delivery at one byte
    // per pass.
    m_byteTimer->setInterval(0);
    connect(m_byteTimer, &QTimer::timeout, this, &SimSession::writeQueuedByte);
    connect(m_socket, &QTcpSocket::readyRead, this, &SimSession::readIncoming);
    connect(m_socket, &QTcpSocket::disconnected, this, &SimSession::finish);
    // RemoteHostClosedError is skipped because disconnected() follows it and calls finish.
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (error != QAbstractSocket::RemoteHostClosedError)
            finish(); // the orderly end arrives as disconnected()
    });
}

SimSession::~SimSession() = default;

void SimSession::readIncoming()
{
    m_incoming += m_socket->readAll();
    // While Closing or Closed, incoming bytes are drained so the buffer cannot grow.
    if (m_state != State::Open) {
        m_incoming.clear(); // a closing link reads and drops
        return;
    }
    // Cuts as many complete units as are buffered; a partial unit stays in m_incoming until more
    // bytes arrive.
    for (;;) {
        if (m_awaitingProxyLogon) {
            // Two length bytes, high byte first, then the logon text.
            if (m_incoming.size() < 2)
                return;
            // The top bit is masked off, so bytes 0x80 0x05 give a length of 5 and no unit exceeds
            // 32767 bytes.
            const int length = qFromBigEndian<quint16>(m_incoming.constData()) & 0x7fff;
            if (m_incoming.size() < 2 + length)
                return;
            const QByteArray text = m_incoming.mid(2, length);
            m_incoming.remove(0, 2 + length);
            // Only the first unit is a proxy logon; every later unit uses request framing.
            m_awaitingProxyLogon = false;
            SimRequest request = m_decoder.decodeProxyLogon(text);
            request.connection = m_number;
            emit requestReceived(request);
        } else {
            if (m_incoming.size() < 4)
                return;
            // Request header is a 16-bit id then a 16-bit body length, both little-endian: bytes
            // 03 00 10 00 mean id 3 with a 16-byte body.
            const int id = qFromLittleEndian<quint16>(m_incoming.constData());
            const int length = qFromLittleEndian<quint16>(m_incoming.constData() + 2);
            if (m_incoming.size() < 4 + length)
                return;
            const QByteArray body = m_incoming.mid(4, length);
            m_incoming.remove(0, 4 + length);
            SimRequest request = m_decoder.decode(id, body);
            request.connection = m_number;
            emit requestReceived(request);
        }
        // A slot run during the emit may have closed the link; then the rest of the buffer is left
        // undecoded.
        if (m_state != State::Open)
            return; // a handler broke the link
    }
}

void SimSession::send(const QByteArray &bytes)
{
    if (m_state != State::Open || bytes.isEmpty())
        return;
    switch (m_delivery) {
    case SimDelivery::Normal:
        writeNow(bytes);
        break;
    case SimDelivery::SingleBytes:
        // The timer is started only when idle, so several sends share one drain and keep their
        // order.
        m_byteQueue += bytes;
        if (!m_byteTimer->isActive())
            m_byteTimer->start();
        break;
    case SimDelivery::Burst:
        // Sends made in the same event-loop pass are merged, e.g. three 10-byte sends leave as one
        // 30-byte write; the flag keeps a single singleShot pending.
        m_burst += bytes;
        if (!m_burstScheduled) {
            m_burstScheduled = true;
            QTimer::singleShot(0, this, &SimSession::writeBurst);
        }
        break;
    }
}

void SimSession::setDelivery(SimDelivery delivery)
{
    // Writing what the old mode still holds before switching keeps bytes from being lost or
    // reordered across the change.
    flushQueues();
    m_delivery = delivery;
}

void SimSession::writeNow(const QByteArray &bytes)
{
    m_socket->write(bytes);
    // Pushes the bytes to the operating system now, rather than at the next event-loop pass.
    m_socket->flush();
}

void SimSession::writeQueuedByte()
{
    if (m_byteQueue.isEmpty() || m_state != State::Open) {
        m_byteTimer->stop();
        return;
    }
    writeNow(m_byteQueue.left(1));
    m_byteQueue.remove(0, 1);
    if (m_byteQueue.isEmpty())
        m_byteTimer->stop();
}

void SimSession::writeBurst()
{
    // Cleared first so that a send made during this write schedules a fresh burst.
    m_burstScheduled = false;
    if (m_state == State::Open && !m_burst.isEmpty())
        writeNow(m_burst);
    m_burst.clear();
}

void SimSession::flushQueues()
{
    m_byteTimer->stop();
    const QByteArray pending = m_byteQueue + m_burst;
    m_byteQueue.clear();
    m_burst.clear();
    if (!pending.isEmpty() && m_state == State::Open)
        writeNow(pending);
}

void SimSession::reset()
{
    // A second reset, or a reset after finish, does nothing.
    if (m_state == State::Closed)
        return;
    m_byteQueue.clear();
    m_burst.clear();
    // Linger on with a zero timeout makes the close send RST instead of FIN and drop any unsent
    // data.
    const linger hard {1, 0};
    ::setsockopt(static_cast<int>(m_socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    // Closed is set before abort, so any slot run from abort's signals already sees the link
    // closed and sends nothing.
    m_state = State::Closed;
    m_socket->abort();
    finish();
}

void SimSession::closeInOrder()
{
    if (m_state != State::Open)
        return;
    // This must run while still Open, because flushQueues writes only in that state.
    flushQueues();
    m_state = State::Closing;
    shutdownWhenWritten();
}

void SimSession::shutdownWhenWritten()
{
    if (m_state != State::Closing)
        return;
    // Waits for Qt's own write buffer to empty; UniqueConnection keeps repeated waits from
    // stacking duplicate connections.
    if (m_socket->bytesToWrite() > 0) {
        connect(m_socket, &QTcpSocket::bytesWritten, this, &SimSession::shutdownWhenWritten, Qt::UniqueConnection);
        return;
    }
    // Half-close: the peer reads the end of the stream, and its own bytes cause no reset.
    ::shutdown(static_cast<int>(m_socket->socketDescriptor()), SHUT_WR);
}

void SimSession::finish()
{
    // disconnected(), errorOccurred() and reset can each reach here, so the flag limits finished()
    // to one emission.
    if (m_finished)
        return;
    m_finished = true;
    m_state = State::Closed;
    m_byteTimer->stop();
    emit finished();
}
