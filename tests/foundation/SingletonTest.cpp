/*
 * Checks that a singleton holder creates its object on first use, once even when several threads
 * ask together, and that it copes with re-entry and with a throwing constructor. It also checks
 * that named app functions are stored and can be replaced.
 */
#include "foundation/singletons/Singleton.h"
#include "foundation/singletons/AppFunctions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace TQ;

namespace
{
std::atomic<int> slowMade{0};

struct Slow
{
    Slow()
    {
        ++slowMade;
        // Keeps construction going long enough for the other threads to ask for the object
        // meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    static Slow* getInstance()
    {
        static Singleton::Holder<Slow> holder;
        return holder.get();
    }
};

struct SelfReaching
{
    // The static holder is complete before get() builds the object, so this nested call re-enters
    // get() and not the initialisation of the static.
    SelfReaching() : self(getInstance()) {}
    static SelfReaching* getInstance()
    {
        static Singleton::Holder<SelfReaching> holder;
        return holder.get();
    }
    SelfReaching* self;
};

int throwsLeft = 0;
struct FailsOnce
{
    FailsOnce()
    {
        // With throwsLeft at 1 the first construction throws and leaves 0; the second finds 0 and
        // succeeds.
        if (throwsLeft-- > 0)
            throw std::runtime_error("not yet");
    }
};
} // namespace

TEST(Singleton, AccessorReturnsOneObjectAcrossThreads)
{
    std::vector<Slow*> seen(8);
    std::vector<std::thread> threads;
    for (auto& s : seen)
        threads.emplace_back([&s] { s = Slow::getInstance(); });
    for (auto& t : threads)
        t.join();

    EXPECT_EQ(slowMade, 1);
    for (auto* s : seen)
        EXPECT_EQ(s, seen.front());
    EXPECT_EQ(Slow::getInstance(), seen.front());
}

TEST(Singleton, ConstructorReachingItsOwnAccessorDoesNotDeadlock)
{
    // The inner call gets nothing instead of waiting for itself; the outer
    // one gets the object.
#if JUCE_DEBUG
    GTEST_SKIP() << "the re-entry asserts in debug builds";
#endif
    auto* made = SelfReaching::getInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->self, nullptr);
    EXPECT_EQ(SelfReaching::getInstance(), made);
}

TEST(Singleton, FailedCreationIsRetried)
{
    Singleton::Holder<FailsOnce> holder;
    throwsLeft = 1;
    EXPECT_THROW(holder.get(), std::runtime_error);
    // The failed attempt must leave the holder empty, or the next get() would not try again.
    EXPECT_EQ(holder.getWithoutCreating(), nullptr);
    EXPECT_NE(holder.get(), nullptr);
}

TEST(AppFunctions, UnknownNameGivesStoredNoOp)
{
    auto* m = AppFunctions::Manager::getInstance();
    auto& f = m->getFunction("Show Plugin Audio Settings");
    EXPECT_NO_THROW(f());

    int runs = 0;
    // Assigns through the returned reference, so later lookups of the same name find the new
    // function.
    f = CallbackFunc([&] { ++runs; });
    m->getFunction("Show Plugin Audio Settings")();
    m->getFunction("show plugin audio settings")(); // names are case-sensitive
    EXPECT_EQ(runs, 1);
    // The stored function refers to the local runs, and the manager outlives this test.
    f = CallbackFunc();
}
