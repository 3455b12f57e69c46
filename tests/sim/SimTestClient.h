#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpSocket>

#include <functional>

// A bare client for the dealing sim: writes units and reads the server's units back,
// turning the event loop while it waits (the server runs on the same thread).
class SimTestClient
{
public:
    struct Unit
    {
        int id;
        QByteArray body;
    };

    explicit SimTestClient(quint16 port);

    bool isConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    void send(int id, const QByteArray &body = QByteArray());
    void sendRaw(const QByteArray &bytes);
    // Every unit up to and including the first with `id`; empty when it does not come in time.
    QList<Unit> readUntil(int id, int timeoutMs = 3000);
    QByteArray readBytes(int count, int timeoutMs = 3000);
    QList<int> readIdsUntil(int id, int timeoutMs = 3000);

    static bool waitFor(const std::function<bool()> &done, int timeoutMs);

private:
    QTcpSocket m_socket;
    QByteArray m_buffer;
};
