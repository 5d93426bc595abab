/*
 * Checks the edits that change a pattern's structure: bars refitted, inserted, deleted, copied and
 * pasted, and ranges of beats moved within a lane. The bars live in the container's time while a
 * lane holds one flat list of beats, so a bar edit has to change both in step. Tests tag beats
 * with markBeats, edit, then read the tags back with beatMarks to see which beats survived and in
 * what order; 36 is the note of a newly made beat. beatLengths shows whether the durations follow
 * the signatures.
 */
#include "SequencerTestHelpers.h"

namespace
{
using namespace SeqTest;

std::vector<double> beatLengths(const TimedSteps& lane)
{
    std::vector<double> result;
    for (const auto& beat : lane.pulses)
        result.push_back(beat->duration.getLength());
    return result;
}

// Marks every beat of the lane by the note of its first step: 100 + index.
void markBeats(TimedSteps& lane)
{
    // Tags begin at 100 so that none can be mistaken for the 36 of a new beat.
    for (int i = 0; i < lane.pulses.count(); ++i)
        lane.pulses[std::size_t(i)]->steps[0].event.noteNum = 100 + i;
}

std::vector<int> beatMarks(const TimedSteps& lane)
{
    std::vector<int> result;
    for (const auto& beat : lane.pulses)
        result.push_back(beat->steps[0].event.noteNum);
    return result;
}

// The bars must be set before the lanes go in, because insertLane makes its beats from the bars
// present at that moment.
EventsContainer containerOf(Bars bars, int lanes = 2)
{
    EventsContainer container;
    container.time.bars = bars;
    for (int i = 0; i < lanes; ++i)
        container.insertLane(i);
    return container;
}

TEST(Edits, SetPulsesFollowsMixedSignatures)
{
    struct Case
    {
        Bars bars;
        std::vector<double> lengths;
    };
    // A bar gives one beat per numerator count, each 4 / denominator long in quarter notes: 3/8 is
    // three of 0.5, 2/2 is two of 2.
    const Case cases[] = {
        {Bars{Bar{}}, {1, 1, 1, 1}},
        {Bars{Bar{}, Bar{3, 8}}, {1, 1, 1, 1, 0.5, 0.5, 0.5}},
        {Bars{Bar{2, 2}, Bar{3, 16}}, {2, 2, 0.25, 0.25, 0.25}},
        {Bars{}, {}},
    };
    for (const auto& c : cases)
    {
        TimedSteps lane;
        // This beat has three steps, so it can be told from a fresh one after setPulses has
        // resized the lane around it.
        lane.pulses.push_back(makeBeat(3, {2}, 1.0, 50));
        TriggerCount notified(lane.broadcaster);
        lane.setPulses(c.bars);
        EXPECT_EQ(beatLengths(lane), c.lengths);
        // One notification per call, however many beats were added or dropped, even when the lane
        // ends up empty.
        EXPECT_EQ(notified.count, 1);
        if (!c.lengths.empty())
            EXPECT_EQ(lane.pulses[0]->steps.size(), 3u); // kept, not made anew
    }
}

TEST(Edits, RefitBarChangesTheEditedBarsBeatsOnly)
{
    struct Case
    {
        const char* name;
        Bars bars;
        int edited;
        Bar after;
        std::vector<double> lengths;
        std::vector<int> marks;
    };
    // Beats are dropped or added at the end of the edited bar, not at the end of the lane. From
    // 4/4 to 3/4 in front, 103 goes and 104 stays; to 5/16 in front, a new 36 comes in between 103
    // and 104.
    const Case cases[] = {
        {"4/4 to 3/4 at the end",
         Bars{Bar{}, Bar{}},
         1,
         Bar{3, 4},
         {1, 1, 1, 1, 1, 1, 1},
         {100, 101, 102, 103, 104, 105, 106}},
        {"4/4 to 6/8 at the end",
         Bars{Bar{}, Bar{}},
         1,
         Bar{6, 8},
         {1, 1, 1, 1, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5},
         {100, 101, 102, 103, 104, 105, 106, 107, 36, 36}},
        {"4/4 to 3/4 in front",
         Bars{Bar{}, Bar{}},
         0,
         Bar{3, 4},
         {1, 1, 1, 1, 1, 1, 1},
         {100, 101, 102, 104, 105, 106, 107}},
        {"4/4 to 5/16 in front",
         Bars{Bar{}, Bar{3, 4}},
         0,
         Bar{5, 16},
         {0.25, 0.25, 0.25, 0.25, 0.25, 1, 1, 1},
         {100, 101, 102, 103, 36, 104, 105, 106}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto container = containerOf(c.bars);
        markBeats(*container.lanes[0]);
        // The old signature is copied before the bar is overwritten, since the refit needs both:
        // the old one tells how many beats the bar had, the new one how many it gets.
        const Bar before = container.time.bars[std::size_t(c.edited)];
        container.time.bars[std::size_t(c.edited)] = c.after;
        container.time.notifyBarEdited(container.time.bars[std::size_t(c.edited)], before);
        EXPECT_EQ(beatLengths(*container.lanes[0]), c.lengths);
        EXPECT_EQ(beatMarks(*container.lanes[0]), c.marks);
        // Lane 1 was never tagged, so only its lengths are compared; they show that the edit
        // reaches the other lane too.
        EXPECT_EQ(beatLengths(*container.lanes[1]), c.lengths);
    }
}

TEST(Edits, RefitBarOfALaneThatDoesNotReachTheBarAppendsAtItsEnd)
{
    for (int beats : {0, 2})
    {
        SCOPED_TRACE(beats);
        TimedSteps lane;
        lane.pulses.resize(beats);
        // The bar from 4 to 8 changes from 4/4 to 6/8; the lane ends before it.
        lane.refitBar(4.0, Bar{4, 4}, Bar{6, 8});
        // None of the bar's old beats exist here to be reused, so all six are new: 0 + 6 or 2 + 6.
        EXPECT_EQ(lane.pulses.count(), beats + 6);
        EXPECT_EQ(lane.pulses.back()->duration.getLength(), 0.5);
        // The same holds when the bar shrinks: with no beats at 100, nothing is removed and the
        // two beats of the 2/8 are appended.
        lane.refitBar(100.0, Bar{6, 8}, Bar{2, 8});
        EXPECT_EQ(lane.pulses.count(), beats + 6 + 2);
    }
}

TEST(Edits, InsertBarAfterABarOrAtTheFront)
{
    struct Case
    {
        const char* name;
        Bars bars;
        int after;
        Bars result;
        std::vector<int> marks;
    };
    // A new bar takes the signature of the bar it follows; at the front, given as -1, it is a
    // default 4/4. An index past the end, such as 9, counts as the last bar.
    const Case cases[] = {
        {"after bar 0 of one 3/4", Bars{Bar{3, 4}}, 0, Bars{Bar{3, 4}, Bar{3, 4}}, {100, 101, 102, 36, 36, 36}},
        {"at the front", Bars{Bar{3, 4}}, -1, Bars{Bar{}, Bar{3, 4}}, {36, 36, 36, 36, 100, 101, 102}},
        {"between two bars",
         Bars{Bar{2, 4}, Bar{2, 8}},
         0,
         Bars{Bar{2, 4}, Bar{2, 4}, Bar{2, 8}},
         {100, 101, 36, 36, 102, 103}},
        {"beyond the last bar", Bars{Bar{2, 4}}, 9, Bars{Bar{2, 4}, Bar{2, 4}}, {100, 101, 36, 36}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto container = containerOf(c.bars);
        markBeats(*container.lanes[0]);
        TriggerCount barsChanged(container.time.barsChanged);
        TriggerCount notified(container.broadcaster);
        container.insertBar(c.after);
        EXPECT_EQ(container.time.bars, c.result);
        EXPECT_EQ(beatMarks(*container.lanes[0]), c.marks);
        EXPECT_EQ(container.lanes[1]->pulses.count(), int(c.marks.size()));
        // Both lanes and the bars change, yet listeners hear of it once.
        EXPECT_EQ(barsChanged.count, 1);
        EXPECT_EQ(notified.count, 1);
    }

    // A pattern with the greatest number of bars ignores a further insert. One-beat bars keep the
    // lane short.
    auto full = containerOf(Bars(std::size_t(Limits::maxBars), Bar{1, 4}), 1);
    full.insertBar(0);
    EXPECT_EQ(full.time.bars.size(), std::size_t(Limits::maxBars));
}

TEST(Edits, DeleteBarRetimesTheRemainingBeatsInPlace)
{
    // Bar 0 holds beats 0 to 3, bar 1 beats 4 to 9 and bar 2 beats 10 to 12, so deleting bar 1
    // takes out tags 104 to 109 and moves beat 10 to index 4.
    auto container = containerOf(Bars{Bar{}, Bar{6, 8}, Bar{3, 4}});
    auto& lane = *container.lanes[0];
    markBeats(lane);
    lane.pulses[10]->steps[0].enabled = true;
    // Kept to compare addresses: the same pointer at index 4 afterwards proves that the beat was
    // moved and not made anew.
    const auto* firstOfLastBar = lane.pulses[10].get();
    container.deleteBar(1);
    EXPECT_EQ(container.time.bars, (Bars{Bar{}, Bar{3, 4}}));
    EXPECT_EQ(beatMarks(lane), (std::vector<int>{100, 101, 102, 103, 110, 111, 112}));
    EXPECT_EQ(beatLengths(lane), (std::vector<double>{1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(lane.pulses[4].get(), firstOfLastBar);
    EXPECT_TRUE(lane.pulses[4]->steps[0].enabled);

    // Beats whose durations drifted from their bars are re-timed, not replaced.
    lane.pulses[5]->duration = Duration(3.0, 1);
    const auto* drifted = lane.pulses[5].get();
    container.deleteBar(0);
    EXPECT_EQ(container.time.bars, (Bars{Bar{3, 4}}));
    EXPECT_EQ(beatLengths(lane), (std::vector<double>{1, 1, 1}));
    EXPECT_EQ(lane.pulses[1].get(), drifted);

    container.deleteBar(0); // the last bar stays
    EXPECT_EQ(container.time.bars.size(), 1u);
}

TEST(Edits, FindRangeByTimeNotIndex)
{
    struct Case
    {
        int beats;
        TQ::Ranges::Span<double> span;
        BeatRange range;
    };
    // A beat belongs to the span if it starts inside it, and the range names the first and last
    // such beat: 2.5 to 3.5 holds only the start of beat 3, giving {3, 3}. If no beat starts
    // there, both numbers equal the beat count, as in {8, 8} for a span of no length. For an empty
    // lane that is {0, 0}, which looks like beat 0 alone, so the count must be checked too.
    const Case cases[] = {
        {8, {4, 4}, {4, 7}},   {4, {4, 4}, {4, 4}}, {0, {0, 4}, {0, 0}},
        {8, {2.5, 1}, {3, 3}}, {8, {3, 0}, {8, 8}}, {8, {0, 1}, {0, 0}},
    };
    for (const auto& c : cases)
    {
        TimedSteps lane;
        lane.setPulses(Bars(std::size_t(c.beats / 4 + (c.beats % 4 != 0)), Bar{}));
        lane.pulses.resize(c.beats);
        EXPECT_EQ(lane.pulses.findRange(c.span), c.range) << c.beats << " " << c.span.start << "+" << c.span.length;
    }
}

TEST(Edits, EraseInsertCopyAndPasteRanges)
{
    TimedSteps lane;
    lane.setPulses(Bars{Bar{}, Bar{}});
    markBeats(lane);

    // Here the second number is a count, unlike in the result of findRange: beats 4, 5 and 6 are
    // copied. A start past the end copies nothing.
    auto copies = lane.pulses.copyRange({4, 3});
    ASSERT_EQ(copies.count(), 3);
    EXPECT_NE(copies[0].get(), lane.pulses[4].get());
    EXPECT_EQ(copies[0]->steps[0].event.noteNum, 104);
    EXPECT_EQ(lane.pulses.copyRange({20, 4}).count(), 0);

    // A range with equal ends replaces nothing, so the three copies go in ahead of the old beat 4:
    // 8 + 3 = 11.
    lane.pulses.pasteRange(copies, {4, 4});
    EXPECT_EQ(beatMarks(lane), (std::vector<int>{100, 101, 102, 103, 104, 105, 106, 104, 105, 106, 107}));

    // The end is exclusive, so 3 to 3 is empty. An end past the lane leaves it untouched instead
    // of being cut to fit.
    lane.pulses.erase(3, 3);
    lane.pulses.erase(5, 99);
    EXPECT_EQ(lane.pulses.count(), 11);
    // Removes indices 0 to 6, which leaves the last four of the eleven beats.
    lane.pulses.erase(0, 7);
    EXPECT_EQ(beatMarks(lane), (std::vector<int>{104, 105, 106, 107}));
    // An index past the end appends.
    lane.pulses.insertNew(99, 2);
    EXPECT_EQ(lane.pulses.count(), 6);
    EXPECT_EQ(lane.pulses.back()->steps[0].event.noteNum, 36);
}

TEST(Edits, CopyAndPasteBarsThroughTheClipboard)
{
    auto source = containerOf(Bars{Bar{}, Bar{3, 8}});
    markBeats(*source.lanes[0]);
    markBeats(*source.lanes[1]);
    // Beat 5 is the second beat of bar 1, so the enabled step must turn up as beat 1 of lane 1 on
    // the clipboard and, after pasting into bar 0, as beat 1 of the target lane.
    source.lanes[1]->pulses[5]->steps[0].enabled = true;
    source.copyBar(1);
    auto* clipboard = BarClipboard::getInstance();
    EXPECT_EQ(clipboard->bar, (nlohmann::json{{"num", 3}, {"denum", 8}}));
    ASSERT_EQ(clipboard->lanes.size(), 2u);
    ASSERT_EQ(clipboard->lanes[1].size(), 3u);
    EXPECT_EQ(clipboard->lanes[1][1]["Steps"][0]["enabled"], true);

    // Pasting into bar 0 of a 2-bar 4/4 pattern with three lanes: lanes 0 and
    // 1 get the copied beats, lane 2 keeps its own beats fitted to the new
    // signature; bar 0 becomes 3/8.
    auto target = containerOf(Bars{Bar{}, Bar{}}, 3);
    for (auto& lane : target.lanes)
        markBeats(*lane);
    target.pasteBar(0);
    EXPECT_EQ(target.time.bars, (Bars{Bar{3, 8}, Bar{}}));
    EXPECT_EQ(beatMarks(*target.lanes[1]), (std::vector<int>{104, 105, 106, 104, 105, 106, 107}));
    EXPECT_TRUE(target.lanes[1]->pulses[1]->steps[0].enabled);
    EXPECT_EQ(beatLengths(*target.lanes[0]), (std::vector<double>{0.5, 0.5, 0.5, 1, 1, 1, 1}));
    // The clipboard has no third lane, so this lane drops its fourth beat, 103, and keeps the
    // other three at half length.
    EXPECT_EQ(beatMarks(*target.lanes[2]), (std::vector<int>{100, 101, 102, 104, 105, 106, 107}));
    EXPECT_EQ(beatLengths(*target.lanes[2]), (std::vector<double>{0.5, 0.5, 0.5, 1, 1, 1, 1}));

    // A clipboard of no bar pastes a 4/4.
    clipboard->bar = nullptr;
    clipboard->lanes.clear();
    target.pasteBar(0);
    EXPECT_EQ(target.time.bars[0], Bar{});
}

TEST(Edits, InsertLaneUpToTheLimit)
{
    EventsContainer container;
    container.time.bars = Bars{Bar{7, 8}};
    TriggerCount notified(container.broadcaster);
    for (int i = 0; i < 20; ++i)
        container.insertLane(0);
    EXPECT_EQ(container.lanes.size(), 16u);
    // Only inserts that add a lane notify; the last four of the twenty do nothing.
    EXPECT_EQ(notified.count, 16);
    EXPECT_EQ(beatLengths(*container.lanes[15]), (std::vector<double>(7, 0.5)));
}
} // namespace
