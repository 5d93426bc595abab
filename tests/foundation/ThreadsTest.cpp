/*
 * Exercises the helpers that move work between the message thread, worker threads and a thread
 * pool. The test bodies run on the message thread, so a posted call is delivered only while a body
 * pumps messages. Tests whose worker needs an answer from the message thread therefore pump until
 * the worker sets a flag and join it afterwards; the last test joins first on purpose, so that no
 * answer comes. Pool jobs are keyed by the address of their owner, for which a local int is enough
 * here.
 */
#include "foundation/threads/Threads.h"
#include "foundation/threads/MessageThreadGuard.h"
#include "foundation/threads/PoolJobMap.h"
#include "foundation/threads/ScopedAsyncCall.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace TQ;
using namespace std::chrono_literals;

TEST(Threads, CallAsyncRunsInPostedOrderOnMessageThread)
{
    std::vector<int> order;
    std::atomic<bool> allOnMessageThread{true};
    for (int i = 0; i < 5; ++i)
        Threads::callAsync(
            [&, i]
            {
                allOnMessageThread = allOnMessageThread && Threads::isMessageThread();
                order.push_back(i);
            });
    // callAsync only posts, even when called on the message thread, so nothing has run before the
    // pump.
    EXPECT_TRUE(order.empty());
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return order.size() == 5; }));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(allOnMessageThread);
}

TEST(Threads, CallOnMessageThreadRunsAtOnceThere)
{
    bool ran = false;
    Threads::callOnMessageThread([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(Threads, BlockingCallOnMessageThreadRunsAtOnce)
{
    bool ran = false;
    EXPECT_TRUE(Threads::callOnMessageThreadAndBlock([&] { ran = true; }));
    EXPECT_TRUE(ran);
}

TEST(Threads, BlockingCallFromWorkerWaitsForMessageThread)
{
    std::atomic<bool> finished{false}, ranOnMessageThread{false}, returned{false};
    std::atomic<bool> finishedBeforeReturn{false};
    std::thread worker(
        [&]
        {
            Threads::callOnMessageThreadAndBlock(
                [&]
                {
                    ranOnMessageThread = Threads::isMessageThread();
                    // Leaves a gap in which a call that returned too early would find finished
                    // still false.
                    std::this_thread::sleep_for(20ms);
                    finished = true;
                });
            finishedBeforeReturn = finished.load();
            returned = true;
        });
    // Joining before this would block the message thread, which the worker is waiting for.
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return returned.load(); }));
    worker.join();
    EXPECT_TRUE(ranOnMessageThread);
    EXPECT_TRUE(finishedBeforeReturn);
}

TEST(Threads, BlockingCallRethrowsOnTheCaller)
{
    std::atomic<bool> caught{false}, done{false};
    std::thread worker(
        [&]
        {
            try
            {
                Threads::callOnMessageThreadAndBlock([] { throw std::runtime_error("boom"); });
            }
            catch (const std::runtime_error&)
            {
                caught = true;
            }
            done = true;
        });
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_TRUE(caught);
}

TEST(Threads, BlockingCallUnderTheMessageManagerLockRunsOnTheCaller)
{
    // Hosts lock the message manager around state calls; waiting for the
    // message thread then would wait for ever.
    std::atomic<bool> done{false}, ran{false};
    std::thread::id ranOn;
    std::thread worker(
        [&]
        {
            // The worker gets this lock only once the message thread gives way, which is why the
            // test body pumps instead of joining.
            const juce::MessageManagerLock lock;
            ran = Threads::callOnMessageThreadAndBlock([&] { ranOn = std::this_thread::get_id(); });
            done = true;
        });
    // Taken before the join, after which the thread object no longer has the worker's id.
    const auto workerId = worker.get_id();
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_TRUE(ran);
    EXPECT_EQ(ranOn, workerId);
}

TEST(Threads, PoolThenMessageThread)
{
    std::atomic<bool> workDone{false};
    bool doneAfterWork = false, doneOnMessageThread = false, called = false;
    Threads::runOnPoolThenOnMessageThread(
        [&]
        {
            std::this_thread::sleep_for(10ms);
            workDone = true;
        },
        [&]
        {
            // The second function reads the flag on the message thread, so a true value shows that
            // the pool work had ended before it was called.
            doneAfterWork = workDone.load();
            doneOnMessageThread = Threads::isMessageThread();
            called = true;
        });
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return called; }));
    EXPECT_TRUE(doneAfterWork);
    EXPECT_TRUE(doneOnMessageThread);
}

TEST(Threads, AsyncCallbackPostsEachTime)
{
    int count = 0;
    auto cb = Threads::getAsyncCallback([&] { ++count; });
    std::thread t(
        [&]
        {
            cb();
            cb();
        });
    t.join();
    // Both calls have been made but not delivered. A plain int is enough for count because it is
    // changed only on the message thread.
    EXPECT_EQ(count, 0);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return count == 2; }));
}

// A one-thread pool whose thread is held until release(), so that jobs added
// meanwhile are still queued.
struct HeldPool
{
    juce::ThreadPool pool{1};
    juce::WaitableEvent release_;
    std::atomic<bool> holding{false};

    HeldPool()
    {
        pool.addJob(std::function<void()>(
            [this]
            {
                holding = true;
                // The wait ends after five seconds even without a signal, so a forgotten release()
                // cannot hold the thread for ever.
                release_.wait(5000);
            }));
        // Returns only once the job occupies the single thread, so that jobs added afterwards have
        // to queue.
        while (!holding)
            std::this_thread::sleep_for(1ms);
    }
    void release() { release_.signal(); }
    // Lets the queue run empty. Call it before the object goes: members are destroyed in reverse
    // order, so release_ would be gone before the pool that still has a job waiting on it.
    void drain()
    {
        release();
        while (pool.getNumJobs() > 0)
            std::this_thread::sleep_for(1ms);
    }
};

TEST(PoolJobMap, ReplacedJobRunsNoOpAndNewOneRuns)
{
    HeldPool held;
    int owner = 0;
    std::atomic<int> first{0}, second{0};
    Threads::PoolJobMap::add(
        &owner, [&] { ++first; }, held.pool);
    // Same owner as the add above, whose job is still queued, so this one takes its place: first
    // stays 0 and second becomes 1.
    Threads::PoolJobMap::add(
        &owner, [&] { ++second; }, held.pool);
    held.drain();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // The entry outlasts its finished job and goes only when the owner is removed.
    EXPECT_TRUE(Threads::PoolJobMap::getInstance()->hasTask(&owner));
    Threads::removePoolJobs(&owner);
    EXPECT_FALSE(Threads::PoolJobMap::getInstance()->hasTask(&owner));
}

TEST(PoolJobMap, CancelledQueuedJobNeverRuns)
{
    HeldPool held;
    int owner = 0, other = 0;
    std::atomic<int> ran{0}, otherRan{0};
    Threads::PoolJobMap::add(
        &owner, [&] { ++ran; }, held.pool);
    Threads::PoolJobMap::add(
        &other, [&] { ++otherRan; }, held.pool);
    // Must come while the thread is still held; after drain() the job would already have run.
    Threads::removePoolJobs(&owner);
    held.drain();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(otherRan, 1); // another owner's job is untouched
}

// Removing the owner's job, and deleting the whole map (the shutdown pass
// does, before owners made earlier are freed), both return only after it ran.
TEST(PoolJobMap, RemoveAndDeletingTheMapWaitForRunningJob)
{
    for (const bool deleteMap : {false, true})
    {
        SCOPED_TRACE(deleteMap ? "map deleted" : "owner removed");
        int owner = 0;
        std::atomic<bool> started{false}, finished{false};
        Threads::PoolJobMap::add(
            &owner,
            [&]
            {
                started = true;
                std::this_thread::sleep_for(50ms);
                finished = true;
            },
            Threads::getPool());
        // Makes sure the job is running and not just queued, because a queued one would be dropped
        // instead of waited for.
        while (!started)
            std::this_thread::sleep_for(1ms);
        if (deleteMap)
            Threads::PoolJobMap::deleteInstance();
        else
            Threads::removePoolJobs(&owner);
        EXPECT_TRUE(finished);
        // On the pass that deleted the map there is none left to search, and on the other the
        // owner is already gone. Both have to be accepted.
        Threads::removePoolJobs(&owner);
    }
}

TEST(PoolJobMap, RemoveWithoutMapDoesNotMakeOne)
{
    // Earlier tests may have left a map behind.
    Threads::PoolJobMap::deleteInstance();
    int owner = 0;
    Threads::removePoolJobs(&owner);
    EXPECT_EQ(Threads::PoolJobMap::getInstanceWithoutCreating(), nullptr);

    // It is made again by the next add, and removing an unknown owner is harmless.
    std::atomic<bool> ran{false};
    Threads::PoolJobMap::add(
        &owner, [&] { ran = true; }, Threads::getPool());
    ASSERT_NE(Threads::PoolJobMap::getInstanceWithoutCreating(), nullptr);
    int stranger = 0;
    Threads::PoolJobMap::getInstance()->remove(&stranger);
    // The job still gets to run, so removing the stranger has not touched it. Without this wait
    // the removal below could drop it while queued.
    while (!ran)
        std::this_thread::sleep_for(1ms);
    Threads::removePoolJobs(&owner);
}

TEST(PoolJobMap, SharedPoolHasOneThreadPerCpu)
{
    EXPECT_EQ(&Threads::getPool(), &Threads::getPool());
    EXPECT_EQ(Threads::getPool().getNumThreads(), juce::SystemStats::getNumCpus());
}

TEST(ScopedAsyncCall, NewerCallReplacesUndelivered)
{
    Threads::ScopedAsyncCall call;
    int first = 0, second = 0;
    call.call([&] { ++first; });
    // Made before any message is pumped, so the first call is still undelivered and is replaced.
    call.call([&] { ++second; });
    TQ::Test::pumpFor(30);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(ScopedAsyncCall, DestroyedWithCallPendingNeverRunsIt)
{
    int ran = 0;
    {
        Threads::ScopedAsyncCall call;
        call.call([&] { ++ran; });
    }
    // Pumps past the point where the pending call would have been delivered.
    TQ::Test::pumpFor(30);
    EXPECT_EQ(ran, 0);
}

TEST(ScopedAsyncCall, FunctionMayScheduleTheNextCall)
{
    Threads::ScopedAsyncCall call;
    int runs = 0;
    std::function<void()> again = [&]
    {
        // Runs 1 and 2 schedule another call from inside the current one; run 3 does not.
        if (++runs < 3)
            call.call(again);
    };
    call.call(again);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return runs == 3; }, 2000));
    // Goes on pumping so that an unwanted fourth run would show up.
    TQ::Test::pumpFor(20);
    EXPECT_EQ(runs, 3);
}

namespace
{
// Built and torn down as a guarded plug-in is: what the message thread may
// do meanwhile is recorded by the posted call, what the object sees by it.
struct Guarded : Threads::MessageThreadGuard
{
    struct Member
    {
        std::atomic<bool>* lockedAtEnd;
        // Runs after the body of ~Guarded and before the base class is destroyed, so it shows
        // whether the lock taken in that body lasts while the members go.
        ~Member() { *lockedAtEnd = juce::MessageManager::getInstance()->currentThreadHasLockedMessageManager(); }
    };

    Guarded(std::atomic<int>& posted, std::atomic<bool>& lockedAtEnd, int waitLimitMs)
        : MessageThreadGuard(waitLimitMs), member{&lockedAtEnd}
    {
        heldWhileBuilding = holdsMessageThreadLock();
        // Captures only posted, not this, because the message may be delivered after the object is
        // gone.
        Threads::callAsync([&posted] { ++posted; });
        // Gives a message thread that is not held back time to run the posted call, which would
        // make postedRanWhileBuilding true.
        std::this_thread::sleep_for(30ms);
        postedRanWhileBuilding = posted.load() > 0;
        // The constructor ends the lock itself, so the message thread can go on while the object
        // is in use.
        release();
    }

    // Takes the lock again for the teardown; the base class destructor, which runs last, is left
    // to let it go.
    ~Guarded() { lock(); }

    bool heldWhileBuilding = false, postedRanWhileBuilding = false;
    Member member;
};
} // namespace

TEST(MessageThreadGuard, AnotherThreadBuildsAndTearsDownUnderTheMessageManagerLock)
{
    std::atomic<int> posted{0};
    std::atomic<bool> lockedAtEnd{false}, done{false};
    // The last two start with the opposite of the expected result, so the checks fail if the
    // worker does not set them.
    bool heldWhileBuilding = false, ranWhileBuilding = true, heldAfterBuilding = true;
    std::thread host(
        [&]
        {
            auto object = std::make_unique<Guarded>(posted, lockedAtEnd, Threads::defaultMessageThreadWaitMs);
            heldWhileBuilding = object->heldWhileBuilding;
            ranWhileBuilding = object->postedRanWhileBuilding;
            heldAfterBuilding = object->holdsMessageThreadLock();
            object.reset();
            done = true;
        });
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return done.load(); }, 10000));
    host.join();
    EXPECT_TRUE(heldWhileBuilding);
    EXPECT_FALSE(ranWhileBuilding); // the message thread waited for the constructor
    EXPECT_FALSE(heldAfterBuilding);
    EXPECT_TRUE(lockedAtEnd); // still held while the members go
    // The call posted during construction was only delayed, and it arrives once.
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return posted.load() == 1; }, 2000));
}

TEST(MessageThreadGuard, OnTheMessageThreadItTakesNothing)
{
    std::atomic<int> posted{0};
    std::atomic<bool> lockedAtEnd{false};
    {
        Guarded object(posted, lockedAtEnd, Threads::defaultMessageThreadWaitMs);
        EXPECT_FALSE(object.heldWhileBuilding);
    }
    EXPECT_TRUE(lockedAtEnd); // the message thread has it by being that thread
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return posted.load() == 1; }, 2000));
}

TEST(MessageThreadGuard, AMessageThreadThatDoesNotAnswerIsNotWaitedForLong)
{
    // The message thread is busy joining the builder and dispatches nothing.
    std::atomic<int> posted{0};
    // Starts as true so that the false expected below must come from the member's destructor.
    std::atomic<bool> lockedAtEnd{true};
    bool held = true;
    const auto start = std::chrono::steady_clock::now();
    std::thread host(
        [&]
        {
            // The limit of 50 applies to building and to teardown alike: both give up on the lock
            // and carry on without it.
            Guarded object(posted, lockedAtEnd, 50);
            held = object.heldWhileBuilding;
        });
    host.join();
    EXPECT_FALSE(held);
    EXPECT_FALSE(lockedAtEnd);
    // A wide bound for a loaded machine, yet enough to tell a limited wait from an endless one.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    TQ::Test::pumpFor(30); // the abandoned lock's message goes by harmlessly
    EXPECT_EQ(posted.load(), 1);
}
