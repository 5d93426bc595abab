/*
 * Checks StepRandomize by repeating its draws: a second juce::Random with the same seed yields the
 * same numbers, and the test works out from them what each step should hold. That ties the seeded
 * tests to the exact number and order of draws, so one extra draw in randomize shifts the values
 * after it. Calls without a generator use settings that leave nothing to chance. lastOn links
 * steps within a call and from one call to the next, so a test that needs a known start builds
 * fresh settings. The rest covers averages, page selection and loading.
 */
#include "SequencerTestHelpers.h"

#include <limits>
#include <set>

namespace
{
using namespace SeqTest;

// With these three switches off and noteOnOff left at its default of true, randomize draws one
// float per step and nothing else, which the replay in the first test relies on.
StepRandomize onOffOnly(float chance, float spacing)
{
    StepRandomize settings;
    settings.slice = false;
    settings.noteNumbers = false;
    settings.velocity = false;
    settings.triggerChance = chance;
    settings.spacing = spacing;
    return settings;
}

std::vector<bool> onFlags(const StepPulseSequencer& beat)
{
    std::vector<bool> result;
    for (const auto& s : beat.steps)
        result.push_back(s.enabled);
    return result;
}

// The listed values fit two straight lines meeting at spacing 0.5, where the chance is unchanged.
// Above it the chance is scaled by 2 * (1 - spacing): 0.75 gives 0.6 * 0.5 = 0.3. Below it the
// chance moves towards 1: 0.25 gives 0.6 + 0.4 * 0.5 = 0.8.
TEST(StepRandomize, SpacingAdjustsTheChanceAfterASoundingStep)
{
    struct Case
    {
        float spacing;
        float chanceAfterOn;
    };
    // Base chance 0.6; the Part's examples and the two ends.
    const Case cases[] = {{0.5f, 0.6f}, {0.75f, 0.3f}, {0.25f, 0.8f}, {0.0f, 1.0f}, {1.0f, 0.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.spacing);
        auto settings = onOffOnly(0.6f, c.spacing);
        StepPulseSequencer beat;
        beat.setNumSteps(45);
        juce::Random random(1234);
        settings.randomize(beat, random);

        juce::Random replay(1234);
        bool last = false;
        std::vector<bool> expected;
        for (int i = 0; i < 45; ++i)
        {
            const float r = replay.nextFloat();
            const float chance = last ? c.chanceAfterOn : 0.6f;
            // The comparison is strict and nextFloat stays below 1, so a chance of 0 never fires
            // and a chance of 1 always does.
            last = chance > r;
            expected.push_back(last);
        }
        EXPECT_EQ(onFlags(beat), expected);
        EXPECT_EQ(settings.lastOn, expected.back());
    }
}

// The order is one nextInt for the slice count, then for each step a float for on/off, an int for
// the note and a float for the velocity. Off steps use up their note and velocity draws too.
// Spacing keeps its default of 0.5, so the chance is 0.5 after a sounding step as well.
TEST(StepRandomize, DrawsSlicesNotesAndVelocitiesInOrder)
{
    StepRandomize settings;
    settings.possibleSlices = {3, 5, 7};
    settings.possibleNotes = {0, 3, 9};
    settings.velocityRange = {0.25f, 0.75f};
    settings.triggerChance = 0.5f;
    StepPulseSequencer beat;
    beat.setNumSteps(4);
    TriggerCount notified(beat.broadcaster);
    juce::Random random(99);
    settings.randomize(beat, random);

    juce::Random replay(99);
    const int slices = settings.possibleSlices[std::size_t(replay.nextInt(3))];
    ASSERT_EQ(int(beat.steps.size()), slices);
    for (int i = 0; i < slices; ++i)
    {
        SCOPED_TRACE(i);
        const auto& step = beat.steps[std::size_t(i)];
        const float r = replay.nextFloat();
        EXPECT_EQ(step.enabled, 0.5f > r);
        // The listed notes are offsets from 36: 0, 3 and 9 become 36, 39 and 45.
        EXPECT_EQ(step.event.noteNum, settings.possibleNotes[std::size_t(replay.nextInt(3))] + 36);
        EXPECT_FLOAT_EQ(step.event.velocity, 0.5f * replay.nextFloat() + 0.25f);
        EXPECT_DOUBLE_EQ(step.time.start, double(i) / slices); // re-spaced
    }
    EXPECT_EQ(notified.count, 2); // the re-slicing and the randomizing
}

TEST(StepRandomize, EdgesOfTheSettings)
{
    StepPulseSequencer beat;
    beat.setNumSteps(8);
    beat.steps[2].enabled = true;
    beat.steps[2].event.velocity = 0.33f;

    StepRandomize nothing;
    nothing.noteOnOff = nothing.slice = nothing.noteNumbers = nothing.velocity = false;
    TriggerCount notified(beat.broadcaster);
    nothing.randomize(beat);
    // Listeners are told of a call even when it had nothing to change.
    EXPECT_EQ(notified.count, 1);
    EXPECT_EQ(beat.steps.size(), 8u);
    EXPECT_TRUE(beat.steps[2].enabled);

    for (float chance : {0.0f, 1.0f})
    {
        auto settings = onOffOnly(chance, 0.5f);
        settings.randomize(beat);
        EXPECT_EQ(onFlags(beat), std::vector<bool>(8, chance == 1.0f));
    }

    // Only empty steps are filled: an on step keeps everything.
    auto fill = onOffOnly(0.0f, 0.5f);
    // A chance of 0 would switch step 2 off if it were drawn for, so its staying on shows that it
    // was skipped. Equal range ends fix the velocity of the filled steps at 0.9.
    fill.onlyFillEmpty = true;
    fill.velocity = true;
    fill.velocityRange = {0.9f, 0.9f};
    // The pass with chance 1 left every step on, so they are cleared first.
    for (auto& step : beat.steps)
        step.enabled = false;
    beat.steps[2].enabled = true;
    fill.randomize(beat);
    EXPECT_TRUE(beat.steps[2].enabled);
    EXPECT_EQ(beat.steps[2].event.velocity, 0.33f);
    EXPECT_EQ(beat.steps[0].event.velocity, 0.9f);
}

TEST(StepRandomize, LastOnCarriesAcrossCalls)
{
    // Always on by itself, never right after a sounding step: each one-step
    // beat alternates with the one randomized before it.
    auto settings = onOffOnly(1.0f, 1.0f);
    std::vector<bool> results;
    for (int call = 0; call < 5; ++call)
    {
        // The beat is new in each round while settings is kept, so the alternation can only come
        // from lastOn.
        StepPulseSequencer beat;
        settings.randomize(beat);
        results.push_back(beat.steps[0].enabled);
    }
    EXPECT_EQ(results, (std::vector<bool>{true, false, true, false, true}));
}

TEST(StepRandomize, StatisticsOverManyPasses)
{
    struct Case
    {
        float chance;
        float spacing;
        double fraction; // long-run share of sounding steps
    };
    // In the long run a share p of the steps follows a sounding step and 1 - p an off one. The
    // second row solves to 1.3 p = 0.6, about 0.46, and the third to 0.8 p = 0.6, which is 0.75.
    const Case cases[] = {
        {0.3f, 0.5f, 0.3},
        {0.6f, 0.75f, 0.6 / 1.3}, // p = (1 - p) 0.6 + p 0.3
        {0.6f, 0.25f, 0.6 / 0.8}, // p = (1 - p) 0.6 + p 0.8
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.spacing);
        auto settings = onOffOnly(c.chance, c.spacing);
        juce::Random random(7);
        int on = 0, total = 0;
        StepPulseSequencer beat;
        beat.setNumSteps(45);
        for (int pass = 0; pass < 400; ++pass)
        {
            settings.randomize(beat, random);
            for (const auto& s : beat.steps)
                on += s.enabled ? 1 : 0;
            total += 45;
        }
        // 400 passes of 45 steps give 18000 samples, for which 0.02 is several standard
        // deviations; the fixed seed makes the result repeatable.
        EXPECT_NEAR(double(on) / total, c.fraction, 0.02);
    }

    StepRandomize all;
    all.possibleSlices = {3, 5};
    all.possibleNotes = {0, 3};
    all.velocityRange = {0.4f, 0.9f};
    juce::Random random(8);
    std::set<std::size_t> sliceCounts;
    std::set<int> notes;
    double velocitySum = 0;
    int count = 0;
    for (int pass = 0; pass < 2000; ++pass)
    {
        StepPulseSequencer beat;
        all.randomize(beat, random);
        sliceCounts.insert(beat.steps.size());
        for (const auto& s : beat.steps)
        {
            notes.insert(s.event.noteNum);
            ASSERT_GE(s.event.velocity, 0.4f);
            ASSERT_LE(s.event.velocity, 0.9f);
            velocitySum += s.event.velocity;
            ++count;
        }
    }
    // Comparing whole sets checks both ways: each allowed value turned up at least once, and no
    // other did.
    EXPECT_EQ(sliceCounts, (std::set<std::size_t>{3, 5}));
    EXPECT_EQ(notes, (std::set<int>{36, 39}));
    EXPECT_NEAR(velocitySum / count, 0.65, 0.01);
}

TEST(StepRandomize, PageSlices)
{
    // A page stands for nine counts, page * 9 + 1 to page * 9 + 9, so page 1 is 10 to 18. The 12
    // is already listed and keeps its place; the other eight are appended in order.
    StepRandomize settings;
    settings.possibleSlices = {2, 12};
    settings.currentPage = 1;
    settings.addPageSlices();
    EXPECT_EQ(settings.possibleSlices, (std::vector<int>{2, 12, 10, 11, 13, 14, 15, 16, 17, 18}));
    settings.addPageSlices();
    EXPECT_EQ(settings.possibleSlices.size(), 10u);

    // Pages a stored file may hold: the last one ends at 45, the others add
    // no count a beat cannot have.
    struct Case
    {
        int page;
        std::vector<int> added;
    };
    // Page 4 ends at 45, the most steps a beat takes, so page 5 would start past the end. The two
    // int limits do not fit an int once multiplied by nine and must still add nothing.
    const Case cases[] = {{4, {37, 38, 39, 40, 41, 42, 43, 44, 45}},
                          {5, {}},
                          {-1, {}},
                          {std::numeric_limits<int>::max(), {}},
                          {std::numeric_limits<int>::min(), {}}};
    for (const auto& c : cases)
    {
        StepRandomize loaded;
        loaded.possibleSlices.clear();
        loaded.currentPage = c.page;
        loaded.addPageSlices();
        EXPECT_EQ(loaded.possibleSlices, c.added) << c.page;
    }
}

TEST(StepRandomize, SavedShapeAndLoadedBounds)
{
    StepRandomize settings;
    settings.possibleNotes = {1, 4};
    const auto saved = TQ::Json::save(settings);
    EXPECT_EQ(saved, nlohmann::json::parse(R"({"triggerChance": 0.5, "noteOnOff": true, "onlyFillEmpty": false,
        "slice": true, "possibleSlices": [{"value": 2}, {"value": 4}, {"value": 8}], "noteNumbers": true,
        "possibleNotes": [{"value": 1}, {"value": 4}], "velocity": true,
        "velocityRange": {"start": 0.0, "end": 1.0}, "spacing": 0.5, "currentPage": 0})"));

    struct Case
    {
        const char* document;
        std::vector<int> slices;
        std::vector<int> notes;
        float start, end;
    };
    // Loading adjusts values instead of refusing the document. A range end below the start is
    // raised to it, and both are limited to 0 to 1. Slice counts outside 1 to 45, repeated counts
    // and notes outside 0 to 15 are dropped, and the order stays. An absent key keeps its default,
    // while a null list comes out empty.
    const Case cases[] = {
        {R"({"velocityRange": {"start": 0.7, "end": 0.2}})", {2, 4, 8}, {}, 0.7f, 0.7f},
        {R"({"velocityRange": {"start": -3, "end": 9}})", {2, 4, 8}, {}, 0.0f, 1.0f},
        {R"({"possibleSlices": [{"value": 0}, {"value": 45}, {"value": 46}, {"value": 1000000000}, {"value": 3},
             {"value": 3}, {"value": -2}], "possibleNotes": [{"value": 16}, {"value": 15}, {"value": -1}, {"value": 0}]})",
         {45, 3},
         {15, 0},
         0.0f,
         1.0f},
        {R"({"possibleSlices": null})", {}, {}, 0.0f, 1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.document);
        StepRandomize loaded;
        // Set to the opposite of its initial value, so a load that reset it would show.
        loaded.lastOn = true;
        TQ::Json::load(loaded, nlohmann::json::parse(c.document));
        EXPECT_EQ(loaded.possibleSlices, c.slices);
        EXPECT_EQ(loaded.possibleNotes, c.notes);
        EXPECT_EQ(loaded.velocityRange.getStart(), c.start);
        EXPECT_EQ(loaded.velocityRange.getEnd(), c.end);
        EXPECT_TRUE(loaded.lastOn); // not saved
    }
}
} // namespace
