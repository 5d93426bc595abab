// The step edits on the model: rotation, mirror, copy and paste, re-split,
// fill and clear, their undo steps, and edits that arrive after their beat
// has gone.

#include "CirclesFixture.h"

#include "gui/images/Images.h"
#include "sequencer/random/StepRandomize.h"

using namespace CirclesTest;
using TQ::Sequencer::TimedNoteEvent;

namespace
{
// A beat of four steps marked A…D by their notes, at uneven times.
void markFour(StepPulseSequencer& s)
{
    // The steps must exist before the loop indexes them.
    s.setNumSteps(4);
    for (int i = 0; i < 4; ++i)
    {
        s.steps[std::size_t(i)].event.noteNum = 60 + i;
        // The starts 0.03, 0.13, 0.23 and 0.33 differ from even quarters, so a test can tell
        // whether an edit has spaced the steps anew.
        s.steps[std::size_t(i)].time = {0.1 * i + 0.03, 0.07};
    }
}

std::vector<int> notes(const StepPulseSequencer& s)
{
    std::vector<int> n;
    for (const auto& step : s.steps)
        n.push_back(step.event.noteNum);
    return n;
}
} // namespace

TEST_F(Circles, RotationsAndMirrorMoveContentsAndRespace)
{
    struct Case
    {
        const char* name;
        std::function<void(StepPulseSequencer&, juce::Component*)> edit;
        std::vector<int> expected;
    };
    // A shift by 1 moves each step's content one place later and wraps the last to the front; -1
    // does the opposite. Both directions record the same undo name.
    const std::vector<Case> cases{
        {"Shift Beat", [](auto& s, auto* c) { Helpers::shiftStep(s, c, 1); }, {63, 60, 61, 62}},
        {"Shift Beat", [](auto& s, auto* c) { Helpers::shiftStep(s, c, -1); }, {61, 62, 63, 60}},
        {"Reverse Beat", [](auto& s, auto* c) { Helpers::reverseStep(s, c); }, {63, 62, 61, 60}},
    };
    for (const auto& c : cases)
    {
        auto& s = beat(0, 0);
        // Marking the beat again gives each case the same start, whatever the previous edit left.
        markFour(s);
        const int before = steps();
        c.edit(s, display.get());
        EXPECT_EQ(notes(s), (std::vector<int>{60, 61, 62, 63})) << "posted, so nothing has changed yet";
        // Runs the posted edit; before this the beat still has its old order.
        settle();
        EXPECT_EQ(notes(s), c.expected) << c.name;
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_DOUBLE_EQ(s.steps[std::size_t(i)].time.start, 0.25 * i);
            // The contents move but the times are laid out anew: each step starts on its quarter
            // and sounds for 98 % of it, 0.245 of 0.25.
            EXPECT_DOUBLE_EQ(s.steps[std::size_t(i)].time.length, 0.245);
        }
        // Each edit adds exactly one undo step.
        EXPECT_EQ(steps(), before + 1);
        EXPECT_EQ(lastStep(), c.name);
    }
}

TEST_F(Circles, CopyThreeIntoEightKeepsTheSourcesTimes)
{
    auto& source = beat(0, 0);
    auto& target = beat(0, 1);
    source.setNumSteps(3);
    source.steps[1].enabled = true;
    source.steps[1].event.noteNum = 40;
    // The target gets another gate and another count than the source, so that times worked out
    // from the target would differ from copied ones.
    target.length = 0.5;
    target.setNumSteps(8);

    Helpers::copySteps(source);
    EXPECT_EQ(steps(), 1) << "copying records nothing";
    Helpers::pasteSteps(target, display.get());

    // Pasting acts at once, unlike the posted shifts and mirror, so no settling is needed. The
    // target takes the source's count, three, in place of its own eight.
    ASSERT_EQ(target.steps.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(target.steps[i].time.start, source.steps[i].time.start);
        EXPECT_EQ(target.steps[i].time.length, source.steps[i].time.length) << "the target's gate is not applied";
    }
    EXPECT_TRUE(target.steps[1].enabled);
    EXPECT_EQ(target.steps[1].event.noteNum, 40);
    EXPECT_EQ(lastStep(), "Paste Circle");
}

TEST_F(Circles, PasteBeforeAnyCopyPastesOneOffStepOverTheBeat)
{
    // The clipboard is reached without any state of the fixture, so steps copied by an earlier
    // test could still be in it.
    Helpers::getNoteClipboard().clear();
    auto& s = beat(1, 2);
    markFour(s);
    Helpers::pasteSteps(s, display.get());
    // An empty clipboard still makes a real edit: the four steps are replaced by one default step,
    // and an undo step is recorded.
    ASSERT_EQ(s.steps.size(), 1u);
    const auto& step = s.steps[0];
    EXPECT_FALSE(step.enabled);
    EXPECT_EQ(step.time.start, 0.0);
    EXPECT_EQ(step.time.length, 1.0);
    EXPECT_EQ(step.event.noteNum, 36);
    EXPECT_FLOAT_EQ(step.event.velocity, 0.8f);
    EXPECT_EQ(lastStep(), "Paste Circle");
}

TEST_F(Circles, ResplitKeepsTheFirstStepsAndAppendsOffOnes)
{
    auto& s = beat(0, 0);
    s.setNumSteps(4);
    // Steps 1 and 3 get notes 41 and 43 and a velocity of 0.3, unlike the defaults of 36 and 0.8,
    // so kept steps can be told from appended ones.
    for (int i : {1, 3})
    {
        s.steps[std::size_t(i)].enabled = true;
        s.steps[std::size_t(i)].event = {1.0f, 0.0f, 0.0f, 40 + i, 0.3f, 1};
    }
    const int before = steps();
    Helpers::setNumSlices(s, display.get(), 6);
    ASSERT_EQ(s.steps.size(), 6u);
    EXPECT_TRUE(s.steps[1].enabled && s.steps[3].enabled);
    EXPECT_EQ(s.steps[3].event.noteNum, 43);
    EXPECT_FLOAT_EQ(s.steps[3].event.velocity, 0.3f);
    for (std::size_t i : {4u, 5u})
    {
        EXPECT_FALSE(s.steps[i].enabled);
        EXPECT_EQ(s.steps[i].event.noteNum, 36);
        EXPECT_FLOAT_EQ(s.steps[i].event.velocity, 0.8f);
    }
    // The kept steps are respaced as well: step 3 moves from 3/4 to 3/6 of the beat.
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(s.steps[i].time.start, double(i) / 6.0, 1e-12);
    EXPECT_EQ(lastStep(), "Split");

    // A smaller count cuts from the end, so step 1 survives and the contents of step 3 are lost.
    Helpers::setNumSlices(s, display.get(), 2);
    EXPECT_EQ(s.steps.size(), 2u);
    EXPECT_TRUE(s.steps[1].enabled);
    EXPECT_EQ(steps(), before + 2);

    Helpers::setNumSlices(s, display.get(), 2);
    EXPECT_EQ(steps(), before + 2) << "the same count records nothing";

    // Counts the circles cannot show are kept within 1…45.
    Helpers::setNumSlices(s, display.get(), 0);
    EXPECT_EQ(s.steps.size(), 1u);
    Helpers::setNumSlices(s, display.get(), 1000);
    EXPECT_EQ(s.steps.size(), 45u);
}

TEST_F(Circles, FillChangesOnlyWhatDiffersAndClearOnlyWhatIsOn)
{
    auto& s = beat(0, 0);
    s.setNumSteps(3);
    // The chosen note counts from 36, so 2 stands for note 38, the value the steps are given
    // below.
    state.uiState.getNoteNum = [] { return 2; };
    const float v = state.uiState.velocityParam.getValue();
    // Sets every step to just what a fill would write, keeping its time, so that the first fill
    // finds nothing to change.
    for (auto& step : s.steps)
        step = {step.time, {1.0f, 0.0f, 0.0f, 38, v, 1}, true};
    const int before = steps();

    EXPECT_FALSE(Helpers::fillCircle(s, display.get(), state.uiState));
    EXPECT_EQ(steps(), before);

    // One differing value in one step is enough for the fill to act and record.
    s.steps[2].event.velocity = 0.5f;
    EXPECT_TRUE(Helpers::fillCircle(s, display.get(), state.uiState));
    EXPECT_FLOAT_EQ(s.steps[2].event.velocity, v);
    EXPECT_EQ(lastStep(), "Fill Circle");

    EXPECT_TRUE(Helpers::clearCircle(s, display.get()));
    EXPECT_EQ(lastStep(), "Turn Off Notes");
    EXPECT_EQ(s.steps[0].event.noteNum, 38) << "clearing keeps the notes";
    // All steps are off by now, so a second clear returns false and records nothing.
    EXPECT_FALSE(Helpers::clearCircle(s, display.get()));
    // Of the four calls only one fill and one clear changed something.
    EXPECT_EQ(steps(), before + 2);
}

TEST_F(Circles, PostedEditsOfABeatThatHasGoneChangeNothing)
{
    auto& lanes = container().lanes;
    // The lane owns this beat, so the reference dangles once the lane is erased and nothing after
    // that may use it. The three posted edits are still waiting at that moment, and each must
    // notice that its beat has gone before touching it.
    auto& doomed = *lanes[2]->pulses[0];
    markFour(doomed);
    const int before = steps();
    Helpers::shiftStep(doomed, display.get(), 1);
    Helpers::reverseStep(doomed, display.get());
    Helpers::randomizeStep(doomed, display.get(), state.uiState.randomizer);
    lanes.erase(lanes.begin() + 2); // the beat is gone before the posts run
    container().broadcaster.trigger();
    settle();
    EXPECT_EQ(steps(), before);

    // A beat that stays is edited; without settings nothing is posted at all.
    auto& kept = beat(0, 0);
    markFour(kept);
    // Taken after the marking, which itself changes the document.
    const auto document = json();
    Helpers::randomizeStep(kept, display.get(), nullptr);
    settle();
    EXPECT_EQ(json(), document);
    EXPECT_EQ(steps(), before);
}

TEST_F(Circles, MenuEntriesOfAGoneBeatDoNothing)
{
    auto& lanes = container().lanes;
    auto& doomed = *lanes[2]->pulses[0];
    // The menu is built while the beat exists and its actions run after the erase, as when a lane
    // goes while the menu is open.
    auto menu = Helpers::getStepMenu(doomed, display.get(), state.uiState);
    lanes.erase(lanes.begin() + 2);
    container().broadcaster.trigger();
    const int before = steps();
    // The second argument makes the iterator enter the sub menus too, so the slice entries are run
    // along with the top ones.
    for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
        if (auto& item = it.getItem(); item.action)
            item.action();
    settle();
    EXPECT_EQ(steps(), before);
}

TEST(StepMenu, ItemsShortcutsAndSliceSubMenus)
{
    TQ::Test::TemporaryHome home;
    State state;
    juce::Component comp;
    StepPulseSequencer s;
    // Nothing is chosen from this menu, only read, so a beat outside any lane and a bare component
    // will do.
    auto menu = Helpers::getStepMenu(s, &comp, state.uiState);
    std::vector<std::pair<juce::String, juce::String>> top;
    std::vector<std::pair<juce::String, int>> subs;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        auto& item = it.getItem();
        if (item.subMenu != nullptr)
            subs.emplace_back(item.text, item.subMenu->getNumItems());
        else
            top.emplace_back(item.text, item.shortcutKeyDescription);
    }
    const std::vector<std::pair<juce::String, juce::String>> expected{
        {"Copy", "C"},          {"Paste", "V"},          {"Clear", "Shift"},     {"Fill", "Shift"},
        {"Mirror", "Down Arrow"}, {"Shift Right", "Right Arrow"}, {"Shift Left", "Left Arrow"}};
    EXPECT_EQ(top, expected);
    // These four menus cover 1 to 42, fewer than the 45 steps a beat can be split into.
    const std::vector<std::pair<juce::String, int>> expectedSubs{
        {"Slice 1-9", 9}, {"Slice 10-19", 10}, {"Slice 20-29", 10}, {"Slice 30-42", 13}};
    EXPECT_EQ(subs, expectedSubs);

    // The upper bound is exclusive: 30 to 43 gives the 13 entries 30 to 42, and 1 to 10 gives
    // nine.
    auto high = Helpers::addSliceMenu(s, &comp, 30, 43);
    juce::PopupMenu::MenuItemIterator it(high);
    ASSERT_TRUE(it.next());
    EXPECT_EQ(it.getItem().text, "30pc");
    EXPECT_TRUE(it.getItem().shortcutKeyDescription.isEmpty());
    auto low = Helpers::addSliceMenu(s, &comp, 1, 10);
    // The digit advances with the menu, so the entry for n slices must show the key n.
    int digit = 1;
    for (juce::PopupMenu::MenuItemIterator i(low); i.next(); ++digit)
        EXPECT_EQ(i.getItem().shortcutKeyDescription, juce::String(digit));
}

TEST(SliceDrag, NoMovementKeepsEveryCountAndDragsStayWithinRange)
{
    // A press without movement must give back the count it began with, so rounding may not shift
    // any of the 45 counts.
    for (int n = 1; n <= 45; ++n)
        EXPECT_EQ(Helpers::sliceCountForDrag(n, 0.0f, 80.0f), n) << n;
    // Upward movement is negative in y and raises the count; a drag of one full height, 80 pixels,
    // takes 4 to 6.
    EXPECT_EQ(Helpers::sliceCountForDrag(4, -80.0f, 80.0f), 6) << "one circle height up adds about two";
    EXPECT_EQ(Helpers::sliceCountForDrag(4, -8000.0f, 80.0f), 45);
    EXPECT_EQ(Helpers::sliceCountForDrag(4, 8000.0f, 80.0f), 1);
    EXPECT_EQ(Helpers::sliceCountForDrag(7, -50.0f, 0.0f), 7) << "a circle of no height keeps the count";
    // The range applies even without movement, so a count of 90 comes back as 45.
    EXPECT_EQ(Helpers::sliceCountForDrag(90, 0.0f, 80.0f), 45);
}

TEST(BrushCursor, NamesAndRenderingAtTheImageMapsScale)
{
    EXPECT_EQ(Helpers::getBrushCursorName(9, 0), "ShiftPointer.png");
    // Brush 0 puts the second argument into its name, while 9 names a fixed picture. Numbers
    // outside the known brushes, such as -1 and 10, give an empty name.
    EXPECT_EQ(Helpers::getBrushCursorName(0, 7), "DrumPointer 7");
    EXPECT_TRUE(Helpers::getBrushCursorName(10, 0).isEmpty());
    EXPECT_TRUE(Helpers::getBrushCursorName(-1, 0).isEmpty());

    TQ::Test::TemporaryHome home;
    State state;
    state.uiState.setMode(TQ::Sequencer::UIState::Brush::fill);
    auto& map = TQ::GUI::ImageMap::getMap();
    // The image map is shared by the whole process, so its scale is kept here and put back at the
    // end for later tests.
    const float scale = map.scale;
    Helpers::getBrushCursor(state.uiState);
    // A reference to the map's entry, so that each later rendering can be read through it.
    auto& info = map.entries["ShiftPointer.png"];
    ASSERT_TRUE(info.image.isValid()) << "the embedded cursor picture";
    EXPECT_EQ(info.image.getWidth(), 64);
    // Image equality compares the shared pixel data, not the pixels, so it shows that nothing was
    // rendered again. This copy also keeps the first picture's data alive for the comparison.
    const auto first = info.image;
    Helpers::getBrushCursor(state.uiState);
    EXPECT_TRUE(info.image == first) << "the same scale reuses the picture";
    map.scale = 2.0f;
    Helpers::getBrushCursor(state.uiState);
    // A changed scale renders the picture anew at twice the width, 64 to 128.
    EXPECT_EQ(info.image.getWidth(), 128);
    map.scale = scale;
}
