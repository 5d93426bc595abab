#include "foundation/events/AtomicListener.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

TEST(AtomicListener, CallsBackOnceAChangeIsPolled)
{
    TQ::Atomic<bool> flag{false};
    int calls = 0;
    TQ::AtomicListener<bool> listener(flag, [&] { ++calls; }, true);
    EXPECT_EQ(calls, 1);
    listener.poll();
    EXPECT_EQ(calls, 1);

    // Written on another thread, seen on the shared timer's next tick.
    std::thread([&] { flag = true; }).join();
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return calls == 2; }, 2000));
    EXPECT_TRUE(listener.getLastValue());

    // A change undone before the next poll is not seen.
    flag = false;
    flag = true;
    listener.poll();
    EXPECT_EQ(calls, 2);
}

TEST(AtomicListener, ItsCallbackMayDeleteIt)
{
    TQ::Atomic<int> mode{0};
    auto listener = std::make_unique<std::unique_ptr<TQ::AtomicListener<int>>>();
    int calls = 0;
    *listener = std::make_unique<TQ::AtomicListener<int>>(mode, [&] {
        ++calls;
        listener->reset();
    });
    mode = 2;
    (*listener)->poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(*listener, nullptr);
}
