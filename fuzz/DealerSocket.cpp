#include "DealerSocket.h"

#include <algorithm>

#include <QTimer>
#include <QtEndian>

DealerSocket::DealerSocket(const QJsonObject &scenario, QObject *parent)
    : SocketControl(parent)
    , m_decoder((m_dealer.loadScenario(scenario), m_dealer.codePage()))
{ }

void DealerSocket::Connect()
{
    m_state = ConnectedState;
    m_link = SimLinkState();
    QTimer::singleShot(0, this, [this] {
        if (m_state == ConnectedState)
            emit Connected();
    });
}

void DealerSocket::Close()
{
    m_state = ClosedState;
    m_outgoing.clear();
    dropInput();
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
    QTimer::singleShot(0, this, [this, bytes] {
        --m_answersOnTheirWay;
        if (m_state == ConnectedState && m_answering)
            feed(bytes);
    });
}

QByteArray DealerSocket::GetData(int maxLength)
{
    const qsizetype count = std::clamp<qsizetype>(maxLength, 0, m_input.size() - m_read);
    QByteArray bytes = m_input.mid(m_read, count);
    m_read += count;
    if (m_read == m_input.size())
        dropInput();
    return bytes;
}

void DealerSocket::feed(QByteArrayView bytes)
{
    m_input.append(bytes);
    emit DataArrival(BytesReceived());
}

void DealerSocket::dropInput()
{
    m_input.clear();
    m_read = 0;
}
