/*
 * Answers the client's requests in process: sent bytes gather in a buffer, each whole unit
 * (little-endian id, length, body) is decoded and answered by the dealer, and the replies arrive
 * from the event loop, dropped if the link closed meanwhile.
 */
#include "DealerSocket.h"

#include <QTimer>
#include <QtEndian>

// The comma operator loads the scenario first, so the decoder gets the dealer's code page;
// m_dealer is declared before m_decoder.
DealerSocket::DealerSocket(const QJsonObject &scenario, QObject *parent)
    : FakeWinsock(parent)
    , m_decoder((m_dealer.loadScenario(scenario), m_dealer.codePage()))
{ }

void DealerSocket::Connect()
{
    setState(ConnectedState);
    m_link = SimLinkState();
    QTimer::singleShot(0, this, [this] {
        if (State() == ConnectedState)
            emit Connected();
    });
}

void DealerSocket::Close()
{
    ++m_linkNumber;
    FakeWinsock::Close();
    m_outgoing.clear();
}

void DealerSocket::SendData(QByteArrayView bytes)
{
    if (!m_answering)
        return;
    m_outgoing.append(bytes);
    answer(m_outgoing);
}

void DealerSocket::answer(const QByteArray &units)
{
    qsizetype at = 0;
    QByteArray replies;
    while (units.size() - at >= 4) {
        const int id = qFromLittleEndian<quint16>(units.constData() + at);
        const int length = qFromLittleEndian<quint16>(units.constData() + at + 2);
        // A unit not yet whole stays buffered for the next SendData: length 10 with only 8 body
        // bytes stops the loop here.
        if (units.size() - at < 4 + length)
            break;
        const SimRequest request = m_decoder.decode(id, units.mid(at + 4, length));
        for (const QByteArray &reply : m_dealer.answer(request, m_link))
            replies += reply;
        at += 4 + length;
    }
    m_outgoing.remove(0, at);
    if (!replies.isEmpty())
        deliverLater(replies);
}

void DealerSocket::deliverLater(const QByteArray &bytes)
{
    ++m_answersOnTheirWay;
    // An answer of a link that has closed since never reaches the next one, as on a real link.
    QTimer::singleShot(0, this, [this, bytes, link = m_linkNumber] {
        --m_answersOnTheirWay;
        if (link == m_linkNumber && State() == ConnectedState && m_answering)
            feed(bytes);
    });
}
