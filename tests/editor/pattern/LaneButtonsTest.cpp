// The lane boxes over a real history: the face follows the brush in effect
// within a tick, each lane brush's effect and undo step, the lane limits,
// solo and mute, the wheel and the size modes.

#include "PatternFixture.h"

#include "editor/pattern/LaneButtons.h"
#include "editor/toolbar/widgets/ImageButtons.h"
#include "editor/toolbar/widgets/Outlines.h"
#include "sequencer/nodes/RenderResult.h"

#include <set>

using namespace PatternTest;
using namespace TQ::GUI::Plugins::Tambrix;
namespace Brush = TQ::Sequencer::UIState;

namespace
{
// Puts a column of lane boxes over the fixture's pattern 0 and its container, with helpers to
// reach a box, its buttons and its lane by the same index.
class LaneButtonsTest : public Fixture
{
protected:
    // Called by each test and not during set-up, so that a test can first change the number of
    // lanes.
    void build()
    {
        column = std::make_unique<LaneButtons>(state.uiState, PatternRef(patterns(), 0), container());
        root.addAndMakeVisible(*column);
        column->setBounds(0, 0, 80, 540);
    }
    // Destroys the column while the state and container it was built on still exist.
    void TearDown() override { column.reset(); }

    LaneBoxSwitch& box(int i) { return column->boxes[std::size_t(i)]->content; }
    // Works only while the box shows its lane buttons. Under a brush that acts on the whole lane
    // the content is another type, the cast gives null, and there is nothing to dereference.
    LaneContents& contents(int i) { return dynamic_cast<LaneBox*>(box(i).content.getComp())->contents; }
    TQ::Sequencer::Modifiers::TimedSteps& lane(int i) { return *container().lanes[std::size_t(i)]; }
    // The on flags of lane l, beat by beat.
    std::vector<std::vector<bool>> flags(int l)
    {
        // Builds a copy of the flags, so a saved result stays as it was when the lane changes
        // later.
        std::vector<std::vector<bool>> result;
        for (auto& beat : lane(l).pulses)
        {
            result.emplace_back();
            for (auto& step : beat->steps)
                result.back().push_back(step.enabled);
        }
        return result;
    }
    void clickImageButton(juce::Component* holderChild)
    {
        auto* button = dynamic_cast<ImageButton*>(holderChild);
        // The assertion leaves this helper only: the calling test goes on after a failure.
        ASSERT_NE(button, nullptr);
        press(button->getToggle().toggle, button->getToggle().toggle);
    }

    std::unique_ptr<LaneButtons> column;
};
} // namespace

TEST_F(LaneButtonsTest, OneBoxPerLaneFollowingTheLaneCount)
{
    build();
    const int lanes = int(container().lanes.size());
    ASSERT_EQ(int(column->boxes.size()), lanes);
    EXPECT_EQ(column->boxes[0]->getHeight(), 540 / lanes);
    // The 5 % gap above each box.
    EXPECT_EQ(box(0).getY(), juce::roundToInt(0.05f * float(540 / lanes)));

    container().insertLane(0);
    // The column learns of the new lane during a tick, so the boxes are counted after it.
    tick();
    EXPECT_EQ(int(column->boxes.size()), lanes + 1);
}

TEST_F(LaneButtonsTest, TheFaceFollowsTheBrushInEffectWithinATick)
{
    build();
    EXPECT_FALSE(box(0).showsOperateFace());
    // These brushes leave the lane buttons in place; the ones in the next loop swap them for the
    // face that acts on the whole lane.
    for (int brush : {Brush::copy, Brush::paste, Brush::velocity})
    {
        useBrush(brush);
        tick();
        EXPECT_FALSE(box(0).showsOperateFace()) << brush;
    }
    for (int brush : {Brush::slice, Brush::rotateRight, Brush::rotateLeft, Brush::mirror, Brush::randomize, Brush::fill})
    {
        useBrush(brush);
        tick();
        for (std::size_t i = 0; i < column->boxes.size(); ++i)
            EXPECT_TRUE(box(int(i)).showsOperateFace()) << brush;
    }
    useBrush(Brush::drum);
    tick();
    EXPECT_FALSE(box(1).showsOperateFace());
}

TEST_F(LaneButtonsTest, EachLaneBrushActsOnTheWholeLaneAsOneNamedStep)
{
    build();
    // Lane 1: every beat in 4 steps, the first one on.
    for (auto& beat : lane(1).pulses)
    {
        beat->setNumSteps(4);
        beat->steps[0].enabled = true;
    }
    // Lane 0 serves as a witness: its flags must be unchanged after all the brushes have been used
    // on lane 1.
    const auto others = flags(0);
    struct Case
    {
        int brush;
        const char* step;
        // For the random brush this stays empty, since its result cannot be predicted; only the
        // undo step is checked then.
        std::vector<bool> firstBeat; // empty: not checked
    };
    // The cases run in this order on one lane, each starting from the previous result. The on step
    // goes from 0 to 1, back to 0, and is mirrored to 3. The first fill finds a step on and clears
    // the lane, and the second finds it empty and fills it.
    const Case cases[] = {
        {Brush::rotateRight, "Shift Lane", {false, true, false, false}},
        {Brush::rotateLeft, "Shift Lane", {true, false, false, false}},
        {Brush::mirror, "Reverse Lane", {false, false, false, true}},
        {Brush::fill, "Clear/Fill Lane", {false, false, false, false}},
        {Brush::fill, "Clear/Fill Lane", {true, true, true, true}},
        {Brush::randomize, "Randomize Lane", {}},
    };
    for (const auto& c : cases)
    {
        useBrush(c.brush);
        tick();
        const int before = steps();
        // Looked up again for each case, after the tick, as the face depends on the brush. A null
        // here means that the box did not switch.
        auto* face = dynamic_cast<LaneOperateBackground*>(box(1).content.getComp());
        ASSERT_NE(face, nullptr);
        press(face->toggle, face->toggle);
        settle();
        EXPECT_EQ(steps(), before + 1) << c.step;
        EXPECT_EQ(lastStep(), c.step);
        if (!c.firstBeat.empty())
            EXPECT_EQ(flags(1)[0], c.firstBeat) << c.step;
    }
    EXPECT_EQ(flags(0), others);

    // Slice: every beat of the lane gets the stored count, held within 1…45.
    for (const auto& [stored, kept] : {std::pair{5, 5}, std::pair{300, 45}, std::pair{0, 1}})
    {
        // The value is stored out of range on purpose: the limit is applied when the lane is
        // split, so 300 gives 45 steps and 0 gives 1.
        state.uiState.sliceCount = stored;
        useBrush(Brush::slice);
        tick();
        auto* face = dynamic_cast<LaneOperateBackground*>(box(2).content.getComp());
        ASSERT_NE(face, nullptr);
        press(face->toggle, face->toggle);
        settle();
        EXPECT_EQ(lastStep(), "Split Lane");
        for (auto& beat : lane(2).pulses)
            EXPECT_EQ(int(beat->steps.size()), kept);
    }
}

TEST_F(LaneButtonsTest, RemoveOnTheLastLaneAndAddAtTheLimitChangeNothingButRecord)
{
    // The lanes are removed before the column is built, so it starts with a single box.
    while (container().lanes.size() > 1)
        container().lanes.erase(container().lanes.begin());
    build();
    ASSERT_EQ(column->boxes.size(), 1u);
    clickImageButton(contents(0).deleteHolder.getComp());
    settle();
    // The press is recorded as a step even though the last lane stays in place.
    EXPECT_EQ(lastStep(), "Remove Lane");
    EXPECT_EQ(container().lanes.size(), 1u);

    while (int(container().lanes.size()) < container().laneLimit)
        container().insertLane(0);
    // The column needs this tick to create boxes for the new lanes; the press on box 3 below
    // relies on them.
    tick();
    ASSERT_EQ(int(column->boxes.size()), container().laneLimit);
    const int before = steps();
    clickImageButton(contents(3).addHolder.getComp());
    settle();
    EXPECT_EQ(steps(), before + 1);
    EXPECT_EQ(lastStep(), "Add Lane");
    EXPECT_EQ(int(container().lanes.size()), container().laneLimit);
    // Another tick gives the column the chance to add a box, which it must not do at the limit.
    tick();
    EXPECT_EQ(int(column->boxes.size()), container().laneLimit);
}

TEST_F(LaneButtonsTest, SoloAndMuteSwitchTheirLane)
{
    build();
    clickImageButton(contents(1).soloHolder.getComp());
    // Lane 1 is soloed and lane 2 muted, so lane 0 shows what happens to a lane with neither
    // switch on.
    clickImageButton(contents(2).muteHolder.getComp());
    EXPECT_TRUE(lane(1).solo);
    EXPECT_FALSE(lane(1).mute);
    EXPECT_TRUE(lane(2).mute);
    EXPECT_FALSE(lane(0).solo || lane(0).mute);

    // What plays: only the soloed lane's notes, none of the muted one's.
    for (int l = 0; l < 3; ++l)
        for (auto& beat : lane(l).pulses)
            for (auto& step : beat->steps)
            {
                // Turns on every step and gives each of the three lanes its own note, 40, 41 and
                // 42, so that a rendered note tells which lane it came from.
                step.enabled = true;
                step.event.noteNum = 40 + l;
            }
    TQ::Sequencer::Modifiers::RenderResult out;
    container().render(out);
    // A set folds the repeated notes of a lane into one entry.
    std::set<int> notes;
    for (const auto& e : out.events)
        notes.insert(e.event.noteNum);
    // Note 40 is missing although its lane is not muted, because another lane is soloed; 42 is
    // missing as well.
    EXPECT_EQ(notes, (std::set<int>{41}));
}

TEST_F(LaneButtonsTest, TheWheelZoomsWithCtrlAndScrollsOtherwiseWithinZeroToOne)
{
    build();
    auto& s = state.uiState.scrolling;
    const auto wheel = [&](float dx, float dy, juce::ModifierKeys mods)
    {
        juce::MouseWheelDetails w{dx, dy, false, false, false};
        column->mouseWheelMove(TQ::Test::mouseAt(*column, 10, 10, mods), w);
    };
    // The two axes have opposite signs: a horizontal move of -0.25 raises scrollX by 0.25, while a
    // vertical move of 0.5 raises scrollY by 0.5.
    wheel(-0.25f, 0.5f, {});
    EXPECT_FLOAT_EQ(s.scrollX.value, 0.25f);
    EXPECT_FLOAT_EQ(s.scrollY.value, 0.5f);
    // Alt sends the vertical movement to the horizontal scroll: 0.25 + 0.5 gives 0.75, and scrollY
    // keeps its 0.5.
    wheel(0.0f, 0.5f, juce::ModifierKeys(juce::ModifierKeys::altModifier));
    EXPECT_FLOAT_EQ(s.scrollX.value, 0.75f);
    EXPECT_FLOAT_EQ(s.scrollY.value, 0.5f);
    // Both movements overshoot, so the zoom stops at its upper limit of 1.
    wheel(-2.0f, 2.0f, juce::ModifierKeys(juce::ModifierKeys::ctrlModifier));
    EXPECT_FLOAT_EQ(s.zoomX.value, 1.0f);
    EXPECT_FLOAT_EQ(s.zoomY.value, 1.0f);
    // The lower limit: 0.75 - 2 and 0.5 - 3 both end at 0.
    wheel(2.0f, -3.0f, {});
    EXPECT_FLOAT_EQ(s.scrollX.value, 0.0f);
    EXPECT_FLOAT_EQ(s.scrollY.value, 0.0f);
}

TEST_F(LaneButtonsTest, ButtonsFollowTheBoxHeight)
{
    // Reference 540 high: thresholds 21.6, 27 and 64.8.
    struct Case
    {
        int height, mode;
        bool addAndDelete;
    };
    // A lower box gets a higher mode, with one height in each band: 20 is below 21.6, 25 below 27,
    // 60 below 64.8, and 100 above them all.
    for (const auto& c : {Case{20, 3, false}, Case{25, 2, true}, Case{60, 1, true}, Case{100, 0, true}})
    {
        LaneBox b(PatternRef(patterns(), 0), container(), 0);
        root.addAndMakeVisible(b);
        // The size mode and the set of buttons are read straight after this call, so both have to
        // follow from setting the bounds, without a tick.
        b.setBounds(0, 0, 80, c.height);
        EXPECT_EQ(b.contents.sizeMode, c.mode) << c.height;
        EXPECT_NE(b.contents.soloHolder.getComp(), nullptr);
        EXPECT_NE(b.contents.muteHolder.getComp(), nullptr);
        // Solo and mute exist at all four heights, while add and delete are dropped in the
        // smallest mode.
        EXPECT_EQ(b.contents.addHolder.getComp() != nullptr, c.addAndDelete) << c.height;
        EXPECT_EQ(b.contents.deleteHolder.getComp() != nullptr, c.addAndDelete) << c.height;
    }
}

// Rows of 67 and 68 pixels round their boxes to either side of a size step:
// every lane still shows its buttons at one size.
TEST_F(LaneButtonsTest, EveryLaneShowsItsButtonsAtOneSize)
{
    while (container().lanes.size() < 4)
        container().insertLane(0);
    build();
    ASSERT_EQ(column->boxes.size(), 4u);
    // 270 pixels over four lanes is 67.5 each, so rows are 67 or 68 high. Without the 5 % gap
    // their boxes come to 64 and 65, on either side of the 64.8 threshold.
    column->setBounds(0, 0, 80, 270);
    std::set<int> heights, modes;
    for (int i = 0; i < 4; ++i)
    {
        heights.insert(box(i).getHeight());
        modes.insert(contents(i).sizeMode);
    }
    // Checks the premise first: if all boxes had one height, the next check would pass without
    // testing anything.
    ASSERT_EQ(heights, (std::set<int>{64, 65})) << "the rows no longer straddle the step";
    // Taken alone, a box of 65 would get mode 0 and one of 64 mode 1. All four share mode 1, the
    // one that fits the lowest box.
    EXPECT_EQ(modes, std::set<int>{1});
    for (int i = 1; i < 4; ++i)
        EXPECT_NEAR(contents(i).soloHolder.getWidth(), contents(0).soloHolder.getWidth(), 1) << i;
}
