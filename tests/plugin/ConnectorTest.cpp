/*
 * Drives connectors over parameters, plain variables and an atomic, and checks that values, texts
 * and ownership pass through them as they should. The listener tests then change a value and count
 * callbacks. They mostly call poll() by hand, which keeps the counts exact without waiting for a
 * timer.
 */
#include "plugin/parameters/Connector.h"
#include "plugin/parameters/Kinds.h"
#include "plugin/parameters/ParamListener.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace TQ::Parameters;

namespace
{
// Counts its instances, so tests see when a connector deletes it.
struct Counted : Default
{
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};

struct Logging : DefaultInt
{
    // Points at the test's own vector, which also takes the marks of the update callback, so one
    // list shows the order of both.
    std::vector<int>* log;
    explicit Logging(std::vector<int>& l) : log(&l) {}
    void setIntValue(int v) override
    {
        log->push_back(v);
        DefaultInt::setIntValue(v);
    }
};
} // namespace

TEST(Connector, OwnershipFollowsTheConstructor)
{
    {
        auto first = std::make_unique<Connector>(new Counted());
        // The copy shares the owned object: one instance is still alive after the first connector
        // goes, and none once the copy goes too.
        Connector second(*first);
        first.reset();
        EXPECT_EQ(Counted::alive, 1);
    }
    EXPECT_EQ(Counted::alive, 0);

    Counted referred;
    {
        // The cast to Parameter& selects the constructor that only refers. The object is on the
        // stack, so a delete by either connector would be an error.
        Connector a(static_cast<Parameter&>(referred));
        Connector b(a);
        b.setValue(0.25f);
    }
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_FLOAT_EQ(referred.getValue(), 0.25f);
}

TEST(Connector, ForwardsTheReferredKind)
{
    bool flag = false;
    Connector c(flag);
    const auto menu = c.getMenuChoices();
    ASSERT_EQ(menu.children.size(), 2u);
    EXPECT_EQ(menu.children[0].text, "Off");
    EXPECT_EQ(menu.children[1].text, "On");
    c.setBool(true);
    EXPECT_TRUE(flag);
    EXPECT_EQ(c.getCurrentValueAsText(), "On");
    EXPECT_TRUE(c.isDiscrete());
    // Step texts are the interface's own, through getText of i / steps.
    EXPECT_EQ(c.getTextForStep(1), "Off");

    TQ::Atomic<bool> atomic{false};
    Connector a(atomic);
    a.setBool(true);
    EXPECT_TRUE(atomic.load());
}

TEST(UpdatingConnector, UpdateFollowsSettersAndMenuEntriesOnly)
{
    std::vector<int> log;
    Logging target(log);
    int updates = 0;
    UpdatingConnector c(Connector(target), [&] {
        log.push_back(-100);
        ++updates;
    });

    c.setInt(3);
    EXPECT_EQ(log, (std::vector<int>{3, -100}));
    // Neither text entry nor a gesture runs the update, so the count stays at the 1 from setInt.
    c.setValueFromText("5");
    c.beginGesture();
    c.endGesture();
    EXPECT_EQ(updates, 1);

    auto menu = c.getMenuChoices();
    ASSERT_EQ(menu.children.size(), 16u);
    menu.children[7].func();
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(target.getIntValue(), 7);
}

TEST(ParamListener, CallNowAndPolling)
{
    Default p(0.2f);
    int calls = 0;
    Listener now(Connector(p), [&] { ++calls; }, true);
    EXPECT_EQ(calls, 1);
    now.poll();
    EXPECT_EQ(calls, 1);

    int later = 0;
    Listener quiet(Connector(p), [&] { ++later; }, false);
    quiet.poll();
    EXPECT_EQ(later, 0);
    p.setValue(0.4f);
    quiet.poll();
    EXPECT_EQ(later, 1);

    // A change and back between two polls is not seen.
    p.setValue(0.9f);
    p.setValue(0.4f);
    quiet.poll();
    EXPECT_EQ(later, 1);
}

TEST(ParamListener, NaNCallsBackAtEveryPoll)
{
    // NaN is unequal even to itself, so comparing with the last value finds a change at both
    // polls.
    Default p(std::numeric_limits<float>::quiet_NaN());
    int calls = 0;
    Listener l(Connector(p), [&] { ++calls; });
    l.poll();
    l.poll();
    EXPECT_EQ(calls, 2);
}

TEST(ParamListener, ExactCompareSeesTinyChanges)
{
    Default p(0.5f);
    int calls = 0;
    Listener l(Connector(p), [&] { ++calls; });
    // The next float above 0.5 is about 0.00000006 higher, so a compare with a usual tolerance
    // would miss it.
    p.setValue(std::nextafter(0.5f, 1.0f));
    l.poll();
    EXPECT_EQ(calls, 1);
}

TEST(ParamListener, IntListenerComparesIntegers)
{
    int value = 2;
    IntRef<int> p(value, 0.0f, 10.0f);
    int calls = 0;
    IntListener l(Connector(p), [&] { ++calls; });
    l.poll();
    EXPECT_EQ(calls, 0);
    value = 3;
    l.poll();
    EXPECT_EQ(calls, 1);
}

TEST(ParamListener, SharedTimerDrivesThePoll)
{
    Default p(0.0f);
    int calls = 0;
    Listener l(Connector(p), [&] { ++calls; });
    p.setValue(1.0f);
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return calls == 1; }, 2000));
}
