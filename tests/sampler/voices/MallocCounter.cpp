/*
 * Replaces the C allocation functions with ones that add to a per-thread tally and pass the
 * request on to glibc. The tally moves only while a MallocCounter lives on that thread, and
 * count() is its growth since construction.
 */
#include "MallocCounter.h"

#include <cstddef>

namespace
{
// Plain (constant-initialised) thread locals: reading them never allocates.
thread_local long mallocsOnThisThread = 0;
thread_local int countersOnThisThread = 0;
} // namespace

// Sanitizers bring their own allocator, which must see every allocation: the
// counter then counts nothing.
#if ! defined(TAMBRIX_SANITIZED)
extern "C"
{
// free() needs no replacement, as the blocks still come from glibc's own heap.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
}

namespace
{
inline void note() noexcept
{
    if (countersOnThisThread > 0)
        ++mallocsOnThisThread;
}
} // namespace

extern "C"
{
void* malloc(std::size_t size)
{
    note();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size)
{
    note();
    return __libc_calloc(count, size);
}

void* realloc(void* p, std::size_t size)
{
    note();
    return __libc_realloc(p, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size)
{
    note();
    // Failure is reported through the return value, and `out` is left untouched.
    void* p = __libc_memalign(alignment, size);
    if (p == nullptr)
        return 12; // ENOMEM
    *out = p;
    return 0;
}

void* aligned_alloc(std::size_t alignment, std::size_t size)
{
    note();
    return __libc_memalign(alignment, size);
}
}
#endif

namespace TQ::Test
{
// The tally is never reset, so nested counters don't disturb each other.
MallocCounter::MallocCounter() : startCount(mallocsOnThisThread)
{
    ++countersOnThisThread;
}

MallocCounter::~MallocCounter()
{
    --countersOnThisThread;
}

long MallocCounter::count() const
{
    return mallocsOnThisThread - startCount;
}
} // namespace TQ::Test
