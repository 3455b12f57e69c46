#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>

// The TCP client socket as the application sees it. States 8 (the peer closed its side in
// order) and 9 (error) last until Close(), so the application can tell them apart later.
// Every event is delivered from the event loop, never inside one of these calls.
class SocketControl : public QObject
{
    Q_OBJECT
public:
    // The values State() returns. Named with a "State" suffix because the events
    // Connected() and Error() already take the plain names in this class.
    enum StateValue {
        ClosedState = 0,
        OpenState = 1,
        ListeningState = 2,
        ConnectionPendingState = 3,
        ResolvingHostState = 4,
        HostResolvedState = 5,
        ConnectingState = 6,
        ConnectedState = 7,
        ClosingState = 8,
        ErrorState = 9,
    };

    // The error numbers that Error() carries.
    enum ErrorNumber {
        NetworkUnreachable = 10051,
        ConnectionAborted = 10053,
        ConnectionReset = 10054,
        TimedOut = 10060,
        ConnectionRefused = 10061,
        HostUnreachable = 10065,
        HostNotFound = 11001,
    };

    explicit SocketControl(QObject *parent = nullptr);

    QString RemoteHost;
    int RemotePort = 0;
    void setRemoteHost(const QString &host) { RemoteHost = host; }
    void setRemotePort(int port) { RemotePort = port; }

    // To RemoteHost:RemotePort. State 6 at once (also while the name is looked up), then
    // 7 and Connected(), or 9 and Error(). Throws RuntimeError(InvalidState) unless closed.
    virtual void Connect() = 0;
    // Back to 0 from any state; drops unread and unsent bytes and any event not yet delivered.
    virtual void Close() = 0;
    virtual int State() const = 0;
    // Queued in call order. Throws RuntimeError(InvalidState) unless connected; nothing is written then.
    virtual void SendData(QByteArrayView bytes) = 0;
    virtual int BytesReceived() const = 0;
    // Removes and returns up to maxLength bytes of what has arrived.
    virtual QByteArray GetData(int maxLength) = 0;

    static QString errorDescription(int number);

signals:
    void Connected();
    void DataArrival(int bytesTotal);
    void Error(int number, const QString &description);
};
