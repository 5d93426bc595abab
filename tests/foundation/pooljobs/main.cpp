// Owned pool jobs across JUCE's shutdown pass. The pass deletes objects in
// the reverse order they were made, so the job map (made by the first job)
// goes before the singletons made earlier, and those may still own jobs: the
// garbage collector frees the sampler's buffers there. An owner destroyed
// after the map must still find its job cancelled and finished. Each test
// runs a whole pass itself, so this executable has its own main.

#include "foundation/singletons/Singleton.h"
#include "foundation/threads/PoolJobMap.h"
#include "foundation/threads/Threads.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace TQ;
using namespace std::chrono_literals;

namespace
{
std::atomic<int> ownersRemoved{0};
juce::WaitableEvent passStarted{true};

// Calls removePoolJobs first in its destructor, as every owner does.
struct Owner
{
    ~Owner()
    {
        Threads::removePoolJobs(this);
        ++ownersRemoved;
    }
};

// Made before the map, so the pass deletes it (and its owners) after the map.
struct EarlyKeeper
{
    std::unique_ptr<Owner> running = std::make_unique<Owner>();
    std::unique_ptr<Owner> queued = std::make_unique<Owner>();

    static EarlyKeeper* get()
    {
        static Singleton::Holder<EarlyKeeper> holder;
        return holder.get();
    }
};

// Made last, so it is the first thing the pass deletes.
struct PassMarker : juce::DeletedAtShutdown
{
    ~PassMarker() override { passStarted.signal(); }
};
} // namespace

TEST(PoolJobsAtShutdown, OwnerDestroyedAfterTheMapFindsItsJobsCancelledAndFinished)
{
    ownersRemoved = 0;
    passStarted.reset();
    juce::ThreadPool runner(1), gated(1);
    auto* keeper = EarlyKeeper::get();

    // A job that is still running when the pass starts, and watches whether
    // its owner's removal returns while it runs.
    std::atomic<bool> started{false}, ranPastRemoval{false};
    Threads::PoolJobMap::add(
        keeper->running.get(),
        [&]
        {
            started = true;
            passStarted.wait(5000);
            const auto end = std::chrono::steady_clock::now() + 300ms;
            while (std::chrono::steady_clock::now() < end)
            {
                if (ownersRemoved > 0)
                {
                    ranPastRemoval = true;
                    return;
                }
                std::this_thread::sleep_for(1ms);
            }
        },
        runner);
    while (!started)
        std::this_thread::sleep_for(1ms);

    // A job still queued when the pass starts; its pool runs only afterwards.
    juce::WaitableEvent gate;
    gated.addJob([&] { gate.wait(5000); });
    std::atomic<bool> queuedRan{false};
    Threads::PoolJobMap::add(
        keeper->queued.get(), [&] { queuedRan = true; }, gated);

    ASSERT_NE(Threads::PoolJobMap::getInstanceWithoutCreating(), nullptr);
    new PassMarker();
    juce::DeletedAtShutdown::deleteAll();

    EXPECT_EQ(ownersRemoved, 2);
    EXPECT_EQ(Threads::PoolJobMap::getInstanceWithoutCreating(), nullptr);

    gate.signal();
    while (gated.getNumJobs() > 0 || runner.getNumJobs() > 0)
        std::this_thread::sleep_for(1ms);
    EXPECT_FALSE(ranPastRemoval) << "an owner's removal returned while its job ran";
    EXPECT_FALSE(queuedRan) << "a job ran after its owner was removed";
}

int main(int argc, char** argv)
{
    return TQ::Test::runTestsWithoutJuce(argc, argv);
}
