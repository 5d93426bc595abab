/*
 * Tests the flat result that nodes render into: a list of events with two lists of markers that
 * clip, shift, sort and append treat alike. It also covers the index by start, which is built on
 * request and goes out of date with any change to the events. The remaining tests check the saved
 * form of events, loading into lists that already have entries, and the two simplest nodes, a
 * reference and an empty one.
 */
#include "SequencerTestHelpers.h"

#include <cmath>
#include <functional>

namespace
{
using namespace SeqTest;

// Gives each event a marker with the same start and length in both marker lists, so one set of
// expected numbers serves for all three.
RenderResult resultWith(std::initializer_list<TimedNoteEvent> events)
{
    RenderResult r;
    r.events = events;
    for (const auto& e : r.events)
        r.markers.push_back({e.time.start, e.time.length, nullptr, true, nullptr});
    r.auxMarkers = r.markers;
    return r;
}

TEST(RenderResult, ClippingKeepsStartsInsideAndShortensTheEnds)
{
    struct Case
    {
        TQ::Ranges::Span<double> span;
        std::vector<double> starts;
        std::vector<double> lengths;
    };
    // Events at 1.9, 2, 5, 5.999 and 6, each 3 long.
    const Case cases[] = {
        {{2.0, 4.0}, {2.0, 5.0, 5.999}, {3.0, 1.0, 6.0 - 5.999}},
        {{0.0, 0.0}, {1.9, 2.0, 5.0, 5.999, 6.0}, {3.0, 3.0, 3.0, 3.0, 3.0}},
        {{3.0, -1.0}, {1.9, 2.0, 5.0, 5.999, 6.0}, {3.0, 3.0, 3.0, 3.0, 3.0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.span.start);
        auto r = resultWith({event(1.9, 3), event(2, 3), event(5, 3), event(5.999, 3), event(6, 3)});
        // Span {2, 4} runs from 2 up to but not including 6: the event at 1.9 is dropped although
        // it sounds into the span, and the one at 6 is out as well. The event at 5 would end at 8
        // and keeps 1 beat. A length of 0 or less cuts nothing.
        r.clip(c.span);
        EXPECT_EQ(starts(r), c.starts);
        ASSERT_EQ(r.events.size(), c.lengths.size());
        for (std::size_t i = 0; i < c.lengths.size(); ++i)
            EXPECT_NEAR(r.events[i].time.length, c.lengths[i], 1e-12);
        EXPECT_EQ(markerStarts(r), c.starts);
        ASSERT_EQ(r.auxMarkers.size(), c.starts.size());
        EXPECT_NEAR(r.auxMarkers.front().length, c.lengths.front(), 1e-12);
    }
}

TEST(RenderResult, ShiftSortAndAppend)
{
    auto r = resultWith({event(1, 1), event(0, 1), event(0.5, 1)});
    r.sort();
    EXPECT_EQ(starts(r), (std::vector<double>{0, 0.5, 1}));
    EXPECT_EQ(markerStarts(r), (std::vector<double>{0, 0.5, 1}));
    r.shift(2.0);
    EXPECT_EQ(starts(r), (std::vector<double>{2, 2.5, 3}));
    EXPECT_EQ(r.auxMarkers[2].start, 3.0);

    RenderResult target;
    // Appending neither sorts nor touches the length: the event at 9 stays in front of the earlier
    // ones.
    target.length = 7.0;
    target.events.push_back(event(9, 1));
    target.append(r);
    EXPECT_EQ(starts(target), (std::vector<double>{9, 2, 2.5, 3}));
    EXPECT_EQ(target.markers.size(), 3u);
    EXPECT_EQ(target.auxMarkers.size(), 3u);
    EXPECT_EQ(target.length, 7.0);
}

// The index by start: sorted (equal starts in list order), NaN starts left
// out, the longest length; any change to the lists leaves it out of date.
TEST(RenderResult, TheStartIndexFollowsTheEventsUntilTheyChange)
{
    // The index holds positions in the event list: the start -1 belongs to event 4, and the two
    // starts at 1 to events 0 and 3. The NaN event is left out entirely, so its length of 9 does
    // not count and the longest is 2.
    auto r = resultWith({event(1, 0.5), event(0, 2), event(std::nan(""), 9), event(1, 0.25), event(-1, -3)});
    EXPECT_FALSE(r.isIndexed());
    r.index();
    ASSERT_TRUE(r.isIndexed());
    EXPECT_EQ(r.byStart.starts, (std::vector<double>{-1, 0, 1, 1}));
    EXPECT_EQ(r.byStart.events, (std::vector<int>{4, 1, 0, 3}));
    EXPECT_EQ(r.byStart.longest, 2.0);

    // The last change goes straight to the event list without calling a method of the result, and
    // must be noticed all the same.
    const std::function<void(RenderResult&)> changes[] = {
        [](RenderResult& x) { x.sort(); },
        [](RenderResult& x) { x.shift(1.0); },
        [](RenderResult& x) { x.clip({0.0, 1.0}); },
        [](RenderResult& x) { x.append(resultWith({event(2, 1)})); },
        [](RenderResult& x) { x.clear(); },
        [](RenderResult& x) { x.events.push_back(event(3, 1)); },
    };
    for (const auto& change : changes)
    {
        // A fresh copy for each change, as the first one would already have spoiled the index for
        // those after it.
        auto copy = r;
        ASSERT_TRUE(copy.isIndexed()) << "copies take the index along";
        change(copy);
        EXPECT_FALSE(copy.isIndexed());
    }
}

TEST(RenderResult, EventShapeLeavesChanceOut)
{
    auto e = event(0.25, 0.245, true, 38);
    e.event.velocity = 0.5f;
    e.event.chance = 0.3f;
    EXPECT_EQ(TQ::Json::save(e), nlohmann::json::parse(R"({"enabled": true, "Time": {"start": 0.25, "length": 0.245},
        "Event": {"noteNum": 38, "velocity": 0.5, "channel": 1}})"));

    TimedNoteEvent loaded;
    // Neither the default nor the saved 0.3: finding 0.7 afterwards shows that loading leaves the
    // chance alone.
    loaded.event.chance = 0.7f;
    TQ::Json::load(loaded, TQ::Json::save(e));
    EXPECT_EQ(loaded.event.noteNum, 38);
    EXPECT_EQ(loaded.event.velocity, 0.5f);
    EXPECT_TRUE(loaded.enabled);
    EXPECT_EQ(loaded.event.chance, 0.7f);
}

TEST(RenderResult, EventListsTakeTheStoredCount)
{
    const auto three = nlohmann::json::parse(R"({"Steps": [{"enabled": true}, {}, {"Event": {"noteNum": 40}}]})");
    // Five entries shrink to the three stored ones, and one entry grows to three. Entries that
    // were there keep what the document does not mention, such as note 50; added ones have the
    // default 36.
    for (std::size_t before : {5u, 1u})
    {
        TimedEvents<NoteEvent> events(before, event(0.5, 0.5, false, 50));
        TQ::Json::Loader loader({}, &three);
        reflectEvents(loader, "Steps", "Step", events, 100);
        ASSERT_EQ(events.size(), 3u);
        EXPECT_TRUE(events[0].enabled);
        EXPECT_EQ(events[0].event.noteNum, 50);
        // Grown ones start from the defaults before loading.
        EXPECT_EQ(events[2].event.noteNum, 40);
        EXPECT_EQ(events[1].event.noteNum, before > 1 ? 50 : 36);
    }
}

TEST(RenderResult, ReferencesAndEmptyNodes)
{
    // Two steps share one beat, so the second, the only one enabled, starts at 0.5.
    auto beat = makeBeat(2, {1});
    ModRef ref(beat.get());
    RenderResult viaRef;
    ref.render(viaRef);
    EXPECT_EQ(starts(viaRef), (std::vector<double>{0.5}));

    // Cloning a reference does not copy the target: both point to the same beat, which must
    // outlive them.
    auto clone = ref.clone();
    EXPECT_EQ(static_cast<ModRef&>(*clone).target, beat.get());

    ref.name = "Ref";
    beat->name = "Beat";
    EXPECT_EQ(saveNamed(ref)["name"], "Beat"); // the target saves in its place

    Empty empty;
    empty.name = "E";
    RenderResult nothing;
    empty.render(nothing);
    EXPECT_TRUE(nothing.events.empty());
    EXPECT_EQ(empty.clone()->name, "E");
}
} // namespace
