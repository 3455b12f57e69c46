#pragma once

#include <cstdint>

// Counts the program's heap allocations (malloc and its kin, which operator new and Qt's
// containers both come down to), so that a benchmark can tell how many a stretch of work made.
class AllocationCounter
{
public:
    static std::uint64_t count();
};
