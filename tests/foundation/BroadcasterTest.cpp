/*
 * Records which callbacks run, and in what order, to pin down how Broadcaster and Listener behave
 * when listeners are added, removed or destroyed around a walk. A table of scenarios runs through
 * one fixture: a setup arranges named listeners, then two triggers in a row are compared with two
 * expected strings, so the second string shows what the first walk left behind. The tests after
 * the table cover what such a string can't show: which side dies first, a listener changing
 * broadcasters, a throwing callback, queued triggers, and walks that overlap with work on another
 * thread.
 */
#include "foundation/events/Broadcaster.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>

using namespace TQ;
using namespace TQ::Events;

namespace
{
// A broadcaster with named listeners that log their calls. A listener's extra
// action runs after it logged, so a scenario can make a callback add, destroy
// or trigger.
struct Scene
{
    // Declared before the listeners so that it outlives them when a Scene ends, as members are
    // destroyed in reverse order.
    std::unique_ptr<Broadcaster> broadcaster = std::make_unique<Broadcaster>();
    std::map<std::string, std::unique_ptr<Listener>> listeners;
    std::string log;

    // With callNow the callback runs inside the Listener's constructor, before the new listener is
    // stored in the map. Making a name that exists already builds the new listener first and then
    // destroys the old one.
    void make(const std::string& name, std::function<void()> extra = {}, bool callNow = false)
    {
        listeners[name] = std::make_unique<Listener>(
            *broadcaster,
            [this, name, extra]
            {
                // The name is logged before extra runs, so a call still shows in the log when
                // extra throws or destroys this very listener. Nothing captured is read once extra
                // has returned.
                log += name;
                if (extra)
                    extra();
            },
            callNow);
    }
    // Erasing a name that is not in the map does nothing, so a callback may ask for the same
    // removal on every trigger.
    void destroy(const std::string& name) { listeners.erase(name); }

    // A listener whose first call runs `before` and then triggers again, from
    // inside the walk.
    void makeNesting(const std::string& name, std::function<void()> before = {})
    {
        // std::function copies its lambda, so the flag lives behind a shared pointer: all copies
        // see the same one, and a lambda that isn't mutable can still change it.
        auto nested = std::make_shared<bool>(false);
        make(name,
             [this, nested, before]
             {
                 // The flag is set before the nested trigger, which calls this listener again;
                 // that inner call ends here instead of recursing without end. It is never
                 // cleared, so later triggers don't nest.
                 if (std::exchange(*nested, true))
                     return;
                 // Runs ahead of the nested trigger, so whatever it adds is in place when the
                 // inner walk starts.
                 if (before)
                     before();
                 broadcaster->trigger();
             });
    }

    // Returns the calls of one trigger only, with those of triggers nested in it. Clearing first
    // keeps the previous trigger's letters out.
    std::string triggerLog()
    {
        log.clear();
        broadcaster->trigger();
        return log;
    }
};

// One row of the table: a setup for a fresh Scene and the logs expected from the two triggers that
// follow it.
struct ScenarioCase
{
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores.
    const char* name;
    std::function<void(Scene&)> setup;
    std::string first, second;
};

class BroadcasterScenario : public ::testing::TestWithParam<ScenarioCase>
{
};
} // namespace

// Both triggers act on the same Scene, so changes made by callbacks in the first, such as an added
// or destroyed listener, carry over to the second.
TEST_P(BroadcasterScenario, CallsAsExpected)
{
    Scene s;
    GetParam().setup(s);
    s.log.clear();
    EXPECT_EQ(s.triggerLog(), GetParam().first);
    EXPECT_EQ(s.triggerLog(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Table, BroadcasterScenario,
                         ::testing::Values(ScenarioCase{"NoListeners", [](Scene&) {}, "", ""},
                                           ScenarioCase{"AddOrder",
                                                        [](Scene& s)
                                                        {
                                                            s.make("A");
                                                            s.make("B");
                                                            s.make("C");
                                                        },
                                                        "ABC", "ABC"},
                                           ScenarioCase{"DestroyedBeforeTrigger",
                                                        [](Scene& s)
                                                        {
                                                            s.make("A");
                                                            s.make("B");
                                                            s.make("C");
                                                            // B has been through a walk before it is destroyed,
                                                            // unlike A in the next case, which goes before any
                                                            // trigger has run.
                                                            s.broadcaster->trigger();
                                                            s.destroy("B");
                                                        },
                                                        "AC", "AC"},
                                           ScenarioCase{"DestroyedWhilePending",
                                                        [](Scene& s)
                                                        {
                                                            s.make("A");
                                                            s.make("B");
                                                            s.destroy("A");
                                                        },
                                                        "B", "B"},
                                           ScenarioCase{"AddedDuringTriggerWaitsForNext",
                                                        [](Scene& s)
                                                        {
                                                            s.make("A",
                                                                   [&s]
                                                                   {
                                                                       // The callback runs on the second trigger too.
                                                                       // Without this check it would replace D with a new
                                                                       // listener in the middle of that walk, and the new
                                                                       // one would again have to wait, giving AC instead of
                                                                       // ACD.
                                                                       if (!s.listeners.count("D"))
                                                                           s.make("D");
                                                                   });
                                                            s.make("C");
                                                        },
                                                        "AC", "ACD"},
                                           ScenarioCase{"DestroyedLaterInSameWalk",
                                                        [](Scene& s)
                                                        {
                                                            // C is destroyed while the walk is still at A, so
                                                            // the walk must notice that the entry ahead of it is
                                                            // gone. On the second trigger the destroy finds
                                                            // nothing to erase.
                                                            s.make("A", [&s] { s.destroy("C"); });
                                                            s.make("B");
                                                            s.make("C");
                                                        },
                                                        "AB", "AB"},
                                           ScenarioCase{"RemovedAndAddedAgainGoesLast",
                                                        [](Scene& s)
                                                        {
                                                            s.make("A");
                                                            s.make("B");
                                                            // Puts both listeners through a walk in the order A,
                                                            // B, so that the expected BA can only come from the
                                                            // detach and the new add.
                                                            s.broadcaster->trigger();
                                                            auto& a = *s.listeners["A"];
                                                            a.detach();
                                                            a.callback = [&s] { s.log += "A"; };
                                                            s.broadcaster->add(a);
                                                        },
                                                        "BA", "BA"},
                                           ScenarioCase{"AddedTwiceBeforeMergeListedOnce",
                                                        [](Scene& s)
                                                        {
                                                            s.make("A");
                                                            // The constructor has already registered A, so this
                                                            // is its second add with no trigger in between. A
                                                            // second entry would show as AA.
                                                            s.broadcaster->add(*s.listeners["A"]);
                                                        },
                                                        "A", "A"},
                                           ScenarioCase{"CallNowRunsAtConstruction",
                                                        [](Scene& s)
                                                        {
                                                            s.make("A", {}, true);
                                                            // Checked inside the setup because the log is
                                                            // cleared before the first trigger.
                                                            EXPECT_EQ(s.log, "A");
                                                        },
                                                        "A", "A"},
                                           ScenarioCase{"NestedTriggerCallsCurrentListeners",
                                                        [](Scene& s)
                                                        {
                                                            // D exists before the nested trigger starts, so that
                                                            // new walk includes it, while the outer walk began
                                                            // without it. The second trigger doesn't nest any
                                                            // more and gives plain ABCD.
                                                            s.makeNesting("A", [&s] { s.make("D"); });
                                                            s.make("B");
                                                            s.make("C");
                                                        },
                                                        // outer A, nested A B C D, outer goes on with B C (not D)
                                                        "AABCDBC", "ABCD"},
                                           ScenarioCase{"RemovalInNestedTriggerSeenByOuterWalk",
                                                        [](Scene& s)
                                                        {
                                                            s.makeNesting("A");
                                                            // B first runs in the nested walk and destroys C
                                                            // there. The log grows as A, then ABE from the inner
                                                            // walk, then BE as the outer one goes on and also
                                                            // passes over C.
                                                            s.make("B", [&s] { s.destroy("C"); });
                                                            s.make("C");
                                                            s.make("E");
                                                        },
                                                        "AABEBE", "ABE"},
                                           ScenarioCase{"RemoveAllDuringWalk",
                                                        [](Scene& s)
                                                        {
                                                            // Stops the walk at once, so B is not reached, and A
                                                            // is unlisted as well, which leaves the second log
                                                            // empty. The Listener objects themselves stay alive
                                                            // in the map.
                                                            s.make("A", [&s] { s.broadcaster->removeAll(); });
                                                            s.make("B");
                                                        },
                                                        "A", ""},
                                           ScenarioCase{"ListenerDestroysItselfAsLastAct",
                                                        [](Scene& s)
                                                        {
                                                            s.make("A");
                                                            // B's own listener goes away while its callback is
                                                            // running, and the walk must still find its way on
                                                            // to C.
                                                            s.make("B", [&s] { s.destroy("B"); });
                                                            s.make("C");
                                                        },
                                                        "ABC", "AC"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Broadcaster, EitherSideMayDieFirst)
{
    int calls = 0;
    auto b = std::make_unique<Broadcaster>();
    auto l = std::make_unique<Listener>(*b, [&] { ++calls; });
    b->trigger();
    b.reset();
    EXPECT_NO_THROW(l->callback()); // a no-op now
    l.reset();                      // and touches nothing of the dead broadcaster
    EXPECT_EQ(calls, 1);

    Broadcaster b2;
    {
        // The reverse order: this listener ends with the block while b2 lives on, so the trigger
        // below must not reach it and calls stays at 1.
        Listener gone(b2, [&] { ++calls; });
    }
    b2.trigger();
    EXPECT_EQ(calls, 1);
}

TEST(Broadcaster, AddingToAnotherBroadcasterLeavesTheFirst)
{
    Broadcaster first, second;
    int calls = 0;
    {
        Listener l(first, [&] { ++calls; });
        first.trigger();
        // Adding a listener that is listed elsewhere moves it: the next trigger of first leaves
        // calls at 1, and the trigger of second raises it to 2.
        second.add(l);
        first.trigger(); // no longer listed there
        EXPECT_EQ(calls, 1);
        second.trigger();
        EXPECT_EQ(calls, 2);
    }
    first.trigger(); // holds no address of the dead listener
    second.trigger();
    EXPECT_EQ(calls, 2);
}

TEST(Broadcaster, ThrowingCallbackLeavesListConsistent)
{
    Scene s;
    bool throwNow = true;
    s.make("A",
           [&]
           {
               // The name is already in the log when this throws, and the exception leaves trigger
               // before B is called, which is why the log then reads just A.
               if (throwNow)
                   throw std::runtime_error("A failed");
           });
    s.make("B");
    EXPECT_THROW(s.broadcaster->trigger(), std::runtime_error);
    EXPECT_EQ(s.log, "A");
    throwNow = false;
    // Added after the aborted walk and called by the very next trigger, so the exception did not
    // leave the broadcaster acting as if a walk were still running.
    s.make("C");
    EXPECT_EQ(s.triggerLog(), "ABC");
}

TEST(Broadcaster, ListenerDestroyedOnOtherThreadWaitsForRunningCallback)
{
    Broadcaster b;
    // The first flag says the callback has started and the second that it is about to return; the
    // third keeps what the second said at the moment the destruction was over.
    std::atomic<bool> inside{false}, leaving{false}, leftBeforeDestroyed{false};
    auto l = std::make_unique<Listener>(b,
                                        [&]
                                        {
                                            inside = true;
                                            // Gives the other thread time to start destroying the
                                            // listener while the callback is still running. A
                                            // destructor that didn't wait would return during this
                                            // sleep and record false.
                                            std::this_thread::sleep_for(std::chrono::milliseconds(50));
                                            leaving = true;
                                        });
    std::thread other(
        [&]
        {
            while (!inside)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // Has to block until the callback on the main thread has finished.
            l.reset();
            leftBeforeDestroyed = leaving.load();
        });
    b.trigger();
    other.join();
    EXPECT_TRUE(leftBeforeDestroyed);
}

TEST(Broadcaster, ListenerAddedFromOtherThreadDuringWalkWaitsForNextTrigger)
{
    Broadcaster b;
    std::string log;
    std::unique_ptr<Listener> late;
    std::thread adder;
    bool started = false;
    Listener a(b,
               [&]
               {
                   // The second trigger returns here without logging, so the final AD is the A of
                   // the first trigger followed by the D of the second.
                   if (std::exchange(started, true))
                       return;
                   adder = std::thread([&] { late = std::make_unique<Listener>(b, [&] { log += "D"; }); });
                   // Keeps the walk going while the other thread constructs its listener, so the
                   // add lands in the middle of it.
                   std::this_thread::sleep_for(std::chrono::milliseconds(20));
                   log += "A";
               });
    b.trigger();
    // Joined before the log is read and before the next trigger, so the late listener is sure to
    // be registered by then.
    adder.join();
    EXPECT_EQ(log, "A");
    b.trigger();
    EXPECT_EQ(log, "AD");
}

TEST(Broadcaster, TriggerAsyncRunsOncePerCall)
{
    Broadcaster b;
    int calls = 0;
    Listener l(b, [&] { ++calls; });
    b.triggerAsync();
    b.triggerAsync();
    // Nothing has run yet: the callbacks wait until messages are pumped.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return calls == 2; }));
    // Two requests must give two runs, not one merged run. Pumping a little longer would bring out
    // a third.
    TQ::Test::pumpFor(20);
    EXPECT_EQ(calls, 2);
}

// One thread walks `changes`, whose callback subscribes to `ticks`; another
// walks `ticks`, whose callback triggers `changes`. Each waits inside its walk
// until the other is inside its own, so a subscription that waited for the
// running walk would deadlock both.
TEST(Broadcaster, SubscribingDuringWalkDoesNotWaitForWalkOnAnotherThread)
{
    struct Shared
    {
        // Declared ahead of the listeners, so both broadcasters are destroyed after them.
        Broadcaster changes, ticks;
        std::atomic<bool> inChange{false}, inTick{false}, changeDone{false}, tickDone{false};
        std::unique_ptr<Listener> onChange, onTick, late;
        int lateCalls = 0;
    };
    // The threads keep it alive: if they deadlock they are left behind with it.
    auto s = std::make_shared<Shared>();
    // The listeners belong to Shared, so a shared pointer captured in their callbacks would form a
    // cycle and keep it alive for ever. They take this raw pointer instead.
    auto* p = s.get();
    auto waitFor = [](const std::atomic<bool>& flag)
    {
        while (!flag)
            std::this_thread::yield();
    };
    s->onChange = std::make_unique<Listener>(s->changes,
                                             [p, waitFor]
                                             {
                                                 // The tick's callback triggers changes as well, so
                                                 // this callback can be called again. A run that
                                                 // finds the late listener in place has nothing left
                                                 // to do.
                                                 if (p->late != nullptr)
                                                     return;
                                                 p->inChange = true;
                                                 waitFor(p->inTick);
                                                 p->late = std::make_unique<Listener>(p->ticks, [p] { ++p->lateCalls; });
                                             });
    s->onTick = std::make_unique<Listener>(s->ticks,
                                           [p, waitFor]
                                           {
                                               // Tells the other thread that the tick's walk is
                                               // running and, on any later tick, returns at once.
                                               // The trigger at the end of the test depends on
                                               // that.
                                               if (p->inTick.exchange(true))
                                                   return;
                                               waitFor(p->inChange);
                                               p->changes.trigger();
                                           });
    // The done flag is set only after the trigger has returned, so it stays false if the walk gets
    // stuck.
    std::thread changer([s] { s->changes.trigger(), s->changeDone = true; });
    std::thread ticker([s] { s->ticks.trigger(), s->tickDone = true; });

    // The flags are polled up to a deadline because a join on deadlocked threads would hang the
    // whole test run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!(s->changeDone && s->tickDone) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!(s->changeDone && s->tickDone))
    {
        // Destroying a std::thread that is still joinable ends the program, so stuck threads are
        // let go before the test fails.
        changer.detach();
        ticker.detach();
        FAIL() << "the two walks deadlocked";
    }
    changer.join();
    ticker.join();
    EXPECT_EQ(s->lateCalls, 0); // added during the tick's walk
    s->ticks.trigger();
    EXPECT_EQ(s->lateCalls, 1);
}
