// Views deleted or rebuilt in the middle of a gesture (a pattern switch, an
// undo, a lane removed) leave no transaction open, and the history keeps
// recording afterwards; undo waits for an open gesture.

#include "CirclesFixture.h"

using namespace CirclesTest;

TEST_F(Circles, DeletingTheLanesMidStrokeClosesItsTransactions)
{
    const auto p = stepPoint(0, 0, 0);
    press(p);
    ASSERT_EQ(undo.getDepth(), 2) << "the area's and the circle's";
    ASSERT_TRUE(beat(0, 0).steps[0].enabled);

    undo.undo(); // the undo key mid-stroke
    EXPECT_TRUE(beat(0, 0).steps[0].enabled) << "nothing is undone under an open gesture";

    display.reset(); // the pattern module rebuilt by a pattern switch
    EXPECT_EQ(undo.getDepth(), 0);
    EXPECT_EQ(lastStep(), "Pizza action") << "what the stroke changed is kept as one step";

    display = std::make_unique<SeqsDisplay>(container(), state.uiState);
    root.addAndMakeVisible(*display);
    display->setBounds(0, 0, 800, 300);
    const int before = steps();
    click(stepPoint(0, 1, 0));
    EXPECT_EQ(steps(), before + 1) << "the history records again";
}

TEST_F(Circles, ALaneRemovedMidStrokeLeavesOneOpenTransactionUntilTheRelease)
{
    press(stepPoint(1, 0, 0));
    auto& lanes = container().lanes;
    lanes.erase(lanes.begin() + 1);
    container().broadcaster.trigger(); // rows rebuilt: the pressed circle is gone
    EXPECT_EQ(undo.getDepth(), 1);
    drag(stepPoint(0, 1, 0)); // the target went with its row
    release(stepPoint(0, 1, 0));
    EXPECT_EQ(undo.getDepth(), 0);
    EXPECT_EQ(lastStep(), "Sequencer");
}

TEST_F(Circles, BeatsReSplitMidStrokeDropTheTargetStep)
{
    ui().setBrush(TQ::Sequencer::UIState::Brush::velocity);
    ui().setMode(TQ::Sequencer::UIState::Brush::velocity);
    const auto p = stepPoint(0, 0, 0);
    press(p);
    beat(0, 0).setNumSteps(5); // an undo or a menu entry elsewhere
    drag(p.translated(0.0f, -20.0f));
    release(p);
    EXPECT_EQ(undo.getDepth(), 0);
}
