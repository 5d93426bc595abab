/*
 * Tests StepPulseSequencer, a beat whose steps each hold a time span, an on flag and a note event.
 * Step times are fractions of the beat: setNumSteps and respace lay them out evenly, and render
 * multiplies them by the beat's duration. Changing the count keeps the surviving records and
 * renews their times, whereas rotateSteps carries the times along until respace is called. The
 * other tests cover the play head of a clone and the JSON form, which must load back to the same
 * document.
 */
#include "SequencerTestHelpers.h"

namespace
{
using namespace SeqTest;

TEST(StepSequencer, NewBeatHasOneOffStep)
{
    StepPulseSequencer beat;
    ASSERT_EQ(beat.steps.size(), 1u);
    const auto& step = beat.steps[0];
    EXPECT_EQ(step.time, (TQ::Ranges::Span<double>{0.0, 0.98}));
    EXPECT_FALSE(step.enabled);
    EXPECT_EQ(step.event.noteNum, 36);
    EXPECT_EQ(step.event.velocity, 0.8f);
    EXPECT_EQ(step.event.channel, 1);
    EXPECT_EQ(step.event.chance, 1.0f);
    EXPECT_EQ(beat.duration.getLength(), 1.0);
    EXPECT_EQ(beat.duration.mode, 1);
}

TEST(StepSequencer, SetNumStepsKeepsRecordsAndRespaces)
{
    StepPulseSequencer beat;
    beat.steps[0].enabled = true;
    beat.steps[0].event.noteNum = 40;
    TriggerCount notified(beat.broadcaster);

    beat.setNumSteps(4);
    ASSERT_EQ(beat.steps.size(), 4u);
    // Step i starts at i / 4 and lasts 0.98 / 4 = 0.245, as the default length factor leaves a
    // small gap before the next step.
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_DOUBLE_EQ(beat.steps[std::size_t(i)].time.start, i * 0.25);
        EXPECT_DOUBLE_EQ(beat.steps[std::size_t(i)].time.length, 0.245);
    }
    EXPECT_TRUE(beat.steps[0].enabled);
    EXPECT_EQ(beat.steps[0].event.noteNum, 40);
    EXPECT_FALSE(beat.steps[3].enabled);

    beat.steps[1].event.noteNum = 41;
    // Shrinking drops steps from the end, so the records at 0 and 1 survive both calls.
    beat.setNumSteps(3);
    beat.setNumSteps(2);
    ASSERT_EQ(beat.steps.size(), 2u);
    EXPECT_EQ(beat.steps[0].event.noteNum, 40);
    EXPECT_EQ(beat.steps[1].event.noteNum, 41);
    EXPECT_DOUBLE_EQ(beat.steps[1].time.start, 0.5);

    beat.setNumSteps(2);
    EXPECT_EQ(notified.count, 4); // also when the count stays

    // Counts are limited to 0 to 45, and a beat without steps is allowed.
    beat.setNumSteps(1000);
    EXPECT_EQ(beat.steps.size(), 45u);
    beat.setNumSteps(-3);
    EXPECT_TRUE(beat.steps.empty());
}

TEST(StepSequencer, RotateMovesWholeRecords)
{
    struct Case
    {
        int count;
        std::vector<int> notes;
        bool changed;
    };
    // A positive count moves records towards the end, and the last wraps to the front. On four
    // steps a count of 5 acts as 1. The result tells whether anything moved.
    const Case cases[] = {
        {1, {39, 36, 37, 38}, true},
        {-1, {37, 38, 39, 36}, true},
        {0, {36, 37, 38, 39}, false},
        {5, {39, 36, 37, 38}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.count);
        StepPulseSequencer beat;
        beat.setNumSteps(4);
        for (int i = 0; i < 4; ++i)
            beat.steps[std::size_t(i)].event.noteNum = 36 + i;
        EXPECT_EQ(rotateSteps(beat.steps.begin(), beat.steps.end(), c.count), c.changed);
        std::vector<int> notes;
        for (const auto& s : beat.steps)
            notes.push_back(s.event.noteNum);
        EXPECT_EQ(notes, c.notes);
        if (c.count == 1)
        {
            EXPECT_DOUBLE_EQ(beat.steps[0].time.start, 0.75); // travels until re-spaced
            beat.respace();
            EXPECT_DOUBLE_EQ(beat.steps[0].time.start, 0.0);
        }
    }
}

TEST(StepSequencer, RendersEnabledStepsScaledToItsLength)
{
    struct Case
    {
        const char* name;
        int steps;
        std::vector<int> on;
        double length;
        std::vector<double> starts;
        std::size_t markers;
    };
    // An event starts at step start * length: step 2 in the first row at 0.5 * 2 = 1, step 1 in
    // the last at 0.5 * -2 = -1. The marker depends on there being steps, not on one being on.
    const Case cases[] = {
        {"two of four over two beats", 4, {0, 2}, 2.0, {0.0, 1.0}, 1},
        {"all off", 4, {}, 1.0, {}, 1},
        {"no steps", 0, {}, 1.0, {}, 0},
        {"negative length", 2, {1}, -2.0, {-1.0}, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        StepPulseSequencer beat;
        beat.setNumSteps(c.steps);
        beat.duration = Duration(c.length, 1);
        for (int i : c.on)
            beat.steps[std::size_t(i)].enabled = true;
        RenderResult out;
        beat.render(out);
        EXPECT_EQ(out.length, c.length);
        EXPECT_EQ(starts(out), c.starts);
        ASSERT_EQ(out.markers.size(), c.markers);
        if (c.markers > 0)
        {
            EXPECT_EQ(out.markers[0].length, c.length);
            EXPECT_EQ(out.markers[0].playHead, beat.playHead);
            EXPECT_TRUE(out.markers[0].active);
        }
        // In the first row this is 0.98 / 4 * 2 = 0.49 beats. Rows with no step on have no event
        // to index.
        if (!c.starts.empty() && c.length > 0)
            EXPECT_DOUBLE_EQ(out.events[0].time.length, 0.98 / c.steps * c.length);
    }
}

TEST(StepSequencer, CopyHasItsOwnPlayHead)
{
    auto beat = makeBeat(3, {1});
    beat->name = "B";
    auto copy = beat->clone();
    auto& typed = static_cast<StepPulseSequencer&>(*copy);
    EXPECT_EQ(typed.name, "B");
    EXPECT_EQ(typed.steps.size(), 3u);
    EXPECT_TRUE(typed.steps[1].enabled);
    // render passes playHead on with the marker, so markers of a copy that shared it could not be
    // told from those of the first beat.
    EXPECT_NE(typed.playHead, beat->playHead);
}

TEST(StepSequencer, SavedShapeAndRoundTrip)
{
    auto beat = makeBeat(2, {1}, 0.5, 38);
    beat->name = "Beat";
    const auto saved = saveNamed(*beat);
    const auto step = [](double start, bool on, int note)
    {
        // The length is 0.98 / 2 = 0.49. The velocity is a float widened to double, which differs
        // from the literal 0.8, so the expected value takes the same conversion. A chance at its
        // default of 1 is not written.
        return nlohmann::json{{"enabled", on},
                              {"Time", {{"start", start}, {"length", 0.49}}},
                              {"Event", {{"noteNum", note}, {"velocity", double(0.8f)}, {"channel", 1}}}};
    };
    const nlohmann::json expected = {
        {"name", "Beat"},
        {"Duration", {{"Time", {{"Bars", {{{"num", 4}, {"denum", 4}}}}}}, {"duration", 0.5}, {"mode", 1}}},
        {"length", 0.98},
        {"Steps", {step(0.0, false, 36), step(0.5, true, 38)}},
        {"grid", 1}};
    EXPECT_EQ(saved, expected);

    StepPulseSequencer loaded;
    TriggerCount notified(loaded.broadcaster);
    loadNamed(loaded, saved);
    EXPECT_EQ(loaded.name, "Beat");
    EXPECT_EQ(saveNamed(loaded), saved);
    // Loading replaces name, duration and steps but notifies once in all.
    EXPECT_EQ(notified.count, 1);
}
} // namespace
