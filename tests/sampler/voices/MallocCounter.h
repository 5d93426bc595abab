#pragma once

// Counts every heap allocation of the current thread, malloc and realloc
// included (the shared counter sees only operator new, and JUCE's containers
// allocate through malloc). Linked only into this test executable.

namespace TQ::Test
{
class MallocCounter
{
public:
    MallocCounter();
    ~MallocCounter();

    long count() const;

    MallocCounter(const MallocCounter&) = delete;
    MallocCounter& operator=(const MallocCounter&) = delete;

private:
    long startCount;
};
} // namespace TQ::Test
