#pragma once

#include "SimDelivery.h"
#include "SimLinkState.h"
#include "SimRequestDecoder.h"

#include <QByteArray>
#include <QObject>

class QTcpSocket;
class QTimer;

// One client connection: cuts the request units out of the byte stream and writes the
// server's units in the chosen delivery, or breaks the link on command.
class SimSession : public QObject
{
    Q_OBJECT

public:
    enum class Logon { Direct, ThroughProxy };

    SimSession(QTcpSocket *socket, int number, Logon logon, const SimRequestDecoder &decoder, QObject *parent);
    ~SimSession() override;

    int number() const { return m_number; }
    SimLinkState &link() { return m_link; }
    bool isOpen() const { return m_state == State::Open; }

    void send(const QByteArray &bytes);
    void setDelivery(SimDelivery delivery);

    void reset(); // RST: linger {1, 0}, then close
    void closeInOrder(); // everything queued, then FIN; the peer's bytes are read and dropped

signals:
    void requestReceived(const SimRequest &request);
    void finished();

private:
    enum class State { Open, Closing, Closed };

    void readIncoming();
    void writeNow(const QByteArray &bytes);
    void writeQueuedByte();
    void writeBurst();
    void flushQueues();
    void shutdownWhenWritten();
    void finish();

    QTcpSocket *m_socket;
    QTimer *m_byteTimer;
    int m_number;
    bool m_awaitingProxyLogon;
    SimRequestDecoder m_decoder;
    SimLinkState m_link;
    State m_state = State::Open;
    SimDelivery m_delivery = SimDelivery::Normal;
    QByteArray m_incoming;
    QByteArray m_byteQueue;
    QByteArray m_burst;
    bool m_burstScheduled = false;
    bool m_finished = false;
};
