/*
 * Checks how a pattern is rendered into events, markers and a length. A lane lays its beats end to
 * end, a container repeats its lanes to fill the bars while applying mute, solo and channels, and
 * a LoopFitter adds a marker for the whole pattern. Many tests push lanes from makeLane straight
 * into the container, bypassing insertLane, so a lane's length need not match the bars. The last
 * tests cover copies and the saved form.
 */
#include "SequencerTestHelpers.h"

namespace
{
using namespace SeqTest;

// A lane of one-beat beats, the listed beats with their first step on.
std::unique_ptr<TimedSteps> makeLane(int beats, std::initializer_list<int> onBeats, int note = 36)
{
    auto lane = std::make_unique<TimedSteps>();
    for (int i = 0; i < beats; ++i)
        lane->pulses.push_back(makeBeat(1, {}, 1.0, note));
    for (int i : onBeats)
    {
        lane->pulses[std::size_t(i)]->steps[0].enabled = true;
        lane->pulses[std::size_t(i)]->steps[0].event.noteNum = note;
    }
    return lane;
}

TEST(Lanes, LaneRendersBeatsBackToBackOnItsChannel)
{
    auto lane = makeLane(3, {0, 2});
    // With lengths 1, 0.5 and 1 the beats start at 0, 1 and 1.5 and the lane ends at 2.5.
    lane->pulses[1]->duration = Duration(0.5, 1);
    lane->pulses[1]->steps[0].enabled = true;
    lane->channel = 7;
    RenderResult out;
    lane->render(out);
    EXPECT_EQ(starts(out), (std::vector<double>{0.0, 1.0, 1.5}));
    EXPECT_EQ(channels(out), (std::vector<int>{7, 7, 7}));
    EXPECT_EQ(markerStarts(out), (std::vector<double>{0.0, 1.0, 1.5}));
    EXPECT_EQ(out.length, 2.5);

    lane->mute = true;
    RenderResult muted;
    lane->render(muted);
    EXPECT_TRUE(muted.events.empty());
    // The muted lane does not report the 2.5 of its beats. A lane without beats falls back to the
    // same 4.
    EXPECT_EQ(muted.length, 4.0); // its own duration

    TimedSteps empty;
    RenderResult none;
    empty.render(none);
    EXPECT_EQ(none.length, 4.0);
}

TEST(Lanes, ContainerRepeatsLanesWithMuteSoloAndChannels)
{
    // The beats are one quarter note long, and "on" lists those whose first step sounds.
    struct LaneSpec
    {
        int beats;
        std::vector<int> on;
        bool mute = false;
        bool solo = false;
    };
    struct Case
    {
        const char* name;
        Bars bars;
        std::vector<LaneSpec> lanes;
        std::vector<double> starts;
        std::vector<int> channels;
        double length;
    };
    // A four-beat lane in two 4/4 bars is passed twice, so its beat 0 sounds at 0 and 4. The
    // channel is the lane's place plus one and does not close up when other lanes are silent: a
    // soloed lane 1 still plays on 2. Mute wins over solo, while the solo still silences the
    // others. A three-beat lane starts again at 3, and what would start at 4 or later is dropped.
    const Case cases[] = {
        {"the worked example: two bars, lane 1 muted",
         Bars{Bar{}, Bar{}},
         {{4, {0}}, {4, {1}, true}},
         {0.0, 4.0},
         {1, 1},
         8.0},
        {"both lanes sound", Bars{Bar{}}, {{4, {0}}, {4, {1}}}, {0.0, 1.0}, {1, 2}, 4.0},
        {"solo keeps only lane 1", Bars{Bar{}}, {{4, {0}}, {4, {1}, false, true}}, {1.0}, {2}, 4.0},
        {"a muted solo silences all", Bars{Bar{}}, {{4, {0}}, {4, {1}, true, true}}, {}, {}, 4.0},
        {"three beats into four: the second pass is cut at 4",
         Bars{Bar{}},
         {{3, {0, 1, 2}}},
         {0.0, 1.0, 2.0, 3.0},
         {1, 1, 1, 1},
         4.0},
        {"no bars: nothing", Bars{}, {{4, {0}}}, {}, {}, 0.0},
        {"a lane without beats", Bars{Bar{}}, {{0, {}}, {4, {3}}}, {3.0}, {2}, 4.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EventsContainer container;
        container.time.bars = c.bars;
        for (const auto& spec : c.lanes)
        {
            // The beats are switched on afterwards because makeLane takes an initializer list,
            // which cannot be made from the vector in the spec.
            auto lane = makeLane(spec.beats, {});
            for (int i : spec.on)
                lane->pulses[std::size_t(i)]->steps[0].enabled = true;
            lane->mute = spec.mute;
            lane->solo = spec.solo;
            container.lanes.push_back(std::move(lane));
        }
        RenderResult out;
        container.render(out);
        EXPECT_EQ(starts(out), c.starts);
        EXPECT_EQ(channels(out), c.channels);
        EXPECT_EQ(out.length, c.length);
        // The end is exclusive. With no bars the length is 0, so a single marker would fail here.
        for (const auto& m : out.markers)
            EXPECT_TRUE(0.0 <= m.start && m.start < c.length);
    }
}

TEST(Lanes, ContainerKeepsTheLastEventReachingPastTheEnd)
{
    EventsContainer container;
    auto lane = makeLane(3, {});
    // The lane is 1 + 1 + 1.5 = 3.5 long in the default 4/4 bar. Its second pass would sound at
    // 3.5 + 2 = 5.5, past the end, so one event remains, and it must keep nearly all of its 1.5
    // beats.
    lane->pulses[2]->duration = Duration(1.5, 1);
    lane->pulses[2]->steps[0].enabled = true;
    container.lanes.push_back(std::move(lane));
    RenderResult out;
    container.render(out);
    ASSERT_EQ(starts(out), (std::vector<double>{2.0}));
    EXPECT_GT(out.events[0].time.getEnd(), 2.0 + 1.4);
}

TEST(Lanes, LoopFitterMarksThePatternAndCopiesShareItsPlayHead)
{
    LoopFitter pattern;
    pattern.container.time.bars = Bars{Bar{}, Bar{3, 4}};
    pattern.container.lanes.push_back(makeLane(7, {4, 0}));
    RenderResult out;
    pattern.render(out);
    EXPECT_EQ(starts(out), (std::vector<double>{0.0, 4.0}));
    // Seven beat markers and one for the pattern itself, which is 4 + 3 = 7 long.
    ASSERT_EQ(out.markers.size(), 8u);
    EXPECT_EQ(out.markers[0].start, 0.0);
    // The pattern's marker is found by its play head, so the test does not depend on where it
    // stands in the list.
    const auto own = std::find_if(out.markers.begin(), out.markers.end(),
                                  [&](const PlayingMarker& m) { return m.playHead == pattern.playHead; });
    ASSERT_NE(own, out.markers.end());
    EXPECT_EQ(own->length, 7.0);

    auto copy = pattern.clone();
    RenderResult fromCopy;
    copy->render(fromCopy);
    // Searches the copy's markers for the play head of the original, which the copy must go on
    // using.
    const auto shared = std::find_if(fromCopy.markers.begin(), fromCopy.markers.end(),
                                     [&](const PlayingMarker& m) { return m.playHead == pattern.playHead; });
    EXPECT_NE(shared, fromCopy.markers.end());
    // The beats of the copy are copies, with play heads of their own.
    auto& typed = static_cast<LoopFitter&>(*copy);
    EXPECT_NE(typed.container.lanes[0]->pulses[0]->playHead, pattern.container.lanes[0]->pulses[0]->playHead);
}

// A copy must not carry over a link to the original's lanes: editing the copy's bar would then
// refit the wrong container.
TEST(Lanes, CopiedContainerRefitsItsOwnLanes)
{
    EventsContainer original;
    original.insertLane(0);
    EventsContainer copy(original);
    // The bar gets its new value first and the notification passes the old one, 4/4, so the refit
    // can tell what changed.
    copy.time.bars[0].num = 3;
    copy.time.notifyBarEdited(copy.time.bars[0], Bar{4, 4});
    EXPECT_EQ(copy.lanes[0]->pulses.count(), 3);
    EXPECT_EQ(original.lanes[0]->pulses.count(), 4);
}

TEST(Lanes, LaneAndContainerRoundTrip)
{
    EventsContainer container;
    container.time.bars = Bars{Bar{}, Bar{3, 8}};
    container.insertLane(0);
    container.insertLane(1);
    container.lanes[1]->mute = true;
    container.lanes[0]->pulses[5]->steps[0].enabled = true;
    container.lanes[0]->name = "Kick";
    const auto saved = saveNamed(container);
    ASSERT_EQ(saved["Sequences"].size(), 2u);
    EXPECT_EQ(saved["Sequences"][0]["Sequences"].size(), 7u);
    EXPECT_EQ(saved["LoopTime"]["Bars"][1], (nlohmann::json{{"num", 3}, {"denum", 8}}));

    EventsContainer loaded;
    // Counting starts before the load, which must notify once for the whole document and not once
    // per lane or beat.
    TriggerCount notified(loaded.broadcaster);
    loadNamed(loaded, saved);
    EXPECT_EQ(notified.count, 1);
    EXPECT_EQ(saveNamed(loaded), saved);
    // Checked on the model as well, because a field that saving left out would be missing from
    // both documents and they would still compare equal.
    EXPECT_TRUE(loaded.lanes[1]->mute);
    EXPECT_EQ(loaded.lanes[0]->name, "Kick");

    // Fewer stored lanes drop the surplus; new lanes are the default lane.
    auto one = saved;
    one["Sequences"].erase(1);
    // Loads into the container that already holds two lanes, so the list has to shrink and not
    // merely be filled.
    loadNamed(loaded, one);
    EXPECT_EQ(loaded.lanes.size(), 1u);
}
} // namespace
