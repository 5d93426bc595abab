#include "TestSupport.h"

#include <cstddef>
#include <cstdlib>
#include <new>

// Replacing the global allocation functions lets a test see every allocation
// that its thread makes: operator new, and the C allocator that JUCE's
// containers (arrays, MIDI and audio buffers, strings) use directly. The
// counter only counts; it never changes behaviour.

namespace
{
// Plain (constant-initialised) thread locals: reading them never allocates.
thread_local long allocationsOnThisThread = 0;
thread_local int countersOnThisThread = 0;

inline void note() noexcept
{
    if (countersOnThisThread > 0)
        ++allocationsOnThisThread;
}
} // namespace

// Sanitizers bring their own allocator, which must see every allocation: there
// only operator new is counted.
#if ! defined(TAMBRIX_SANITIZED)
extern "C"
{
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);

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

namespace
{
// Straight to the C library, so that one operator new counts once.
void* rawAllocate(std::size_t size) { return __libc_malloc(size); }
void* rawAllocateAligned(std::size_t alignment, std::size_t size) { return __libc_memalign(alignment, size); }
} // namespace
#else
namespace
{
void* rawAllocate(std::size_t size) { return std::malloc(size); }
void* rawAllocateAligned(std::size_t alignment, std::size_t size) { return std::aligned_alloc(alignment, size); }
} // namespace
#endif

namespace
{
void* allocate(std::size_t size)
{
    note();
    if (size == 0)
        size = 1;
    if (auto* p = rawAllocate(size))
        return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment)
{
    note();
    const auto a = static_cast<std::size_t>(alignment);
    size = (size + a - 1) / a * a;
    if (auto* p = rawAllocateAligned(a, size == 0 ? a : size))
        return p;
    throw std::bad_alloc();
}
} // namespace

#define TAMBRIX_EXPORT __attribute__((visibility("default")))

TAMBRIX_EXPORT void* operator new(std::size_t size) { return allocate(size); }
TAMBRIX_EXPORT void* operator new[](std::size_t size) { return allocate(size); }
TAMBRIX_EXPORT void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate(size); } catch (...) { return nullptr; }
}
TAMBRIX_EXPORT void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate(size); } catch (...) { return nullptr; }
}
TAMBRIX_EXPORT void* operator new(std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
TAMBRIX_EXPORT void* operator new[](std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
TAMBRIX_EXPORT void operator delete(void* p) noexcept { std::free(p); }
TAMBRIX_EXPORT void operator delete[](void* p) noexcept { std::free(p); }
TAMBRIX_EXPORT void operator delete(void* p, std::size_t) noexcept { std::free(p); }
TAMBRIX_EXPORT void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
TAMBRIX_EXPORT void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
TAMBRIX_EXPORT void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
TAMBRIX_EXPORT void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
TAMBRIX_EXPORT void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace TQ::Test
{
AllocationCounter::AllocationCounter() : startCount(allocationsOnThisThread) { ++countersOnThisThread; }
AllocationCounter::~AllocationCounter() { --countersOnThisThread; }
long AllocationCounter::count() const { return allocationsOnThisThread - startCount; }
} // namespace TQ::Test
