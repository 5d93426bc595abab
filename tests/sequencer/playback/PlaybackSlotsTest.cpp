/*
 * Checks the data that playback reads: the swing curve, the rendered cache of each slot, and the
 * live settings that copies of PlaybackSlots share. Patterns made by patternsOf go through
 * rebuild, which renders them into one slot each or, with multiSeq set, into a single chained
 * slot. The saving tests send slots and live settings through JSON and back, and check that odd
 * stored values load as usable ones.
 */
#include "PlaybackTestSupport.h"

#include "sequencer/patterns/Pattern.h"
#include "sequencer/playback/PlaybackSlots.h"

#include "foundation/json/Json.h"

#include <gtest/gtest.h>

#include <limits>

using namespace TQ;
using namespace TQ::Sequencer;
using namespace TQ::Sequencer::Modifiers;
using namespace TQ::Test;

namespace
{
// The lane shows up as the event's channel, lane + 1, so a test can tell which pattern an event
// came from. One step per beat is on, so a default bar gives 4 events and a 3/4 bar gives 3.
OwnedVector<LoopFitter> patternsOf(std::initializer_list<Bars> barLists)
{
    OwnedVector<LoopFitter> patterns;
    int index = 0;
    for (const auto& bars : barLists)
    {
        // Pattern i has its first step of each beat on, in lane i % 3.
        const int lane = index++ % 3;
        patterns.push_back(makePattern(bars, 3, 4, [lane](int l, int, int k) { return l == lane && k == 0; }));
    }
    return patterns;
}

// Every call makes its own LiveSlots, so two results share no settings unless one is copied from
// the other.
PlaybackSlots slotsWithLive(bool multiSeq = false)
{
    auto live = std::make_shared<LiveSlots>();
    live->multiSeq = multiSeq;
    return PlaybackSlots(live);
}
} // namespace

TEST(SwingWarp, PointAndPeriod)
{
    struct Case
    {
        double normalised, point;
    };
    // Values in the middle pass through unchanged and those near the ends are pulled inwards, so
    // the point never reaches 0 or 1 here. The pairs mirror around 0.5: 0.9 gives 0.85 and 0.1
    // gives 0.15.
    for (const auto& c :
         {Case{0.5, 0.5}, Case{1.0, 0.8995}, Case{0.0, 0.1005}, Case{0.8, 0.8}, Case{0.9, 0.85}, Case{0.1, 0.15}})
        EXPECT_NEAR(SwingWarp::pointForSwing(c.normalised), c.point, 1e-12) << c.normalised;

    struct Period
    {
        int index;
        double beats;
    };
    // Indices outside 0 to 2 fall back to a period of one beat.
    for (const auto& p : {Period{0, 0.5}, Period{1, 1.0}, Period{2, 2.0}, Period{3, 1.0}, Period{-1, 1.0}})
        EXPECT_EQ(SwingWarp::periodForIndex(p.index), p.beats) << p.index;

    // A default transport has its point in the middle of the period, which means no swing.
    TransportControl transport;
    EXPECT_EQ(SwingWarp::fromTransport(transport).point, 0.5);
    EXPECT_EQ(SwingWarp::fromTransport(transport).period, 1.0);
}

TEST(SwingWarp, BendsEachPeriodAroundItsMiddle)
{
    const SwingWarp warp{0.75, 1.0};
    // The middle of the period from 2 to 3 moves to 0.75 of it, while the boundaries at 2 and 3
    // stay where they are.
    EXPECT_NEAR(warp.apply(2.5), 2.75, 1e-9);
    EXPECT_EQ(warp.apply(2.0), 2.0);
    EXPECT_EQ(warp.apply(3.0), 3.0);
    EXPECT_LT(warp.apply(2.25), warp.apply(2.5));
    EXPECT_EQ(warp.apply(-0.3), 0.0);

    const SwingWarp straight{0.5, 1.0};
    // Without swing the positions must come back bit for bit, so these compare exactly, even for
    // 1/3.
    for (double t : {0.0, 0.1, 1.0 / 3.0, 2.999})
        EXPECT_EQ(straight.apply(t), t);
    // Before zero, straight or not, a position goes to the boundary nearer zero.
    EXPECT_EQ(straight.apply(-0.3), 0.0);
    EXPECT_EQ(straight.apply(-1.5), -1.0);
}

TEST(PlaybackSlots, RenderWithSwing)
{
    NoteList list;
    list.events = {note(0.5, 0.5), note(1.5, 0.0), note(2.25, 1.0)};
    PlaybackSlot slot;
    slot.clip.setMod(list.clone());
    slot.renderWithSwing({0.75, 1.0});

    ASSERT_EQ(slot.cache.events.size(), 3u);
    const auto& e = slot.cache.events;
    // Start and end are bent separately and the length follows from them: 0.5 to 1.0 becomes 0.75
    // to 1.0, a length of 0.25.
    EXPECT_NEAR(e[0].time.start, 0.75, 1e-9);
    EXPECT_NEAR(e[0].time.start + e[0].time.length, 1.0, 1e-12); // ends on a period boundary
    // A note of no length must stay at exactly 0, without a rounding remainder.
    EXPECT_EQ(e[1].time.length, 0.0);
    const SwingWarp warp{0.75, 1.0};
    EXPECT_NEAR(e[2].time.start + e[2].time.length, warp.apply(3.25), 1e-12); // crosses one
    EXPECT_EQ(slot.length, 4.0);
    ASSERT_EQ(slot.cache.markers.size(), 1u);
    // The slot holds a clone of the list, yet its marker points at the list's own play head, so
    // clones share it.
    EXPECT_EQ(slot.cache.markers[0].playHead, list.playHead);

    // A slot that is not playing gets an empty cache but keeps its length: the 6.0 set here is not
    // overwritten by the list's 4.0.
    slot.length = 6.0;
    slot.playing = false;
    slot.renderWithSwing({0.75, 1.0});
    EXPECT_TRUE(slot.cache.events.empty());
    EXPECT_TRUE(slot.cache.markers.empty());
    EXPECT_EQ(slot.length, 6.0);
}

TEST(PlaybackSlots, RebuildGivesOneSlotPerPattern)
{
    auto patterns = patternsOf({Bars{Bar{}}, Bars{Bar{3, 4}}, Bars{Bar{}, Bar{}}});
    auto slots = slotsWithLive();
    // More slots than patterns: rebuild drops the two extra ones and keeps the settings of those
    // that remain.
    slots.slots.resize(5);
    slots.slots[1].playing = false;
    slots.rebuild(patterns, {});

    ASSERT_EQ(slots.size(), 3);
    for (int i = 0; i < 3; ++i)
    {
        RenderResult direct;
        patterns[(size_t) i]->render(direct);
        const auto& cache = slots.slots[(size_t) i].cache;
        if (i == 1)
        {
            EXPECT_TRUE(cache.events.empty()); // kept its flag
            continue;
        }
        EXPECT_EQ(cache.events.size(), direct.events.size());
        EXPECT_EQ(cache.length, direct.length);
        EXPECT_EQ(slots.slots[(size_t) i].length, patterns[(size_t) i]->getLength());
        // Each pattern has at least three events, so index 1 exists.
        EXPECT_EQ(cache.events[1].event.channel, i % 3 + 1);
    }
}

TEST(PlaybackSlots, MultiSequenceChainsThePatterns)
{
    auto patterns = patternsOf({Bars{Bar{}}, Bars{Bar{3, 4}}});
    auto slots = slotsWithLive(true);
    slots.rebuild(patterns, {});
    ASSERT_EQ(slots.size(), 1);
    const auto& cache = slots.slots[0].cache;
    // 4 beats of the first pattern and 3 of the second. Event 4 is the second pattern's first,
    // moved from beat 0 to 4, on channel 2 because that pattern uses lane 1.
    EXPECT_EQ(cache.length, 7.0);
    EXPECT_EQ(slots.slots[0].length, 7.0);
    ASSERT_EQ(cache.events.size(), 7u);
    EXPECT_EQ(cache.events[4].time.start, 4.0);
    EXPECT_EQ(cache.events[4].event.channel, 2);
}

TEST(PlaybackSlots, CopiesShareTheLiveRecord)
{
    auto patterns = patternsOf({Bars{Bar{}}});
    auto slots = slotsWithLive();
    slots.rebuild(patterns, {});
    const auto copy = slots;
    EXPECT_EQ(copy.live, slots.live);
    // The clip's modifier is cloned, so a copy can be changed without touching the slots it came
    // from. Just the live record is common to both.
    EXPECT_NE(copy.slots[0].clip.mod.get(), slots.slots[0].clip.mod.get());
    EXPECT_EQ(copy.slots[0].cache.events.size(), slots.slots[0].cache.events.size());
}

TEST(PlaybackSlots, ReflectsOnlyInTheFullState)
{
    auto slots = slotsWithLive();
    slots.slots.resize(4);
    slots.slots[1].looping = false;
    slots.live->quantize = 2.0;
    slots.live->enable = 0;

    // With the file options nothing is written, so slots and live settings travel in the host's
    // state alone.
    EXPECT_TRUE(Json::save(slots, Reflector::Options::file()).empty());
    auto document = Json::save(slots, Reflector::Options::hostState());
    ASSERT_EQ(document["Slots"].size(), 4u);
    EXPECT_EQ(document["Slots"][1]["looping"], false);
    EXPECT_EQ(document["Live"]["enable"], false);
    EXPECT_EQ(document["Live"]["quantize"], 2.0);

    // Erased from the back, since removing index 2 first would move the last slot into its place.
    // Loading must then shrink the four slots to two.
    document["Slots"].erase(3);
    document["Slots"].erase(2);
    document["Live"]["enable"] = "1";
    auto loaded = slotsWithLive();
    loaded.slots.resize(4);
    Json::load(loaded, document, Reflector::Options::hostState());
    EXPECT_EQ(loaded.size(), 2);
    EXPECT_FALSE(loaded.slots[1].looping);
    EXPECT_EQ(loaded.live->enable.load(), 1);
    EXPECT_EQ(loaded.live->quantize.load(), 2.0);

    // Text is read by its value: "0" must switch enable off, although it is a string that isn't
    // empty.
    document["Live"]["enable"] = "0";
    Json::load(loaded, document, Reflector::Options::hostState());
    EXPECT_EQ(loaded.live->enable.load(), 0);
}

// A loaded grid is one the quantize box offers: one of no length would keep a
// queued switch from ever firing while playing.
TEST(LiveSlots, LoadedQuantizeStaysWithinTheGrids)
{
    struct Case
    {
        nlohmann::json stored;
        double quantize;
    };
    // Grids run from 0.125 to 4 beats. Numbers outside are clamped to the nearer end, numeric text
    // is read as a number, and text that is no number gives the finest grid.
    const Case cases[] = {{0.0, 0.125}, {-2.0, 0.125}, {"x", 0.125}, {0.01, 0.125}, {0.125, 0.125},
                          {"0.5", 0.5}, {4.0, 4.0},    {16.0, 4.0},  {1.0e300, 4.0}};
    for (const auto& c : cases)
    {
        LiveSlots live;
        // 2.0 is not among the expected results, so a load that changed nothing would fail every
        // case.
        live.quantize = 2.0;
        Json::load(live, nlohmann::json{{"quantize", c.stored}});
        EXPECT_EQ(live.quantize.load(), c.quantize) << c.stored.dump();
    }
    // JSON has no way to write NaN or infinity, so these go to clampQuantize directly.
    for (double notFinite : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        EXPECT_EQ(LiveSlots::clampQuantize(notFinite), LiveSlots::defaultQuantize);

    // A document without the key leaves the grid as it was, without resetting it to the default.
    LiveSlots untouched;
    untouched.quantize = 0.25;
    Json::load(untouched, nlohmann::json{{"enable", true}});
    EXPECT_EQ(untouched.quantize.load(), 0.25);
}

TEST(LiveSlots, CurrentParameter)
{
    LiveSlots live;
    live.current = 2;
    auto param = live.createCurrentParam();
    EXPECT_EQ(param.getInt(), 2);
    param.setInt(5);
    EXPECT_EQ(live.current.load(), 2);

    // The same parameter now reads and writes multiSeqCurrent, so it looks at multiSeq on each
    // access and not just when it is created.
    live.multiSeq = true;
    param.setInt(1);
    EXPECT_EQ(live.multiSeqCurrent, 1);
    EXPECT_EQ(param.getInt(), 1);
}
