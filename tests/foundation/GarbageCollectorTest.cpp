/*
 * Checks when, where and in what order the garbage collector lets go of the shared pointers it is
 * given, and how an owned vector deletes its elements. Probe objects report their own end, through
 * static flags in the threaded test and by appending their name to a string in the order tests.
 * The first test uses the shared collector and pumps messages until the object is freed; the
 * others make a local collector and call sweep() or let it go out of scope.
 */
#include "foundation/events/GarbageCollector.h"
#include "foundation/containers/OwnedVector.h"
#include "foundation/threads/Threads.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

using namespace TQ;
using namespace TQ::Events;

namespace
{
struct Probe
{
    explicit Probe(std::string n, std::string* l = nullptr) : name(std::move(n)), log(l) {}
    ~Probe()
    {
        // Stored before died, because the test waits for died and then reads this flag.
        diedOnMessageThread = Threads::isMessageThread();
        died = true;
        if (log)
            *log += name;
    }
    std::string name;
    std::string* log;
    static inline std::atomic<bool> died{false}, diedOnMessageThread{false};
};
} // namespace

TEST(GarbageCollector, HolderLetGoByAnotherThreadIsFreedOnMessageThread)
{
    Probe::died = false;
    auto shared = std::make_shared<Probe>("p");
    GarbageCollector::getInstance()->add(shared);

    // Moved rather than copied, so that after the reset the collector's reference is the only one
    // left.
    std::thread audio([p = std::move(shared)]() mutable { p.reset(); });
    audio.join();
    EXPECT_FALSE(Probe::died); // the collector still holds it

    ASSERT_TRUE(TQ::Test::pumpUntil([] { return Probe::died.load(); }, 3000));
    EXPECT_TRUE(Probe::diedOnMessageThread);
}

TEST(GarbageCollector, SweepKeepsReferencedObjectsInOrder)
{
    GarbageCollector gc;
    std::string log;
    auto a = std::make_shared<Probe>("a", &log);
    auto b = std::make_shared<Probe>("b", &log);
    auto c = std::make_shared<Probe>("c", &log);
    gc.add(a);
    gc.add(b);
    gc.add(c);
    gc.add(std::shared_ptr<Probe>()); // an empty holder goes at the next sweep

    b.reset();
    gc.sweep();
    EXPECT_EQ(log, "b");
    EXPECT_EQ(gc.getNumHeld(), 2u);

    gc.sweep();
    EXPECT_EQ(gc.getNumHeld(), 2u); // still referenced outside

    // Released in the order c, a, so the expected a before c can only come from the list.
    c.reset();
    a.reset();
    gc.sweep();
    EXPECT_EQ(log, "bac"); // survivors kept their order
}

TEST(GarbageCollector, DeletingReleasesAllInListOrder)
{
    std::string log;
    {
        GarbageCollector gc;
        gc.add(std::make_shared<Probe>("x", &log));
        gc.add(std::make_shared<Probe>("y", &log));
        gc.add(std::make_shared<Probe>("z", &log));
        EXPECT_EQ(log, "");
    }
    EXPECT_EQ(log, "xyz");
}

namespace
{
// Adds to the collector from its destructor, once directly and once from a
// thread it waits for; both would break a sweep that destroys under its lock.
struct AddsWhenDying
{
    AddsWhenDying(GarbageCollector* g, std::shared_ptr<int> m) : gc(g), made(std::move(m)) {}
    GarbageCollector* gc;
    std::shared_ptr<int> made;
    ~AddsWhenDying()
    {
        gc->add(std::make_shared<int>(1));
        std::thread other([this] { gc->add(made); });
        other.join();
    }
};
} // namespace

TEST(GarbageCollector, DestructorMayAddOrWaitForAddingThread)
{
    GarbageCollector gc;
    // Held through both sweeps: of the two pointers added by the dying object, the plain int(1)
    // goes at the second sweep and this one stays.
    auto keep = std::make_shared<int>(2);
    gc.add(std::make_shared<AddsWhenDying>(&gc, keep));
    gc.sweep();
    EXPECT_EQ(gc.getNumHeld(), 2u); // the two added while it died
    gc.sweep();
    EXPECT_EQ(gc.getNumHeld(), 1u); // only the one still referenced
}

TEST(OwnedVector, DeletesFirstToLast)
{
    std::string log;
    {
        OwnedVector<Probe> v;
        v.add(std::make_unique<Probe>("1", &log));
        v.add(std::make_unique<Probe>("2", &log));
        v.add(std::make_unique<Probe>("3", &log));
        // The vector stays usable after clear(): 4 and 5 are added later and deleted by its
        // destructor.
        v.clear();
        EXPECT_EQ(log, "123");
        EXPECT_TRUE(v.empty());
        v.add(std::make_unique<Probe>("4", &log));
        v.add(std::make_unique<Probe>("5", &log));
    }
    EXPECT_EQ(log, "12345");
}
