#pragma once

#include <cstddef>
#include <cstdint>

// The layout of an inbound input: the bytes of the stream, arriving on the live link, or,
// after the two marker bytes and a byte of event-loop turns, during the client's reconnection.
namespace InboundFraming {

constexpr std::uint8_t kDuringReconnection[] = {0xFE, 0xED};
constexpr std::size_t kDuringHeader = 3; // the marker and the turns

bool isDuringReconnection(const std::uint8_t *data, std::size_t size);

// Gives each unit of the stream a length that the reader takes, its id's layout size, so that
// the units reach their handlers; a header cut short at the end is dropped. In place; returns
// the new size.
std::size_t frame(std::uint8_t *stream, std::size_t size);

} // namespace InboundFraming
