#include "AllocationCounter.h"

#include <cerrno>
#include <cstddef>

// The program's own malloc, calloc, realloc and the aligned forms stand in front of the C
// library's: each counts, then hands over to it. free needs no stand-in, since every block
// still comes from the C library. One user-interface thread does the counted work; other
// threads' allocations only add to the count, never corrupt it beyond a lost increment.

extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *memory, std::size_t size);
void *__libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {

std::uint64_t allocations = 0;

void counted()
{
    __atomic_fetch_add(&allocations, 1, __ATOMIC_RELAXED);
}

} // namespace

std::uint64_t AllocationCounter::count()
{
    return __atomic_load_n(&allocations, __ATOMIC_RELAXED);
}

extern "C" {

void *malloc(std::size_t size)
{
    counted();
    return __libc_malloc(size);
}

void *calloc(std::size_t count, std::size_t size)
{
    counted();
    return __libc_calloc(count, size);
}

void *realloc(void *memory, std::size_t size)
{
    counted();
    return __libc_realloc(memory, size);
}

void *memalign(std::size_t alignment, std::size_t size)
{
    counted();
    return __libc_memalign(alignment, size);
}

void *aligned_alloc(std::size_t alignment, std::size_t size)
{
    counted();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void **memory, std::size_t alignment, std::size_t size)
{
    counted();
    void *block = __libc_memalign(alignment, size);
    if (!block)
        return ENOMEM;
    *memory = block;
    return 0;
}

} // extern "C"
