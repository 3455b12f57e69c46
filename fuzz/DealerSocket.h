#pragma once

#include <QByteArray>

#include "SimCodePage.h"
#include "SimDealer.h"
#include "SimLinkState.h"
#include "SimRequestDecoder.h"
#include "support/FakeWinsock.h"

// The scripted socket with the test server's dealing desk at its other end, in process: each
// request the client sends is decoded and answered by the desk as the server answers it, and
// the answer arrives from the event loop. Once answering is switched off, requests are
// dropped and only bytes fed by the caller arrive.
class DealerSocket : public FakeWinsock
{
    Q_OBJECT

public:
    DealerSocket(const QJsonObject &scenario, QObject *parent = nullptr);

    void Connect() override;
    void Close() override;
    void SendData(QByteArrayView bytes) override;

    void setAnswering(bool answering) { m_answering = answering; }
    // No answer of the desk is still on its way.
    bool isQuiet() const { return m_answersOnTheirWay == 0; }
    // Connected again without a word to the client, the desk's side of the link as it was.
    void reopen() { setState(ConnectedState); }

private:
    void answer(const QByteArray &units);
    void deliverLater(const QByteArray &bytes);

    SimDealer m_dealer;
    SimRequestDecoder m_decoder;
    SimLinkState m_link;
    QByteArray m_outgoing; // requests not yet whole
    bool m_answering = true;
    int m_answersOnTheirWay = 0;
    quint64 m_linkNumber = 0; // counts the closes, so that each link knows its own answers
};
