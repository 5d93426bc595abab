/*
 * Exercises the timers, the call limiter and the polled value listeners by counting callbacks in
 * captured locals, while pumpFor and pumpUntil let time pass so that ticks can arrive.
 * Expectations that something happens wait up to a second for a condition; expectations that
 * nothing more happens wait a fixed time and then read the counter again. Most ValueListener tests
 * call poll() themselves, so their result does not hang on when a tick falls.
 */
#include "foundation/events/Timers.h"
#include "foundation/events/SharedTimer.h"
#include "foundation/events/ValueListener.h"
#include "foundation/types/Dimensions.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <memory>
#include <thread>

using namespace TQ;
using namespace TQ::Events;

TEST(TimerCallback, CallNowRunsOnceBeforeStart)
{
    int runs = 0;
    TimerCallback t([&] { ++runs; }, true);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(t.isTimerRunning());
    TQ::Test::pumpFor(30);
    EXPECT_EQ(runs, 1);
    t.startTimer(5);
    // One run came from the constructor, so 3 needs at least two real ticks.
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return runs >= 3; }, 1000));
}

TEST(SharedTimer, TicksListenersAndDetachesThemWhenDeleted)
{
    int ticks = 0;
    Listener onShared(*SharedTimer::getInstance(), [&] { ++ticks; });
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return ticks >= 2; }, 1000));

    int localTicks = 0;
    auto local = std::make_unique<SharedTimer>();
    Listener onLocal(*local, [&] { ++localTicks; });
    // The timer dies while onLocal is still registered, and onLocal is destroyed after it at the
    // end of the scope, so a listener has to outlive its timer without touching it.
    local.reset();
    TQ::Test::pumpFor(30);
    EXPECT_EQ(localTicks, 0);
}

TEST(UpdateTimer, ManyRequestsBetweenTicksRunOnce)
{
    int runs = 0;
    UpdateTimer timer([&] { ++runs; }, 20);
    // The second argument is a rate: 20 gives 1000 / 20 = 50 ms, so 120 ms spans two periods
    // without a request.
    TQ::Test::pumpFor(120);
    EXPECT_EQ(runs, 0);

    std::thread other(
        [&]
        {
            for (int i = 0; i < 5; ++i)
                timer.requestUpdate();
        });
    // Joining before the first pump puts all five requests in place before the test looks for a
    // run.
    other.join();
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return runs == 1; }, 1000));
    TQ::Test::pumpFor(120);
    EXPECT_EQ(runs, 1);
}

TEST(UpdateTimer, RequestDuringCallbackRunsOnceMore)
{
    int runs = 0;
    std::unique_ptr<UpdateTimer> timer;
    timer = std::make_unique<UpdateTimer>(
        [&]
        {
            // Only the first run asks again. A timer that cleared its pending mark after the
            // callback, not before, would lose this request and stay at 1.
            if (++runs == 1)
                timer->requestUpdate();
        },
        100);
    timer->requestUpdate();
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return runs == 2; }, 1000));
    TQ::Test::pumpFor(50);
    EXPECT_EQ(runs, 2);
}

TEST(UpdateTimer, PeriodFromRate)
{
    EXPECT_EQ(UpdateTimer({}, 60).getIntervalMs(), 16);
    EXPECT_EQ(UpdateTimer({}, 1).getIntervalMs(), 1000);
    // 1000 / 2000 truncates to 0, so the interval is held at 1 ms or more; 60 gives 16 by the same
    // truncation.
    EXPECT_EQ(UpdateTimer({}, 2000).getIntervalMs(), 1);
}

TEST(CallLimitedRate, CallRightAfterConstructionWaitsForTick)
{
    CallLimitedRate limiter(100);
    int runs = 0;
    limiter.call([&] { ++runs; });
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(limiter.isPending());
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return runs == 1; }, 1000));
    EXPECT_FALSE(limiter.isPending());
}

TEST(CallLimitedRate, FirstCallAfterQuietRunsAtOnceLaterOnesMerge)
{
    CallLimitedRate limiter(100);
    TQ::Test::pumpFor(250); // quiet, and at least one idle tick

    std::string log;
    limiter.call([&] { log += "1"; });
    EXPECT_EQ(log, "1");

    limiter.call([&] { log += "2"; });
    limiter.call([&] { log += "3"; });
    limiter.call([&] { log += "4"; });
    EXPECT_TRUE(limiter.isPending());
    EXPECT_EQ(log, "1");
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return !limiter.isPending(); }, 1000));
    TQ::Test::pumpFor(250);
    // "1" ran inside call(). Of the three that waited, each replaced the one before, so only "4"
    // is left for the tick.
    EXPECT_EQ(log, "14");
}

TEST(CallLimitedRate, DestroyedWithCallPendingDropsIt)
{
    int runs = 0;
    {
        CallLimitedRate limiter(20);
        limiter.call([&] { ++runs; });
    }
    TQ::Test::pumpFor(60);
    EXPECT_EQ(runs, 0);
}

namespace
{
// Member order matters: with callNow the listener's constructor already runs the callback, so
// value and changes must be initialised before it. The callback holds this, so a Watched must stay
// where it was built.
template <typename T> struct Watched
{
    T value;
    int changes = 0;
    ValueListenerDetails::Listener<T> listener;

    Watched(T initial, bool callNow)
        : value(initial), listener(
                              value, [this] { ++changes; }, callNow)
    {
    }
};
} // namespace

TEST(ValueListener, CallsOnChangeAtTheNextTick)
{
    Watched<bool> flag(false, false);
    EXPECT_EQ(flag.changes, 0);
    flag.value = true;
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return flag.changes == 1; }, 1000));
    TQ::Test::pumpFor(30);
    EXPECT_EQ(flag.changes, 1);
    EXPECT_TRUE(flag.listener.getLastValue());
}

TEST(ValueListener, ChangeAndBackBetweenTicksIsNoChange)
{
    Watched<int> v(3, true);
    EXPECT_EQ(v.changes, 1); // callNow
    v.value = 4;
    v.value = 3;
    // poll() compares the present value with the last one seen, 3 with 3, so the visit to 4 leaves
    // no trace.
    v.listener.poll();
    EXPECT_EQ(v.changes, 1);
}

TEST(ValueListener, SameTextInAnotherStringIsNoChange)
{
    Watched<juce::String> text(juce::String("Kick"), true);
    text.value = juce::String("Ki") + "ck";
    text.listener.poll();
    EXPECT_EQ(text.changes, 1);
    text.value = "Snare";
    text.listener.poll();
    EXPECT_EQ(text.changes, 2);
}

TEST(ValueListener, DimensionsCompareBothSides)
{
    Watched<Dimensions<int>> size({960, 540}, true);
    size.value.height = 541;
    size.listener.poll();
    EXPECT_EQ(size.changes, 2);
    EXPECT_EQ(size.listener.getLastValue().height, 541);
}

TEST(ValueListener, SpanIgnoresMovesBelowEpsilon)
{
    Watched<Ranges::Span<double>> span({0.0, 4.0}, true);
    // The sum is not exactly 0.0, so a plain == would count it as a change.
    span.value.start += 1e-17;
    span.listener.poll();
    EXPECT_EQ(span.changes, 1);
    span.value.start += 1e-12;
    span.listener.poll();
    EXPECT_EQ(span.changes, 2);
}

TEST(ValueListener, DestroyedListenerNeverTicks)
{
    bool value = false;
    int changes = 0;
    {
        ValueListenerDetails::Listener<bool> l(
            value, [&] { ++changes; }, false);
    }
    value = true;
    TQ::Test::pumpFor(40);
    EXPECT_EQ(changes, 0);
}
