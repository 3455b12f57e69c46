#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

#include "platform/SocketControl.h"

// A scripted socket: the test (or benchmark, or fuzzing client) plays the network, the code
// under test uses it as the real socket. Sends and calls are recorded; SendData and Connect
// refuse in the same states as the real one.
class FakeWinsock : public SocketControl
{
    Q_OBJECT
public:
    explicit FakeWinsock(QObject *parent = nullptr);

    // Connect only records the call and moves to state 6; the test decides what happens next.
    void Connect() override;
    void Close() override;
    int State() const override;
    void SendData(QByteArrayView bytes) override;
    int BytesReceived() const override;
    QByteArray GetData(int maxLength) override;

    // The network's side, driven by the test.
    void setState(int state);
    void simulateConnected(); // state 7, Connected() at once
    void feed(QByteArrayView bytes); // appended, DataArrival() at once
    void feedQueued(const QByteArray &bytes); // appended now, DataArrival() from the event loop
    void simulateError(int number, const QString &description); // state 9, Error() at once
    void simulateError(int number); // with the real socket's description
    void simulatePeerClosed(); // state 8, no event
    void dropInput(); // what has arrived and is not yet read is gone

    // What the code under test did.
    const QList<QByteArray> &sends() const { return m_sends; }
    QByteArray sent() const; // every send joined in order
    void clearSent() { m_sends.clear(); }
    const QStringList &calls() const { return m_calls; } // "Connect host:port", "Close" in call order
    int connectCount() const;
    int closeCount() const;

private:
    int m_state = ClosedState;
    QByteArray m_input;
    qsizetype m_read = 0; // read so far from m_input: a large input is read in many small pieces
    QList<QByteArray> m_sends;
    QStringList m_calls;
    quint64 m_generation = 0; // bumped by Close(), so a queued event of an earlier link is dropped
};
