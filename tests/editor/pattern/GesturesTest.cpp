// What a press, a drag, held keys and the right button do on the lanes area:
// the steps they change, the one undo step they record (or none), and that
// undo and redo give the state back exactly.

#include "CirclesFixture.h"

#include "gui/popups/DropDownMenu.h"

using namespace CirclesTest;
using Brush = TQ::Sequencer::UIState::Brush;
using Mods = juce::ModifierKeys;

namespace
{
// What step 0 of beat 0 holds when the gesture starts. With drum 3 selected, its own note is 39
// and the other drum's note is 40; an off step carries 39 but is disabled.
enum class Target
{
    off,
    onThisDrum,
    onOtherDrum
};

// One row of the table: the starting step, the gesture, and what must be true afterwards in the
// model and in the history.
struct Case
{
    // Shown when a check fails, and also read by the loop: a name starting with "right button"
    // turns on the menu checks.
    const char* name;
    int brush;
    Target target;
    // Runs the gesture on beat 0 of lane 0.
    std::function<void(Circles&)> gesture;
    const char* recorded; // the undo step, or nullptr for none
    // Runs after the gesture has settled and before the undo and redo round trip, so it sees the
    // edited model.
    std::function<void(Circles&)> check;
};

constexpr int drum = 3;

// Adds the per-case set-up to the circles fixture. Gestures and checks take the base class, so
// they can use its mouse and key helpers directly.
struct GestureTable : Circles
{
    // All cases share one fixture and so one model and history. This puts back the step counts,
    // the target step and the brush settings before each case.
    void prepare(const Case& c)
    {
        // Four beats are set because the strokes cross beats 0 to 3. An earlier case may have left
        // 3 or 6 steps here.
        for (int i = 0; i < 4; ++i)
            beat(0, i).setNumSteps(4);
        // The reference is taken after the split, since changing the number of steps may move them
        // in memory.
        auto& step = beat(0, 0).steps[0];
        step.enabled = c.target != Target::off;
        step.event.noteNum = c.target == Target::onOtherDrum ? 40 : 36 + drum;
        // Differs from the brush velocity of 1, so a painted step can be told from an untouched
        // one. It is also the base of the velocity drags.
        step.event.velocity = 0.3f;
        ui().getNoteNum = [] { return drum; };
        ui().velocityParam.setInt(127);
        // Differs from the 4 steps set above, so a split shows up in the count.
        ui().sliceCount = 6;
        ui().setBrush(c.brush);
        ui().setMode(c.brush);
        // Recording the set-up as a step of its own lets a single undo after the gesture stop at
        // exactly this state.
        undo.beginTransaction(); // the set-up is the history's starting point
        undo.markChanged();
        undo.endTransaction("Set-up");
    }
    StepRecord& first() { return beat(0, 0).steps[0]; }
};

// Press on step 0 of beat 0, then over step 0 of beats 1 to 3.
void dragAcross(Circles& t, Mods mods = Mods::leftButtonModifier)
{
    t.press(t.stepPoint(0, 0, 0), mods);
    for (int b = 1; b < 4; ++b)
        t.drag(t.stepPoint(0, b, 0), mods);
    t.release(t.stepPoint(0, 3, 0));
}
} // namespace

TEST_F(GestureTable, EveryBrushOnEveryTarget)
{
    // The shower below stores the menu and counts the calls, so the test can inspect a menu
    // without opening one.
    juce::PopupMenu shown;
    int menus = 0;
    TQ::GUI::DropDownMenu::Helpers::setShower([&](juce::PopupMenu m, juce::PopupMenu::Options, std::function<void(int)>) {
        shown = std::move(m);
        ++menus;
    });
    const auto clickStep = [](Circles& t) { t.click(t.stepPoint(0, 0, 0)); };
    const std::vector<Case> cases{
        {"drum on an off step", Brush::drum, Target::off, clickStep, "Pizza action",
         [](Circles& t) {
             auto& s = t.beat(0, 0).steps[0];
             EXPECT_TRUE(s.enabled);
             EXPECT_EQ(s.event.noteNum, 36 + drum);
             // The velocity parameter of 127 stands for 1.0, which replaces the 0.3 from the
             // set-up.
             EXPECT_FLOAT_EQ(s.event.velocity, 1.0f);
         }},
        {"drum on its own step", Brush::drum, Target::onThisDrum, clickStep, "Pizza action",
         [](Circles& t) { EXPECT_FALSE(t.beat(0, 0).steps[0].enabled); }},
        {"drum on another drum's step", Brush::drum, Target::onOtherDrum, clickStep, "Pizza action",
         [](Circles& t) {
             EXPECT_TRUE(t.beat(0, 0).steps[0].enabled);
             EXPECT_EQ(t.beat(0, 0).steps[0].event.noteNum, 36 + drum);
         }},
        {"drum stroke from an off step", Brush::drum, Target::off, [](Circles& t) { dragAcross(t); }, "Pizza action",
         [](Circles& t) {
             for (int b = 0; b < 4; ++b)
                 EXPECT_TRUE(t.beat(0, b).steps[0].enabled) << b;
             EXPECT_FALSE(t.beat(0, 1).steps[1].enabled) << "only the steps passed over";
         }},
        {"drum stroke from an on step paints off", Brush::drum, Target::onThisDrum,
         [](Circles& t) {
             // Beat 2 starts on, so the check can see it being painted off. The edit is made after
             // the loop has saved its state, so the single undo has to take it back together with
             // the stroke.
             t.beat(0, 2).steps[0].enabled = true;
             t.beat(0, 2).steps[0].event.noteNum = 36 + drum;
             dragAcross(t);
         },
         "Pizza action",
         [](Circles& t) {
             EXPECT_FALSE(t.beat(0, 0).steps[0].enabled);
             EXPECT_FALSE(t.beat(0, 2).steps[0].enabled);
         }},
        {"Shift fills from an off step", Brush::drum, Target::onOtherDrum,
         [](Circles& t) {
             t.beat(0, 0).steps[0].enabled = false;
             // The modifier is set both as held key state and on the mouse event, and the loop
             // clears the held state after the gesture.
             t.keys.modifiers = Mods::shiftModifier;
             t.click(t.stepPoint(0, 0, 0), Mods::leftButtonModifier | Mods::shiftModifier);
         },
         "Pizza action",
         [](Circles& t) {
             // Step 0 started with note 40, so this also shows that a fill overwrites the drum of
             // a step that had another one.
             for (auto& s : t.beat(0, 0).steps)
                 EXPECT_TRUE(s.enabled && s.event.noteNum == 36 + drum);
         }},
        {"Shift clears from an on step", Brush::drum, Target::onThisDrum,
         [](Circles& t) {
             t.keys.modifiers = Mods::shiftModifier;
             t.click(t.stepPoint(0, 0, 0), Mods::leftButtonModifier | Mods::shiftModifier);
         },
         "Pizza action", [](Circles& t) { EXPECT_FALSE(t.beat(0, 0).steps[0].enabled); }},
        {"Ctrl press keeps the count", Brush::drum, Target::off,
         [](Circles& t) {
             t.keys.modifiers = Mods::ctrlModifier;
             t.click(t.stepPoint(0, 0, 2), Mods::leftButtonModifier | Mods::ctrlModifier);
         },
         nullptr, [](Circles& t) { EXPECT_EQ(t.beat(0, 0).steps.size(), 4u); }},
        {"Ctrl drag adds steps", Brush::drum, Target::off,
         [](Circles& t) {
             t.keys.modifiers = Mods::ctrlModifier;
             const auto c = t.stepPoint(0, 0, 0);
             // Measures the drag in circle heights: one full height upwards takes the count from 4
             // to 6.
             const float h = float(t.display->rows[0]->content.display.pizzas[0]->pizza.getHeight());
             t.press(c, Mods::leftButtonModifier | Mods::ctrlModifier);
             t.drag(c.translated(0.0f, -h), Mods::leftButtonModifier | Mods::ctrlModifier);
             t.release(c.translated(0.0f, -h));
         },
         "Sequencer", [](Circles& t) { EXPECT_EQ(t.beat(0, 0).steps.size(), 6u); }},
        {"slice brush press", Brush::slice, Target::onThisDrum, clickStep, "Sequencer",
         [](Circles& t) {
             EXPECT_EQ(t.beat(0, 0).steps.size(), 6u);
             EXPECT_TRUE(t.beat(0, 0).steps[0].enabled) << "the first steps are kept";
         }},
        {"velocity drag up", Brush::velocity, Target::onThisDrum,
         [](Circles& t) {
             const auto p = t.stepPoint(0, 0, 0);
             auto& slice = *t.display->rows[0]->content.display.pizzas[0]->pizza.slices[0];
             t.press(p);
             // Half the slice's height adds 0.5 to the velocity, so 0.3 becomes 0.8; the tolerance
             // allows for whole pixels.
             t.drag(p.translated(0.0f, -float(slice.getHeight()) * 0.5f));
             t.release(p);
         },
         "Pizza action",
         [](Circles& t) {
             EXPECT_NEAR(t.beat(0, 0).steps[0].event.velocity, 0.8f, 0.02f);
             EXPECT_TRUE(t.beat(0, 0).steps[0].enabled);
         }},
        {"velocity drag down stops at 0.1", Brush::velocity, Target::off,
         [](Circles& t) {
             const auto p = t.stepPoint(0, 0, 0);
             t.press(p);
             // Far more than the distance needed to use up 0.3, so the result rests on the lower
             // limit of 0.1. The step stays off, as a velocity drag does not switch it.
             t.drag(p.translated(0.0f, 500.0f));
             t.release(p);
         },
         "Pizza action",
         [](Circles& t) {
             EXPECT_FLOAT_EQ(t.beat(0, 0).steps[0].event.velocity, 0.1f);
             EXPECT_FALSE(t.beat(0, 0).steps[0].enabled);
         }},
        {"fill brush on an on step clears", Brush::fill, Target::onOtherDrum, clickStep, "Pizza action",
         [](Circles& t) { EXPECT_FALSE(t.beat(0, 0).steps[0].enabled); }},
        {"copy records nothing", Brush::copy, Target::onOtherDrum, clickStep, nullptr,
         [](Circles& t) { EXPECT_EQ(TQ::GUI::Sequencer::Helpers::getNoteClipboard().size(), 4u); }},
        {"paste brush drag pastes every circle", Brush::paste, Target::off,
         [](Circles& t) {
             // Three steps match neither the 4 of the set-up nor the slice count of 6, so a count
             // of 3 can come only from the paste.
             TQ::GUI::Sequencer::Helpers::getNoteClipboard().assign(3, {});
             dragAcross(t);
         },
         "Sequencer",
         [](Circles& t) {
             for (int b = 0; b < 4; ++b)
                 EXPECT_EQ(t.beat(0, b).steps.size(), 3u) << b;
         }},
        {"rotate right", Brush::rotateRight, Target::onThisDrum, clickStep, "Shift Beat",
         [](Circles& t) { EXPECT_TRUE(t.beat(0, 0).steps[1].enabled); }},
        {"mirror", Brush::mirror, Target::onThisDrum, clickStep, "Reverse Beat",
         [](Circles& t) { EXPECT_TRUE(t.beat(0, 0).steps[3].enabled); }},
        {"randomize", Brush::randomize, Target::off, clickStep, "Randomize Pizza", [](Circles&) {}},
        {"right button shows the menu and applies no brush", Brush::paste, Target::onThisDrum,
         [](Circles& t) { t.click(t.stepPoint(0, 0, 0), Mods::rightButtonModifier); }, nullptr,
         [](Circles& t) { EXPECT_EQ(t.beat(0, 0).steps.size(), 4u); }},
        {"a press in a circle's corner starts nothing", Brush::drum, Target::off,
         [](Circles& t) {
             auto& pizza = t.display->rows[0]->content.display.pizzas[0]->pizza;
             // The point lies inside the circle's box but outside the round shape. It is converted
             // because the click helper takes coordinates of the display.
             t.click(t.display->getLocalPoint(&pizza, juce::Point<float>(1.0f, 1.0f)));
         },
         nullptr, [](Circles& t) { EXPECT_FALSE(t.beat(0, 0).steps[0].enabled); }},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        keys.modifiers = {};
        prepare(c);
        // Taken after the set-up, which has changed the model and added a step of its own; the
        // same holds for the two counts below.
        const auto before = json();
        const int stepsBefore = steps();
        const int menusBefore = menus;
        c.gesture(*this);
        settle();
        keys.modifiers = {};
        c.check(*this);
        // A gesture that left a transaction open would draw the next case's edits into the same
        // undo step.
        EXPECT_EQ(undo.getDepth(), 0) << "every transaction closed";
        if (c.recorded == nullptr)
        {
            // With no step expected, the state must match too, so that a change cannot slip past
            // the history.
            EXPECT_EQ(steps(), stepsBefore);
            EXPECT_EQ(json(), before);
        }
        else
        {
            // Stops here unless exactly one step was added, because the undo below would otherwise
            // land on a state other than the saved one.
            ASSERT_EQ(steps(), stepsBefore + 1);
            EXPECT_EQ(lastStep(), c.recorded);
            const auto after = json();
            undo.undo();
            EXPECT_EQ(json(), before);
            undo.redo();
            EXPECT_EQ(json(), after);
        }
        // The counter is compared with its value before the gesture, so exactly one menu must have
        // come from this case.
        if (juce::String(c.name).startsWith("right button"))
        {
            EXPECT_EQ(menus, menusBefore + 1);
            EXPECT_GT(shown.getNumItems(), 0);
        }
    }
    // The installed function refers to local variables of this test, so it must be removed before
    // they go out of scope.
    TQ::GUI::DropDownMenu::Helpers::setShower({});
}
