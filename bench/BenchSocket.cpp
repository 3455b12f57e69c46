/*
 * Serves fed bytes in arrival order through a read cursor over one buffer, announcing each feed at
 * once.
 */
#include "BenchSocket.h"

#include <algorithm>

BenchSocket::BenchSocket(QObject *parent)
    : SocketControl(parent)
{ }

QByteArray BenchSocket::GetData(int maxLength)
{
    const qsizetype count = std::clamp<qsizetype>(maxLength, 0, m_input.size() - m_read);
    QByteArray bytes = m_input.mid(m_read, count);
    m_read += count;
    // Emptying the buffer once all of it is read keeps it from growing across feeds.
    if (m_read == m_input.size()) {
        m_input.clear();
        m_read = 0;
    }
    return bytes;
}

void BenchSocket::feed(const QByteArray &bytes)
{
    m_input.append(bytes);
    emit DataArrival(BytesReceived());
}
