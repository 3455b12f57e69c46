#include "Winsock.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QHostInfo>
#include <QSocketNotifier>
#include <QTimer>

#include "platform/RuntimeError.h"

namespace {

// Empty: the system resolver.
Winsock::HostLookup &hostLookup()
{
    static Winsock::HostLookup lookup;
    return lookup;
}

#ifdef MSG_NOSIGNAL
constexpr int kSendFlags = MSG_NOSIGNAL;
#else
constexpr int kSendFlags = 0; // SO_NOSIGPIPE is set on the socket instead
#endif

int connectErrorNumber(int error)
{
    switch (error) {
    case ECONNREFUSED:
        return SocketControl::ConnectionRefused;
    case ETIMEDOUT:
        return SocketControl::TimedOut;
    case ENETUNREACH:
    case ENETDOWN:
    case EAFNOSUPPORT:
    case EADDRNOTAVAIL:
        return SocketControl::NetworkUnreachable;
    case ECONNRESET:
        return SocketControl::ConnectionReset;
    case ECONNABORTED:
        return SocketControl::ConnectionAborted;
    default:
        return SocketControl::HostUnreachable;
    }
}

// Once the link is up, every loss that is not a reset is reported as aborted: the application
// reconnects on exactly these two numbers, and a dead link must not be left without that.
int linkErrorNumber(int error)
{
    return (error == ECONNRESET || error == EPIPE) ? SocketControl::ConnectionReset : SocketControl::ConnectionAborted;
}

int pendingSocketError(int fd)
{
    int error = 0;
    socklen_t length = sizeof(error);
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        return errno;
    return error;
}

int openNonBlockingSocket(int family)
{
    const int fd = ::socket(family, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0 || ::fcntl(fd, F_SETFD, FD_CLOEXEC) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    const int on = 1;
    // Urgent data is not part of the protocol; keep it in the stream so it is never left pending.
    ::setsockopt(fd, SOL_SOCKET, SO_OOBINLINE, &on, sizeof(on));
#ifdef SO_NOSIGPIPE
    ::setsockopt(fd, SOL_SOCKET, SO_NOSIGPIPE, &on, sizeof(on));
#endif
    return fd;
}

// Starts a non-blocking connect; returns 0 when connected or under way, else the errno.
int startConnect(int fd, const QHostAddress &address, quint16 port)
{
    sockaddr_storage storage {};
    socklen_t length = 0;
    if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        auto *in6 = reinterpret_cast<sockaddr_in6 *>(&storage);
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(port);
        const Q_IPV6ADDR bytes = address.toIPv6Address();
        std::memcpy(&in6->sin6_addr, bytes.c, sizeof(bytes.c));
        in6->sin6_scope_id = address.scopeId().toUInt();
        length = sizeof(sockaddr_in6);
    } else {
        auto *in4 = reinterpret_cast<sockaddr_in *>(&storage);
        in4->sin_family = AF_INET;
        in4->sin_port = htons(port);
        in4->sin_addr.s_addr = htonl(address.toIPv4Address());
        length = sizeof(sockaddr_in);
    }
    while (::connect(fd, reinterpret_cast<const sockaddr *>(&storage), length) != 0) {
        if (errno == EINPROGRESS)
            return 0;
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

} // namespace

Winsock::Winsock(QObject *parent)
    : SocketControl(parent)
{ }

Winsock::~Winsock()
{
    Close();
}

void Winsock::Connect()
{
    if (m_state != ClosedState)
        throw RuntimeError(RuntimeError::Kind::InvalidState, QStringLiteral("Connect: the socket is not closed"));
    if (RemotePort < 1 || RemotePort > 65535)
        throw RuntimeError(
            RuntimeError::Kind::InvalidArgument, QStringLiteral("Connect: port %1 is out of range").arg(RemotePort));

    m_state = ConnectingState;
    m_lastConnectErrno = 0;
    const quint64 attempt = ++m_attempt;
    QHostAddress literal;
    if (literal.setAddress(RemoteHost)) {
        m_addresses = {literal};
        connectToNextAddress();
        return;
    }
    if (const Winsock::HostLookup &lookup = hostLookup()) {
        QTimer::singleShot(0, this, [this, attempt, host = RemoteHost, lookup] {
            if (attempt != m_attempt)
                return;
            QHostInfo info;
            info.setAddresses(lookup(host));
            if (info.addresses().isEmpty())
                info.setError(QHostInfo::HostNotFound);
            onHostLookedUp(info);
        });
        return;
    }
    m_lookupId = QHostInfo::lookupHost(RemoteHost, this, [this, attempt](const QHostInfo &info) {
        if (attempt == m_attempt)
            onHostLookedUp(info);
    });
}

void Winsock::setHostLookup(HostLookup lookup)
{
    hostLookup() = std::move(lookup);
}

void Winsock::resetHostLookup()
{
    hostLookup() = nullptr;
}

void Winsock::onHostLookedUp(const QHostInfo &info)
{
    m_lookupId = -1;
    if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
        fail(HostNotFound);
        return;
    }
    m_addresses = info.addresses();
    connectToNextAddress();
}

// Tries the looked-up addresses in turn; only the last failure is reported.
void Winsock::connectToNextAddress()
{
    while (!m_addresses.isEmpty()) {
        const QHostAddress address = m_addresses.takeFirst();
        const int family = address.protocol() == QAbstractSocket::IPv6Protocol ? AF_INET6 : AF_INET;
        m_fd = openNonBlockingSocket(family);
        if (m_fd < 0) {
            m_lastConnectErrno = errno;
            continue;
        }
        const int error = startConnect(m_fd, address, quint16(RemotePort));
        if (error != 0) {
            m_lastConnectErrno = error;
            closeDescriptor();
            continue;
        }
        m_readNotifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
        m_writeNotifier = new QSocketNotifier(m_fd, QSocketNotifier::Write, this);
        m_exceptionNotifier = new QSocketNotifier(m_fd, QSocketNotifier::Exception, this);
        m_readNotifier->setEnabled(false);
        m_exceptionNotifier->setEnabled(false);
        connect(m_readNotifier, &QSocketNotifier::activated, this, &Winsock::onReadable);
        connect(m_writeNotifier, &QSocketNotifier::activated, this, &Winsock::onWritable);
        connect(m_exceptionNotifier, &QSocketNotifier::activated, this, &Winsock::onException);
        // Even a connect that completes at once is taken up by the write notifier, from the event loop.
        return;
    }
    fail(connectErrorNumber(m_lastConnectErrno));
}

void Winsock::onWritable()
{
    if (m_state == ConnectingState)
        finishConnecting();
    else
        flushOutput();
}

void Winsock::finishConnecting()
{
    const int error = pendingSocketError(m_fd);
    if (error != 0) {
        m_lastConnectErrno = error;
        closeDescriptor();
        connectToNextAddress();
        return;
    }
    m_addresses.clear();
    m_state = ConnectedState;
    m_writeNotifier->setEnabled(false);
    m_readNotifier->setEnabled(true);
    m_exceptionNotifier->setEnabled(true);
    post(EventKind::Connected);
}

void Winsock::onReadable()
{
    if (m_fd < 0)
        return;
    const int before = int(m_input.size());
    bool peerClosed = false;
    int error = 0;
    char chunk[65536];
    for (;;) {
        const ssize_t count = ::recv(m_fd, chunk, sizeof(chunk), 0);
        if (count > 0) {
            m_input.append(chunk, count);
            continue;
        }
        if (count == 0) {
            peerClosed = true;
        } else if (errno == EINTR) {
            continue;
        } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
            error = errno;
        }
        break;
    }
    if (m_input.size() > before)
        post(EventKind::DataArrival);
    if (error != 0) {
        fail(linkErrorNumber(error));
    } else if (peerClosed) {
        // An orderly close: no event, and what has arrived stays readable until Close().
        m_state = ClosingState;
        m_readNotifier->setEnabled(false);
        m_exceptionNotifier->setEnabled(false);
    }
}

void Winsock::onException()
{
    if (m_fd < 0)
        return;
    const int error = pendingSocketError(m_fd);
    if (error != 0)
        fail(linkErrorNumber(error));
    else
        onReadable();
}

void Winsock::Close()
{
    if (m_lookupId != -1) {
        QHostInfo::abortHostLookup(m_lookupId);
        m_lookupId = -1;
    }
    ++m_attempt;
    // What the application handed over before closing still goes out, as far as it can without waiting.
    if (m_state == ConnectedState || m_state == ClosingState) {
        while (!m_output.isEmpty()) {
            const ssize_t count = ::send(m_fd, m_output.constData(), size_t(m_output.size()), kSendFlags);
            if (count <= 0 && errno != EINTR)
                break;
            if (count > 0)
                m_output.remove(0, count);
        }
    }
    closeDescriptor();
    m_addresses.clear();
    m_input.clear();
    m_output.clear();
    m_pending.clear();
    m_state = ClosedState;
}

int Winsock::State() const
{
    return m_state;
}

void Winsock::SendData(QByteArrayView bytes)
{
    if (m_state != ConnectedState)
        throw RuntimeError(RuntimeError::Kind::InvalidState, QStringLiteral("SendData: the socket is not connected"));
    m_output.append(bytes.data(), bytes.size());
    scheduleFlush();
}

// The sends of one request are written together from the event loop, not as one packet per field.
void Winsock::scheduleFlush()
{
    if (m_flushScheduled || m_writeNotifier->isEnabled())
        return;
    m_flushScheduled = true;
    const quint64 attempt = m_attempt;
    QMetaObject::invokeMethod(
        this,
        [this, attempt] {
            m_flushScheduled = false;
            if (attempt == m_attempt)
                flushOutput();
        },
        Qt::QueuedConnection);
}

void Winsock::flushOutput()
{
    if (m_fd < 0)
        return;
    while (!m_output.isEmpty()) {
        const ssize_t count = ::send(m_fd, m_output.constData(), size_t(m_output.size()), kSendFlags);
        if (count > 0) {
            m_output.remove(0, count);
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        const int error = count < 0 ? errno : EPIPE;
        if (m_state == ClosingState) {
            // The peer has already closed in order; that state stands, the rest cannot be delivered.
            m_output.clear();
            break;
        }
        fail(linkErrorNumber(error));
        return;
    }
    m_writeNotifier->setEnabled(!m_output.isEmpty());
}

int Winsock::BytesReceived() const
{
    return int(m_input.size());
}

QByteArray Winsock::GetData(int maxLength)
{
    const int count = qBound(0, maxLength, int(m_input.size()));
    QByteArray bytes = m_input.left(count);
    m_input.remove(0, count);
    return bytes;
}

void Winsock::fail(int number)
{
    if (m_state == ErrorState || m_state == ClosedState)
        return;
    closeDescriptor();
    m_addresses.clear();
    m_output.clear();
    m_state = ErrorState;
    post(EventKind::Error, number);
}

void Winsock::closeDescriptor()
{
    // The notifiers may be the very ones whose signal is running now, so they go later.
    for (QSocketNotifier **notifier : {&m_readNotifier, &m_writeNotifier, &m_exceptionNotifier}) {
        if (*notifier) {
            (*notifier)->setEnabled(false);
            (*notifier)->deleteLater();
            *notifier = nullptr;
        }
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

void Winsock::post(EventKind kind, int number)
{
    // One data-arrival event waiting is enough: it reports the total at delivery.
    if (kind == EventKind::DataArrival) {
        for (const PendingEvent &event : std::as_const(m_pending)) {
            if (event.kind == EventKind::DataArrival)
                return;
        }
    }
    m_pending.append({kind, number});
    scheduleDelivery();
}

// Events go out one at a time from the event loop, also from the nested loop of a modal box
// that a handler has open: a box never holds back a reset or the data behind it. Each handler
// guards itself against being re-entered.
void Winsock::scheduleDelivery()
{
    if (m_deliveryScheduled || m_pending.isEmpty())
        return;
    m_deliveryScheduled = true;
    QMetaObject::invokeMethod(this, &Winsock::deliverNext, Qt::QueuedConnection);
}

void Winsock::deliverNext()
{
    m_deliveryScheduled = false;
    while (!m_pending.isEmpty()) {
        const PendingEvent event = m_pending.takeFirst();
        if (event.kind == EventKind::DataArrival && m_input.isEmpty())
            continue; // everything was read already
        scheduleDelivery();
        switch (event.kind) {
        case EventKind::Connected:
            emit Connected();
            break;
        case EventKind::DataArrival:
            emit DataArrival(int(m_input.size()));
            break;
        case EventKind::Error:
            emit Error(event.number, errorDescription(event.number));
            break;
        }
        return;
    }
}
