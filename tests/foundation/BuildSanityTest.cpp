/*
 * Checks the test support itself: the home folder lies in a temporary place, pumping runs posted
 * messages, and the allocation counter sees malloc as well as operator new.
 */
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

TEST(TestSupport, HomeIsPrivate)
{
    const auto home = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getFullPathName();
    EXPECT_TRUE(home.startsWith("/tmp/tambrix-test-")) << home;
}

TEST(TestSupport, PumpRunsPostedMessages)
{
    bool ran = false;
    juce::MessageManager::callAsync([&] { ran = true; });
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return ran; }, 2000));
}

TEST(TestSupport, AllocationCounterSeesTheCAllocatorToo)
{
#if defined(TAMBRIX_SANITIZED)
    GTEST_SKIP() << "the sanitizer's allocator is not counted";
#endif
    // JUCE's containers allocate through malloc and realloc, not operator new.
    TQ::Test::AllocationCounter counter;
    juce::HeapBlock<float> block(1000);
    juce::Array<int> array;
    array.add(1);
    // Volatile, so that the write below, and the block it needs, can't be optimised away.
    volatile float* sink = block.get();
    sink[0] = (float) array[0];
    // One allocation for the block and one for the array's storage.
    EXPECT_GE(counter.count(), 2);
    auto owned = std::make_unique<int>(3);
    EXPECT_GE(counter.count(), 3);
}
