#pragma once

#include <functional>

#include <QByteArray>
#include <QHostAddress>
#include <QList>

#include "platform/SocketControl.h"

class QHostInfo;
class QSocketNotifier;

// The real TCP client socket: a non-blocking POSIX socket watched by socket notifiers.
// Not QTcpSocket, because the application must tell a reset or aborted link (error event)
// from an orderly close by the peer (lasting state 8, no event).
class Winsock : public SocketControl
{
    Q_OBJECT
public:
    explicit Winsock(QObject *parent = nullptr);
    ~Winsock() override;

    void Connect() override;
    void Close() override;
    int State() const override;
    void SendData(QByteArrayView bytes) override;
    int BytesReceived() const override;
    QByteArray GetData(int maxLength) override;

    // Looks a host name up in place of the system resolver; an empty list means not found.
    // Tests install one so that none needs a resolver; its answer still comes from the event
    // loop, as the resolver's does.
    using HostLookup = std::function<QList<QHostAddress>(const QString &host)>;
    static void setHostLookup(HostLookup lookup);
    static void resetHostLookup();

private:
    enum class EventKind { Connected, DataArrival, Error };
    struct PendingEvent
    {
        EventKind kind;
        int number = 0;
    };

    void onHostLookedUp(const QHostInfo &info);
    void connectToNextAddress();
    void onWritable();
    void onReadable();
    void onException();
    void finishConnecting();
    void scheduleFlush();
    void flushOutput();
    void fail(int number);
    void closeDescriptor();
    void post(EventKind kind, int number = 0);
    void scheduleDelivery();
    void deliverNext();

    int m_state = ClosedState;
    int m_fd = -1;
    // Parent-owned; replaced with every new descriptor.
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_writeNotifier = nullptr;
    QSocketNotifier *m_exceptionNotifier = nullptr;

    QList<QHostAddress> m_addresses;
    int m_lastConnectErrno = 0;
    int m_lookupId = -1;
    // Bumped by Connect() and Close(), so a late name-lookup answer of an earlier attempt is ignored.
    quint64 m_attempt = 0;

    QByteArray m_input;
    QByteArray m_output;
    bool m_flushScheduled = false;

    QList<PendingEvent> m_pending;
    bool m_deliveryScheduled = false;
};
