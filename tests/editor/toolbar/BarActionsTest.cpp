// The bar and lane actions over a pattern of a 3/4 and a 4/4 bar and three
// lanes: what each does to the pattern, the one named undo step it leaves,
// and that undoing it brings back the state before it.

#include "ActionsFixture.h"

namespace
{
using namespace ActionsTest;

// One row of the table below. The fixture runs prepare in SetUp; the test body then calls act,
// lets the posted work run, and calls check before it undoes the step.
struct Case
{
    const char* name;
    // Otherwise it must equal the name of the history's newest step, so renaming an action's undo
    // step breaks its row.
    const char* step; // null: refused before posting, no step
    std::function<void(Editor&)> prepare; // recorded as a step of its own before the action
    std::function<void(Editor&)> act;
    std::function<void(Editor&)> check;
};

EventsContainer& c(Editor& e)
{
    return e.container();
}

TimedSteps& laneOf(Editor& e, int l)
{
    return *e.container().lanes[std::size_t(l)];
}

// Rows without preparation still get a "Set up" step, because the fixture records one whatever
// prepare did.
void noSetUp(Editor&) {}

// Gives a beat n steps whose notes count up from 40, so that a changed order shows: n = 3 makes
// 40, 41, 42.
void numberSteps(StepPulseSequencer& beat, int n)
{
    beat.setNumSteps(n);
    for (int i = 0; i < n; ++i)
        beat.steps[std::size_t(i)].event.noteNum = 40 + i; // a, b, c ...
}

// Unless prepare reshapes it, a row starts from a 3/4 and a 4/4 bar, seven beats in all. The marks
// are then 50 to 56 in lane 0, 70 to 76 in lane 1 and 90 to 96 in lane 2. A 36 in an expected list
// is the default note of a newly made beat.
const std::vector<Case> cases{
    {"AppendAfterA34BarAddsA34Bar", "Add Bar", [](Editor& e) { shape(c(e), Bars{Bar{}, Bar{3, 4}}); },
     [](Editor& e) { BarHelpers::createBar(e.ref(), e.view.get()); },
     [](Editor& e) {
         EXPECT_EQ(c(e).time.bars, (Bars{Bar{}, Bar{3, 4}, Bar{3, 4}}));
         for (auto& lane : c(e).lanes)
             EXPECT_EQ(lane->pulses.count(), 10);
         // Prepare swapped the two bars, so there are still 4 + 3 = 7 marked beats; the appended
         // bar brings three default ones.
         EXPECT_EQ(marks(laneOf(e, 2)), (std::vector<int>{90, 91, 92, 93, 94, 95, 96, 36, 36, 36}));
     }},
    {"InsertAtMinusOneAddsA44BarInFront", "Insert Bar", noSetUp,
     [](Editor& e) { BarHelpers::insertBar(e.ref(), -1, e.view.get()); },
     [](Editor& e) {
         EXPECT_EQ(c(e).time.bars, (Bars{Bar{}, Bar{3, 4}, Bar{}}));
         // Index -1 means before the first bar: four new beats push the old seven back unchanged.
         EXPECT_EQ(marks(laneOf(e, 0)), (std::vector<int>{36, 36, 36, 36, 50, 51, 52, 53, 54, 55, 56}));
     }},
    {"InsertAfterTheFirstBarRepeatsItsSignature", "Insert Bar", noSetUp,
     [](Editor& e) { BarHelpers::insertBar(e.ref(), 0, e.view.get()); },
     [](Editor& e) {
         EXPECT_EQ(c(e).time.bars, (Bars{Bar{3, 4}, Bar{3, 4}, Bar{}}));
         // The new bar lands between the old ones, so its three default beats follow 72 and the
         // 4/4 bar resumes at 73.
         EXPECT_EQ(marks(laneOf(e, 1)), (std::vector<int>{70, 71, 72, 36, 36, 36, 73, 74, 75, 76}));
     }},
    {"DuplicateCopiesTheBarAfterIt", "Duplicate Bar", noSetUp,
     [](Editor& e) { BarHelpers::duplicateBar(e.ref(), 0, e.view.get()); },
     [](Editor& e) {
         EXPECT_EQ(c(e).time.bars, (Bars{Bar{3, 4}, Bar{3, 4}, Bar{}}));
         EXPECT_EQ(marks(laneOf(e, 2)), (std::vector<int>{90, 91, 92, 90, 91, 92, 93, 94, 95, 96}));
     }},
    {"PasteOntoTheLastBarLeavesNoOldBeats", "Paste Bar", [](Editor& e) { c(e).copyBar(0); },
     [](Editor& e) { BarHelpers::pasteBar(e.ref(), 1, e.view.get()); },
     [](Editor& e) {
         EXPECT_EQ(c(e).time.bars, (Bars{Bar{3, 4}, Bar{3, 4}}));
         for (int l = 0; l < 3; ++l)
         {
             const int b = 50 + 20 * l;
             // The four beats of the old 4/4 bar give way to copies of the first three. Lane 1,
             // for example, reads 70, 71, 72, 70, 71, 72, and a leftover 76 would show as a
             // seventh mark.
             EXPECT_EQ(marks(laneOf(e, l)), (std::vector<int>{b, b + 1, b + 2, b, b + 1, b + 2}));
         }
     }},
    {"PasteFromFewerLanesRefitsTheOthers", "Paste Bar",
     [](Editor& e) {
         c(e).copyBar(0);
         // Cuts the clipboard to lane 0 while the pattern has three lanes, so lanes 1 and 2 have
         // nothing to receive.
         BarClipboard::getInstance()->lanes.resize(1);
     },
     [](Editor& e) { BarHelpers::pasteBar(e.ref(), 1, e.view.get()); },
     [](Editor& e) {
         EXPECT_EQ(marks(laneOf(e, 0)), (std::vector<int>{50, 51, 52, 50, 51, 52}));
         // The other lanes keep the first three beats of their old 4/4 bar.
         EXPECT_EQ(marks(laneOf(e, 1)), (std::vector<int>{70, 71, 72, 73, 74, 75}));
         // Three beats per bar in two bars makes six, each still one quarter long after the refit.
         EXPECT_EQ(lengths(laneOf(e, 2)), (std::vector<double>(6, 1.0)));
     }},
    {"PasteWithAnEmptyClipboardIsRefused", nullptr, noSetUp,
     [](Editor& e) { BarHelpers::pasteBar(e.ref(), 1, e.view.get()); },
     [](Editor& e) { EXPECT_EQ(c(e).time.bars, (Bars{Bar{3, 4}, Bar{}})); }},
    {"ClearLeavesOneSilentStepUpToTheGate", "Clear Bar",
     [](Editor& e) {
         for (auto& lane : c(e).lanes)
             for (auto& beat : lane->pulses)
             {
                 // Five enabled steps per beat differ from the cleared state in both count and
                 // enabling, so a beat that clearing missed cannot pass.
                 beat->setNumSteps(5);
                 for (auto& s : beat->steps)
                     s.enabled = true;
             }
     },
     [](Editor& e) { BarHelpers::clearBar(e.ref(), 1, e.view.get()); },
     [](Editor& e) {
         for (auto& lane : c(e).lanes)
         {
             // Beats 0 to 2 belong to the first bar and must keep their five steps; the second
             // bar, the one cleared, owns beats 3 to 6.
             for (int i = 0; i < 3; ++i)
                 EXPECT_EQ(lane->pulses[std::size_t(i)]->steps.size(), 5u);
             for (int i = 3; i < 7; ++i)
             {
                 const auto& beat = *lane->pulses[std::size_t(i)];
                 ASSERT_EQ(beat.steps.size(), 1u);
                 EXPECT_FALSE(beat.steps[0].enabled);
                 EXPECT_EQ(beat.steps[0].time.start, 0.0);
                 EXPECT_EQ(beat.steps[0].time.length, beat.length);
             }
         }
     }},
    {"DeleteRemovesTheBarsBeats", "Delete Bar", noSetUp,
     [](Editor& e) { BarHelpers::deleteBar(e.ref(), 0, e.view.get()); },
     [](Editor& e) {
         EXPECT_EQ(c(e).time.bars, (Bars{Bar{}}));
         // The first bar owned beats 0 to 2, marked 50 to 52, so lane 0 now begins at 53.
         EXPECT_EQ(marks(laneOf(e, 0)), (std::vector<int>{53, 54, 55, 56}));
     }},
    {"DeleteOfTheOnlyBarIsRefused", nullptr, [](Editor& e) { shape(c(e), Bars{Bar{3, 4}}); },
     [](Editor& e) { BarHelpers::deleteBar(e.ref(), 0, e.view.get()); },
     [](Editor& e) { EXPECT_EQ(c(e).time.bars, (Bars{Bar{3, 4}})); }},
    {"ShiftRotatesEveryBeatAndKeepsSingleSteps", "Shift Lane",
     [](Editor& e) {
         numberSteps(*laneOf(e, 0).pulses[0], 3);
         // Beat 1 has a single step with an off-grid time. Rotating one step changes nothing, so
         // this time must come through as it is, not be reset to fill the beat.
         laneOf(e, 0).pulses[1]->steps[0].time = {0.25, 0.5};
     },
     [](Editor& e) { LaneHelpers::shiftLane(e.lane(0), e.view.get(), 1); },
     [](Editor& e) {
         const auto& beat = *laneOf(e, 0).pulses[0];
         EXPECT_EQ(beat.steps[0].event.noteNum, 42); // (a, b, c) -> (c, a, b)
         EXPECT_EQ(beat.steps[1].event.noteNum, 40);
         EXPECT_EQ(beat.steps[2].event.noteNum, 41);
         // The notes move but the timing stays an even grid: the step now at index 1 starts at
         // 1/3, whichever note it carries.
         EXPECT_DOUBLE_EQ(beat.steps[1].time.start, 1.0 / 3.0);
         EXPECT_DOUBLE_EQ(beat.steps[2].time.length, beat.length / 3.0);
         const auto& single = laneOf(e, 0).pulses[1]->steps[0].time;
         EXPECT_EQ(single.start, 0.25);
         EXPECT_EQ(single.length, 0.5);
     }},
    {"ShiftBackwards", "Shift Lane", [](Editor& e) { numberSteps(*laneOf(e, 2).pulses[4], 3); },
     [](Editor& e) { LaneHelpers::shiftLane(e.lane(2), e.view.get(), -1); },
     [](Editor& e) {
         const auto& beat = *laneOf(e, 2).pulses[4];
         // One step back turns (40, 41, 42) into (41, 42, 40).
         EXPECT_EQ(beat.steps[0].event.noteNum, 41);
         EXPECT_EQ(beat.steps[2].event.noteNum, 40);
     }},
    {"ReverseTurnsEveryBeatRound", "Reverse Lane", [](Editor& e) { numberSteps(*laneOf(e, 1).pulses[2], 3); },
     [](Editor& e) { LaneHelpers::reverseLane(e.lane(1), e.view.get()); },
     [](Editor& e) {
         const auto& beat = *laneOf(e, 1).pulses[2];
         EXPECT_EQ(beat.steps[0].event.noteNum, 42);
         EXPECT_EQ(beat.steps[2].event.noteNum, 40);
         // The order of the notes is reversed, not the times: the last step still starts at 2/3.
         EXPECT_DOUBLE_EQ(beat.steps[2].time.start, 2.0 / 3.0);
     }},
    {"RandomizeAppliesTheSettingsToEveryBeat", "Randomize Lane",
     [](Editor& e) {
         auto& settings = e.state.sequencer.randomizer.stepRandomize;
         settings.slice = true;
         // With 3 as the sole choice the random result is fixed, so the check can ask for an exact
         // step count.
         settings.possibleSlices = {3};
     },
     [](Editor& e) {
         LaneHelpers::randomizeLane(e.state.sequencer.randomizer.stepRandomize, e.lane(1), e.view.get());
     },
     [](Editor& e) {
         for (auto& beat : laneOf(e, 1).pulses)
             EXPECT_EQ(beat->steps.size(), 3u);
         // Lane 0 was not the target and keeps its one step per beat.
         EXPECT_EQ(laneOf(e, 0).pulses[0]->steps.size(), 1u);
     }},
    {"AddLaneAtMinusOnePutsItFirst", "Add Lane", noSetUp,
     [](Editor& e) { LaneHelpers::addLane(e.ref(), -1, e.view.get()); },
     [](Editor& e) {
         ASSERT_EQ(c(e).lanes.size(), 4u);
         EXPECT_EQ(marks(laneOf(e, 0)), (std::vector<int>(7, 36)));
         EXPECT_EQ(lengths(laneOf(e, 0)), (std::vector<double>(7, 1.0)));
         // The former first lane moves to index 1 with its marks intact.
         EXPECT_EQ(marks(laneOf(e, 1))[0], 50);
     }},
    {"AddLaneAfterTheLast", "Add Lane", noSetUp, [](Editor& e) { LaneHelpers::addLane(e.ref(), 2, e.view.get()); },
     [](Editor& e) {
         ASSERT_EQ(c(e).lanes.size(), 4u);
         // The index names the lane to insert after, so 2 leaves the old last lane in place and
         // the new one becomes lane 3.
         EXPECT_EQ(marks(laneOf(e, 2))[0], 90);
         EXPECT_EQ(marks(laneOf(e, 3))[0], 36);
     }},
    {"SeventeenthLaneIsRefusedInsideItsStep", "Add Lane",
     [](Editor& e) {
         // Fills the pattern to sixteen lanes directly on the container, so these insertions
         // become part of the "Set up" step. The refusal happens after the action has opened its
         // transaction, which is why a named step is expected although the lane count stays the
         // same.
         while (c(e).lanes.size() < 16)
             c(e).insertLane(0);
     },
     [](Editor& e) { LaneHelpers::addLane(e.ref(), 0, e.view.get()); },
     [](Editor& e) { EXPECT_EQ(c(e).lanes.size(), 16u); }},
    {"RemoveLane", "Remove Lane", noSetUp, [](Editor& e) { LaneHelpers::removeLane(e.ref(), 1, e.view.get()); },
     [](Editor& e) {
         ASSERT_EQ(c(e).lanes.size(), 2u);
         // Lane 2, marked from 90, closes the gap left by lane 1.
         EXPECT_EQ(marks(laneOf(e, 1))[0], 90);
     }},
    {"RemoveTheOnlyLaneIsRefusedInsideItsStep", "Remove Lane", [](Editor& e) { c(e).lanes.resize(1); },
     [](Editor& e) { LaneHelpers::removeLane(e.ref(), 0, e.view.get()); },
     [](Editor& e) { EXPECT_EQ(c(e).lanes.size(), 1u); }},
};

// Builds a fresh editor for each row and brings it to the row's starting state, with that state
// recorded in the history.
class BarActions : public ::testing::TestWithParam<Case>
{
protected:
    void SetUp() override
    {
        // The clipboard is shared by the whole process, so a bar copied by an earlier row would
        // still be there. It must be emptied before prepare, which may copy a bar for its own row.
        auto* clipboard = BarClipboard::getInstance();
        clipboard->bar = nullptr;
        clipboard->lanes.clear();
        shape(editor.container(), Bars{Bar{3, 4}, Bar{}});
        GetParam().prepare(editor);
        // Closes the preparation as a step of its own. Without it, undoing the action would have
        // no recorded starting state to return to, and the comparison with the state before the
        // action would fail.
        editor.undo.beginTransaction();
        editor.undo.markChanged();
        editor.undo.endTransaction("Set up");
    }
    Editor editor;
};

TEST_P(BarActions, ChangesThePatternInOneStepThatUndoTakesBack)
{
    const auto& param = GetParam();
    // Taken after the set-up step, so it is the state that one undo must restore.
    const auto before = editor.json();
    const int stepsBefore = editor.steps();
    param.act(editor);
    // Actions post their work instead of doing it in the call. Nothing may have changed until
    // settle() runs the queue, and check would read the old pattern if it came first.
    EXPECT_TRUE(sameJson(editor.json(), before)) << "the action runs after the call returned";
    settle();
    param.check(editor);

    // A refused action must leave neither a step nor a change, and there is nothing to undo, so
    // the row ends here.
    if (param.step == nullptr)
    {
        EXPECT_EQ(editor.steps(), stepsBefore);
        EXPECT_TRUE(sameJson(editor.json(), before));
        return;
    }
    // Exactly one step, even for rows refused inside their transaction. A fatal check, because
    // with no step added the undo below would take back the set-up instead.
    ASSERT_EQ(editor.steps(), stepsBefore + 1);
    EXPECT_EQ(editor.lastStep(), param.step);
    editor.undo.undo();
    EXPECT_TRUE(sameJson(editor.json(), before));
}

// No document loads a beat without steps, but edits can leave one: clearing
// gives it the default step.
TEST(ClearBar, GivesABeatWithoutStepsOneDefaultStep)
{
    EventsContainer container;
    container.insertLane(0);
    container.lanes[0]->pulses[1]->steps.clear();
    // Calls the edit itself on a bare container, so no posting, settling or history is involved.
    BarHelpers::Edits::clearBar(container, 0);
    ASSERT_EQ(container.lanes[0]->pulses[1]->steps.size(), 1u);
    const auto& step = container.lanes[0]->pulses[1]->steps[0];
    EXPECT_FALSE(step.enabled);
    EXPECT_EQ(step.event.noteNum, 36);
    EXPECT_FLOAT_EQ(step.event.velocity, 0.8f);
    EXPECT_FLOAT_EQ(step.event.chance, 1.0f);
    EXPECT_EQ(step.event.channel, 1);
    // The new step must span its whole beat, like the step that clearing leaves in a filled beat.
    EXPECT_EQ(step.time.length, container.lanes[0]->pulses[1]->length);
}

// GoogleTest finds this overload by argument type and prints the row's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// Row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, BarActions, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
