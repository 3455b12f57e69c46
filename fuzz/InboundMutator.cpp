// libFuzzer's mutation of inbound inputs. Bytes mutated at random seldom keep the units'
// lengths, and a unit that cannot be right breaks the link, so nearly every input would end
// in a reconnection, a few dozen times the cost of an input on the live link, and few would
// reach a handler. So the mutated stream is mostly given lengths the reader takes, and fixed
// shares of inputs keep the mutated lengths or arrive during a reconnection.
#include <cstring>
#include <random>

#include "InboundFraming.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t *data, std::size_t size, std::size_t maxSize);

namespace {
// A reconnection costs as much as some thirty inputs on the live link.
constexpr unsigned kOneInRaw = 32; // the mutated lengths kept
constexpr unsigned kOneInDuring = 64; // arriving during a reconnection
} // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(
    std::uint8_t *data, std::size_t size, std::size_t maxSize, unsigned int seed)
{
    using namespace InboundFraming;
    if (maxSize <= kDuringHeader)
        return LLVMFuzzerMutate(data, size, maxSize);
    std::minstd_rand chance(seed);
    std::uint8_t turns = std::uint8_t(chance());
    if (isDuringReconnection(data, size)) {
        turns = data[2];
        size -= kDuringHeader;
        std::memmove(data, data + kDuringHeader, size);
    }
    size = LLVMFuzzerMutate(data, size, maxSize - kDuringHeader);
    if (chance() % kOneInRaw != 0)
        size = frame(data, size);
    if (chance() % kOneInDuring == 0) {
        std::memmove(data + kDuringHeader, data, size);
        data[0] = kDuringReconnection[0];
        data[1] = kDuringReconnection[1];
        data[2] = turns;
        size += kDuringHeader;
    }
    return size;
}
