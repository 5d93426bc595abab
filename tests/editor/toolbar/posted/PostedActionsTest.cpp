// Actions are posted and run later: by then the pattern, lane or view they
// were asked about may be gone. These cases run under AddressSanitizer in the
// sanitizer build.

#include "editor/toolbar/ActionsFixture.h"

namespace
{
using namespace ActionsTest;

// Gives each case an editor with patterns 0 to 2 shaped alike, so an edit that lands on the wrong
// pattern shows against its untouched neighbours.
class PostedActions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        while (e.patterns().size() < 3)
            e.patterns().insertPattern(e.patterns().size());
        for (int p = 0; p < 3; ++p)
        {
            shape(e.container(p), Bars{Bar{3, 4}, Bar{}});
            auto& beat = *e.container(p).lanes[1]->pulses[0];
            // Three different notes in lane 1's first beat make the order visible: a shift by 1
            // turns 40, 41, 42 into 42, 40, 41.
            beat.setNumSteps(3);
            for (int i = 0; i < 3; ++i)
                beat.steps[std::size_t(i)].event.noteNum = 40 + i;
        }
    }
    std::vector<int> notes(int pattern, int lane = 1)
    {
        std::vector<int> result;
        for (const auto& s : e.container(pattern).lanes[std::size_t(lane)]->pulses[0]->steps)
            result.push_back(s.event.noteNum);
        return result;
    }
    Editor e;
};

// Both posts name bar 1. Once the first has run only bar 0 is left, and the second must spare it:
// its 3 pulses remain.
TEST_F(PostedActions, TwoQuickDeletesOfABarDeleteOneBarEach)
{
    BarHelpers::deleteBar(e.ref(), 1, e.view.get());
    BarHelpers::deleteBar(e.ref(), 1, e.view.get());
    settle();
    EXPECT_EQ(e.container().time.bars, (Bars{Bar{3, 4}}));
    EXPECT_EQ(e.container().lanes[0]->pulses.count(), 3);
}

// After the first delete the old pattern 2 sits at index 1. A second post going by the index alone
// would take it too and leave 1 pattern instead of 2.
TEST_F(PostedActions, TwoQuickDeletesOfOnePatternDeleteIt)
{
    PatternHelpers::deletePattern(e.patterns(), 1, e.view.get());
    PatternHelpers::deletePattern(e.patterns(), 1, e.view.get());
    settle();
    EXPECT_EQ(e.patterns().size(), 2);
}

TEST_F(PostedActions, TwoQuickRemovalsOfOneLaneRemoveIt)
{
    LaneHelpers::removeLane(e.ref(), 0, e.view.get());
    LaneHelpers::removeLane(e.ref(), 0, e.view.get());
    settle();
    EXPECT_EQ(e.container().lanes.size(), 2u);
}

// The old pattern 2 has index 1 by the time the shift and the reverse run, so its notes prove that
// neither edit was passed on to it.
TEST_F(PostedActions, ALaneShiftAfterItsPatternWasDeletedDoesNothing)
{
    PatternHelpers::deletePattern(e.patterns(), 1, e.view.get());
    LaneHelpers::shiftLane(e.lane(1, 1), e.view.get(), 1);
    LaneHelpers::reverseLane(e.lane(1, 1), e.view.get());
    settle();
    ASSERT_EQ(e.patterns().size(), 2);
    EXPECT_EQ(notes(0), (std::vector<int>{40, 41, 42}));
    EXPECT_EQ(notes(1), (std::vector<int>{40, 41, 42}));
}

// The edits are asked for while the insert is still waiting, so they mean the pattern that ends up
// at index 2. The former pattern 0, now at 1, keeps its notes.
TEST_F(PostedActions, AnEditFindsItsPatternAfterAnInsertBeforeIt)
{
    PatternHelpers::insert(e.patterns(), -1, e.view.get()); // a new pattern 0
    LaneHelpers::shiftLane(e.lane(1, 1), e.view.get(), 1);
    BarHelpers::deleteBar(e.ref(1), 1, e.view.get());
    settle();
    ASSERT_EQ(e.patterns().size(), 4);
    EXPECT_EQ(notes(2), (std::vector<int>{42, 40, 41}));
    EXPECT_EQ(e.container(2).time.bars, (Bars{Bar{3, 4}}));
    EXPECT_EQ(notes(1), (std::vector<int>{40, 41, 42}));
}

TEST_F(PostedActions, AnUndoInBetweenReplacesThePatternsAndTheEditFindsNone)
{
    e.undo.beginTransaction();
    e.undo.markChanged();
    e.undo.endTransaction("Set up");
    LaneHelpers::shiftLane(e.lane(1), e.view.get(), 1);
    BarHelpers::clearBar(e.ref(), 0, e.view.get());
    e.undo.undo(); // loads the patterns anew before the posts run
    settle();
    // The undo brings back the state from before SetUp shaped it: one default bar with 4 pulses,
    // not the 3 + 4 of the two bars.
    EXPECT_EQ(e.container().lanes[1]->pulses.count(), 4);
    EXPECT_EQ(e.container().time.bars, (Bars{Bar{}}));
}

TEST_F(PostedActions, AViewDeletedBeforeThePostRunsLeavesNoStep)
{
    const int steps = e.steps();
    // The posts get a plain pointer to the view, which is deleted before settle() runs them. Both
    // have to notice that and change nothing: 3 lanes, 3 patterns, no new step.
    LaneHelpers::removeLane(e.ref(), 0, e.view.get());
    PatternHelpers::duplicate(e.patterns(), 0, e.view.get());
    e.view.reset();
    settle();
    EXPECT_EQ(e.steps(), steps);
    EXPECT_EQ(e.container().lanes.size(), 3u);
    EXPECT_EQ(e.patterns().size(), 3);
}

TEST_F(PostedActions, ALaneRemovedBeforeARandomizeIsLeftAlone)
{
    auto& settings = e.state.sequencer.randomizer.stepRandomize;
    settings.possibleSlices = {5};
    LaneHelpers::removeLane(e.ref(), 1, e.view.get());
    // The lane still exists when this is asked and is gone when it runs. The two lanes left must
    // keep their single steps.
    LaneHelpers::randomizeLane(settings, e.lane(1), e.view.get());
    settle();
    ASSERT_EQ(e.container().lanes.size(), 2u);
    for (const auto& lane : e.container().lanes)
        EXPECT_EQ(lane->pulses[1]->steps.size(), 1u);
}
} // namespace
