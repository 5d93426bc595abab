// The blocking message-thread call when there is no message loop to run it, or
// the loop stops while the call waits. Each test makes and deletes the message
// manager itself, so this executable has its own main.

#include "foundation/threads/Threads.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace TQ;
using namespace std::chrono_literals;

TEST(BlockingCallWithoutLoop, RunsOnCallerWhenNoMessageManager)
{
    ASSERT_EQ(juce::MessageManager::getInstanceWithoutCreating(), nullptr);
    EXPECT_FALSE(Threads::isMessageThread());
    EXPECT_FALSE(Threads::callAsync([] {}));

    std::thread::id ranOn;
    bool ran = false;
    std::thread worker([&]
                       { ran = Threads::callOnMessageThreadAndBlock([&] { ranOn = std::this_thread::get_id(); }); });
    const auto workerId = worker.get_id();
    worker.join();
    EXPECT_TRUE(ran);
    EXPECT_EQ(ranOn, workerId);
}

TEST(BlockingCallWithoutLoop, ReturnsWhenLoopStopsBeforeDelivery)
{
    juce::MessageManager::getInstance(); // this thread is the message thread
    std::atomic<bool> fRan{false}, returned{false}, result{true};
    std::thread worker(
        [&]
        {
            result = Threads::callOnMessageThreadAndBlock([&] { fRan = true; });
            returned = true;
        });

    // The loop is never pumped; it is told to stop while the worker waits.
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(returned);
    juce::MessageManager::getInstance()->stopDispatchLoop();

    const auto end = std::chrono::steady_clock::now() + 2s;
    while (!returned && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(returned);
    worker.join();
    EXPECT_FALSE(result);
    EXPECT_FALSE(fRan);

    // Posting is refused once the loop stops, and nothing runs later.
    EXPECT_FALSE(Threads::callAsync([&] { fRan = true; }));
    juce::MessageManager::deleteInstance();
    EXPECT_FALSE(fRan);
}

TEST(BlockingCallWithoutLoop, ReturnsWhenManagerIsDeletedWhileWaiting)
{
#if defined(__SANITIZE_THREAD__)
    // JUCE's message manager pointer and queue are not made to be deleted
    // while another thread still uses them; the thread sanitizer rightly says
    // so. This case only shows that the wait ends.
    GTEST_SKIP() << "races inside JUCE by design of the case";
#endif
    juce::MessageManager::getInstance();
    std::atomic<bool> returned{false};
    std::thread worker(
        [&]
        {
            Threads::callOnMessageThreadAndBlock([] {});
            returned = true;
        });
    std::this_thread::sleep_for(20ms);
    juce::MessageManager::deleteInstance();

    const auto end = std::chrono::steady_clock::now() + 2s;
    while (!returned && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(returned);
    worker.join();
}

int main(int argc, char** argv)
{
    return TQ::Test::runTestsWithoutJuce(argc, argv);
}
