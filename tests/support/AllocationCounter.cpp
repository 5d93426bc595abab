#include "TestSupport.h"

#include <cstdlib>
#include <new>

// Replacing the global allocation functions lets a test see every allocation
// that its thread makes. The counter only counts; it never changes behaviour.

namespace
{
thread_local long allocationsOnThisThread = 0;
thread_local int countersOnThisThread = 0;

void* allocate(std::size_t size)
{
    if (countersOnThisThread > 0)
        ++allocationsOnThisThread;
    if (size == 0)
        size = 1;
    if (auto* p = std::malloc(size))
        return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment)
{
    if (countersOnThisThread > 0)
        ++allocationsOnThisThread;
    const auto a = static_cast<std::size_t>(alignment);
    size = (size + a - 1) / a * a;
    if (auto* p = std::aligned_alloc(a, size == 0 ? a : size))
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
