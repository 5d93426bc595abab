// The piano roll: where events lie, selecting by click and lasso, moving,
// stretching and deleting, and when its keys may act; and the clip view of
// the pattern list over it.

#include "CirclesFixture.h"

#include "editor/pattern/pianoroll/MultiSeq.h"
#include "RollFixture.h"

using namespace CirclesTest;


// The fixture's 800 x 450 pixels over 8 beats and 9 rows give 100 pixels a beat and 50 a row, and
// the pixel distances in the tests below rest on this. Rows count upwards while y grows downwards,
// so row 0 starts at y 400.
TEST_F(Roll, EventsLieByStartLengthAndRowFromTheBottom)
{
    add(0, 2.0, 1.0);
    add(8, 0.0, 8.0);
    EXPECT_EQ(boundsOf(0), juce::Rectangle<int>(200, 400, 100, 50));
    EXPECT_EQ(boundsOf(1).getY(), 0) << "row 8 is the top row";
    // Nine rows need ten lines, as both outer borders count.
    EXPECT_EQ(editor.rowGrid.lines.size(), 10u);
    EXPECT_EQ(PR::Geometry::handleWidth(1920), 3);
    EXPECT_EQ(PR::Geometry::handleWidth(499), 0);
}

TEST_F(Roll, PressesAddToTheSelectionAndMoveAllSelected)
{
    auto& a = add(0, 2.0, 1.0);
    auto& b = add(4, 4.0, 1.0);
    b.selected = true;
    // The centre lies away from both edges, where a press would begin a stretch instead of a move.
    const auto body = boundsOf(0).getCentre().toFloat();
    down(body);
    EXPECT_TRUE(a.selected && b.selected);
    drag(body.translated(-300.0f, -100.0f)); // three beats earlier, two rows up
    EXPECT_DOUBLE_EQ(a.grid.time.start, -1.0) << "times move freely";
    EXPECT_EQ(a.grid.row, 2);
    EXPECT_DOUBLE_EQ(b.grid.time.start, 1.0);
    EXPECT_EQ(b.grid.row, 6);
    // Distances count from the press, not from the previous drag. 440 pixels are more than eight
    // rows, which would take b from row 4 past the top.
    drag(body.translated(0.0f, -440.0f));
    EXPECT_EQ(b.grid.row, 8) << "rows stop at the top";
    up(body);
    EXPECT_FALSE(a.dragOrigin.time.start != 0.0 || a.dragOrigin.row != 0) << "the drag origins are cleared";
}

TEST_F(Roll, EdgesStretchAndAnEventShrunkToNothingGoes)
{
    auto& e = add(0, 2.0, 2.0);
    // The clip's own start is set to 0 so that the left edge's effect on it can be read below.
    e.clip.time = {0.0, 2.0};
    e.selected = true;
    const auto box = boundsOf(0);
    // The right edge to beat 6.
    down({float(box.getRight() - 1), float(box.getCentreY())});
    // The press decides what the drag does: mode 1 moves the right edge, mode 0 the left. The
    // point lies one pixel inside the box, since its right bound is already outside.
    ASSERT_EQ(editor.dragMode, 1);
    drag({600.0f, float(box.getCentreY())});
    EXPECT_DOUBLE_EQ(e.grid.time.length, 4.0);
    up({600.0f, 0.0f});

    // The left edge one beat later: start and offset move together.
    down({float(box.getX()), float(box.getCentreY())});
    // The box from before the first stretch still serves, as only the right edge has moved.
    ASSERT_EQ(editor.dragMode, 0);
    drag({300.0f, float(box.getCentreY())});
    EXPECT_DOUBLE_EQ(e.grid.time.start, 3.0);
    // The end stays at beat 6: one beat later at the start means one beat less in length, 4 to 3.
    // The clip's offset grows by the same beat, so the content keeps its place in time.
    EXPECT_DOUBLE_EQ(e.grid.time.length, 3.0);
    EXPECT_DOUBLE_EQ(e.clip.time.start, 1.0);
    // Past the end: length 0, deleted at the release.
    drag({790.0f, float(box.getCentreY())});
    // 790 pixels is beat 7.9, but the start stops at the end, beat 6, so the length does not turn
    // negative.
    EXPECT_DOUBLE_EQ(e.grid.time.length, 0.0);
    EXPECT_DOUBLE_EQ(e.grid.time.start, 6.0);
    up({790.0f, 0.0f});
    // The release destroys the event, so the reference e must not be used from here on.
    EXPECT_TRUE(events.events.empty());
    EXPECT_TRUE(editor.eventsList.holders.empty()) << "the holders follow";
}

TEST_F(Roll, LassoSelectsWhatItTouchesFromScratch)
{
    auto& a = add(0, 0.0, 1.0);
    auto& b = add(0, 4.0, 1.0);
    b.selected = true;
    down({50.0f, 300.0f}, juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier));
    EXPECT_TRUE(b.selected) << "Shift keeps the selection at the press";
    // The rectangle from (50, 300) to (150, 420) overlaps a, which covers x 0 to 100 from y 400
    // down, without enclosing it. Touching is enough; b starts at x 400, well outside.
    drag({150.0f, 420.0f});
    EXPECT_TRUE(a.selected);
    EXPECT_FALSE(b.selected) << "the first movement selects from scratch";
    up({150.0f, 420.0f});
    EXPECT_EQ(editor.lasso.rectHost.getComp(), nullptr);
    down({700.0f, 10.0f});
    EXPECT_FALSE(a.selected) << "a press on empty space clears the selection";
}

TEST(ClipView, ClipsBackToBackWithTheirOffsetsAtZero)
{
    TQ::Test::TemporaryHome home;
    State state;
    auto& patterns = state.sequencer.patterns;
    // Inserting at the current size appends, whatever number of patterns a new state starts with.
    while (patterns.patterns.size() < 3)
        patterns.insertPattern(int(patterns.patterns.size()));
    patterns.patterns[1]->container.time.bars = {{3, 4}, {6, 8}};
    TQ::Test::GUI::TestRoot root;
    root.setSize(800, 450);
    TQ::GUI::Plugins::Tambrix::MultiSeq view(state);
    root.addAndMakeVisible(view);
    view.setBounds(root.getLocalBounds());

    auto& events = view.events.events;
    ASSERT_EQ(events.size(), 3u);
    // Lengths count in quarters: 3/4 and 6/8 are three each, so the second pattern takes 6.
    const double lengths[] = {4.0, 6.0, 4.0};
    double start = 0.0;
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_DOUBLE_EQ(events[i]->grid.time.start, start);
        EXPECT_DOUBLE_EQ(events[i]->grid.time.length, lengths[i]);
        EXPECT_DOUBLE_EQ(events[i]->clip.time.start, 0.0) << "every clip shows its pattern from its first beat";
        EXPECT_EQ(events[i]->grid.row, 0);
        start += lengths[i];
    }
    EXPECT_EQ(view.events.numRows, 4);
    // The clips reach beat 14, yet the view's length is 8, so it is not the sum of the clips.
    EXPECT_DOUBLE_EQ(view.events.length, 8.0);

    auto& editor = view.getEditor();
    auto* clip = dynamic_cast<TQ::GUI::Plugins::Tambrix::ScrolledContainer*>(
        editor.eventsList.holders[0]->content.getComp());
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->content.isVisible());
    EXPECT_EQ(clip->content.getWidth(), clip->getWidth()) << "a 4-beat pattern fills its 4-beat clip";
    EXPECT_EQ(clip->content.name.getText(), patterns.patterns[0]->name);

    // Stretching the clip to 8 beats halves the miniature's scale.
    events[0]->grid.time.length = 8.0;
    view.controller.timeChanged.trigger();
    clip->resized();
    EXPECT_NEAR(clip->content.getWidth(), clip->getWidth() / 2, 1);

    // An offset moves the miniature left; a clip of no length shows none.
    events[0]->clip.time.start = 2.0;
    clip->resized();
    // An offset of 2 beats in a clip of 8 is a quarter of its width. One pixel of tolerance allows
    // for rounding to whole pixels.
    EXPECT_NEAR(clip->content.getX(), -clip->getWidth() / 4, 1);
    events[0]->grid.time.length = 0.0;
    clip->resized();
    EXPECT_FALSE(clip->content.isVisible());

    // Deleting a clip leaves the pattern in the list.
    for (auto& e : events)
        e->selected = true;
    view.controller.deleteSelected();
    EXPECT_TRUE(editor.eventsList.holders.empty());
    EXPECT_EQ(patterns.patterns.size(), 3u);
}
