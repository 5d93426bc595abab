#include "sequencer/playback/LiveSlots.h"

#include "foundation/events/GarbageCollector.h"

#include <gtest/gtest.h>

using TQ::Sequencer::LiveSlots;

TEST(LiveSlotsCreate, StartsInLiveModeWithNothingQueuedAndIsFreedByTheCollector)
{
    auto* collector = TQ::Events::GarbageCollector::getInstance();
    const auto held = collector->getNumHeld();
    std::weak_ptr<LiveSlots> watch;
    {
        auto slots = LiveSlots::create();
        watch = slots;
        EXPECT_FALSE(slots->multiSeq); // no developer folder here
        EXPECT_EQ(slots->requested.load(), -1);
        EXPECT_EQ(slots->queued.load(), -1);
        EXPECT_EQ(slots->current.load(), 0);
        EXPECT_EQ(slots->enable.load(), 1);
        EXPECT_EQ(slots->quantize.load(), 4.0);
        EXPECT_EQ(collector->getNumHeld(), held + 1);
        collector->sweep();
        EXPECT_FALSE(watch.expired()); // still in use
    }
    EXPECT_FALSE(watch.expired()); // the collector holds the last reference ...
    collector->sweep();
    EXPECT_TRUE(watch.expired()); // ... and lets it go on its own thread
}
