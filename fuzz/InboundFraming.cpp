#include "InboundFraming.h"

#include <QtEndian>

#include "inbound/MessageTable.h"

namespace InboundFraming {

namespace {

// The length itself where the reader takes it; else the layout size, or 0 for an id that no
// handler takes.
quint16 lengthTaken(quint16 id, quint16 length)
{
    const MessageTable &table = MessageTable::instance();
    if (table.canBe(id, length))
        return length;
    const InboundRoute *route = table.routeOf(id);
    return route ? quint16(route->bodySize) : 0;
}

} // namespace

bool isDuringReconnection(const std::uint8_t *data, std::size_t size)
{
    return size >= kDuringHeader && data[0] == kDuringReconnection[0] && data[1] == kDuringReconnection[1];
}

std::size_t frame(std::uint8_t *stream, std::size_t size)
{
    std::size_t at = 0;
    while (at + 4 <= size) {
        const quint16 id = qFromLittleEndian<quint16>(stream + at);
        const quint16 length = lengthTaken(id, qFromLittleEndian<quint16>(stream + at + 2));
        qToLittleEndian<quint16>(length, stream + at + 2);
        at += 4 + length;
    }
    return at < size ? at : size; // the last body may stay short: the rest of the stream ends it
}

} // namespace InboundFraming
