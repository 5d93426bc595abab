// The product's sliders through their real invisible sliders (the handle
// band at the ends, fine and reset drags, one gesture and step per drag) and
// the name box through real key presses and focus changes.

#include "editor/toolbar/widgets/Sliders.h"
#include "editor/toolbar/widgets/ValueBars.h"

#include "../../gui/ControlsSupport.h"
#include "gui/images/Images.h"
#include "instrument/state/PadMappingParam.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
using namespace TQ;
using namespace TQ::GUI::Plugins::Tambrix;
using TQ::Test::mouseAt;

// Searches depth first, starting with the component itself, and returns the first match or null.
// This lets one test drive widgets that keep their slider at different depths.
GUI::TransparentSlider* findSlider(juce::Component& c)
{
    if (auto* s = dynamic_cast<GUI::TransparentSlider*>(&c))
        return s;
    for (auto* child : c.getChildren())
        if (auto* s = findSlider(*child))
            return s;
    return nullptr;
}

// One widget under test. `horizontal` selects the axis along which drag() moves, and `make` builds
// a new widget for each test.
struct SliderCase
{
    const char* name;
    bool horizontal;
    std::function<std::unique_ptr<juce::Component>(const Parameters::Connector&)> make;
};

// The names become part of the test names, so they have to be unique and made only of letters,
// digits and underscores.
const std::vector<SliderCase> sliderCases{
    {"VertSlider", false, [](const auto& c) { return std::make_unique<VertSlider>(c); }},
    {"MiniSlider", false, [](const auto& c) { return std::make_unique<MiniSlider>(c); }},
    {"MiniVertSlider", false, [](const auto& c) { return std::make_unique<MiniVertSlider>(c); }},
    {"MiniHorizSlider", true, [](const auto& c) { return std::make_unique<MiniHorizSlider>(c); }},
    {"Panner", true, [](const auto& c) { return std::make_unique<Panner>(c); }},
    {"MeasureSlider", false, [](const auto& c) { return std::make_unique<MeasureSlider>(c); }},
    {"PowerBar", false, [](const auto& c) { return std::make_unique<PowerBar>(c); }},
    {"KnobishSlider", false, [](const auto& c) { return std::make_unique<KnobishSlider>(c); }},
    {"HorizontalPowerBar", true, [](const auto& c) { return std::make_unique<HorizontalPowerBar>(c); }},
    {"BipolarHorizontalWhiteBar", true, [](const auto& c) { return std::make_unique<BipolarHorizontalWhiteBar>(c); }},
};

// The order of the members matters: the log refers to the recorder in `root`, the parameter writes
// to the log, and the widget, declared after both, is destroyed before them.
class ProductSliders : public ::testing::TestWithParam<SliderCase>
{
protected:
    TQ::Test::GUI::TestRoot root;
    TQ::Test::Log& log = root.recorder.calls;
    // 0.25 is the value that a drag with Alt is expected to return to.
    TQ::Test::LoggingParam param{log, "Drive", true, 0.25f};
    std::unique_ptr<juce::Component> widget;
    GUI::TransparentSlider* slider = nullptr;

    void SetUp() override
    {
        widget = GetParam().make(Parameters::Connector(param));
        root.addAndMakeVisible(*widget);
        widget->setBounds(0, 0, 1000, 1000);
        slider = findSlider(*widget);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use `slider`
        // without checking it.
        ASSERT_NE(slider, nullptr);
    }
    // The current modifiers are global in JUCE, so keys left held by one test would change the
    // drags of the next.
    void TearDown() override { juce::ModifierKeys::currentModifiers = {}; }

    // A drag by `pixels` towards higher values, in the slider's own frame.
    void drag(float pixels, juce::ModifierKeys held = {})
    {
        // The keys are set globally as well as in the events, so code that asks JUCE for the
        // current modifiers sees the same ones as code that reads the event.
        juce::ModifierKeys::currentModifiers = held;
        const auto mods = held.withFlags(juce::ModifierKeys::leftButtonModifier);
        const juce::Point<float> from{(float) slider->getWidth() / 2, (float) slider->getHeight() / 2};
        // The y axis points down, so a vertical slider is dragged towards higher values by
        // subtracting from y.
        const auto to = GetParam().horizontal ? from + juce::Point<float>{pixels, 0} : from - juce::Point<float>{0, pixels};
        slider->mouseDown(mouseAt(*slider, from.x, from.y, mods));
        // The drag arrives in two moves, halfway and then the full distance, so a gesture opened
        // for each move would show up in the counts.
        slider->mouseDrag(mouseAt(*slider, (from.x + to.x) / 2, (from.y + to.y) / 2, mods, from));
        slider->mouseDrag(mouseAt(*slider, to.x, to.y, mods, from));
        slider->mouseUp(mouseAt(*slider, to.x, to.y, mods, from));
        juce::ModifierKeys::currentModifiers = {};
    }
};

TEST_P(ProductSliders, ADragIsOneGestureAndOneStepShiftIsFinerAltResets)
{
    // The parameter and the slider are both put at 0, so the drag does not start from 0.25.
    // Without a notification the slider logs no gesture for this.
    param.value = 0.0f;
    slider->setValue(0.0, juce::dontSendNotification);
    drag(125);
    // A drag of 125 pixels covers half the range, so the full range takes 250 pixels although the
    // widget is 1000 pixels long.
    EXPECT_NEAR(param.value, 0.5f, 0.01f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "beginGesture"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "endGesture"), 1);
    EXPECT_EQ(root.recorder.steps, (std::vector<std::string>{"Drive"}));
    EXPECT_EQ(root.recorder.openTransactions, 0);

    drag(125, juce::ModifierKeys(juce::ModifierKeys::shiftModifier));
    // With Shift the same 125 pixels count a third: 0.5 / 3 = 1/6, which takes the value from 0.5
    // to about 0.667.
    EXPECT_NEAR(param.value, 0.5f + 1.0f / 6.0f, 0.01f) << "three times finer";

    drag(100, juce::ModifierKeys(juce::ModifierKeys::altModifier));
    // With Alt the distance does not matter; the value goes back to 0.25. Together with the two
    // drags before it, this makes three steps.
    EXPECT_FLOAT_EQ(param.value, 0.25f);
    EXPECT_EQ(root.recorder.steps.size(), 3u);
    EXPECT_FALSE(param.gesture);
}

INSTANTIATE_TEST_SUITE_P(All, ProductSliders, ::testing::ValuesIn(sliderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VertSlider, TheHandleBandSitsAtTheTopAtOneAndTheBottomAtZero)
{
    TQ::Test::GUI::TestRoot root;
    TQ::Test::LoggingParam param{root.recorder.calls, "Mix"};
    VertSlider s{Parameters::Connector(param)};
    root.addAndMakeVisible(s);
    s.setBounds(0, 0, 100, 1000);
    EXPECT_EQ(s.background.getBounds(), juce::Rectangle<int>(29, 0, 50, 1000));
    EXPECT_EQ(s.fill.getBounds(), s.background.getBounds()) << "the well is as wide as its rail";
    EXPECT_EQ(s.slider.getBounds(), s.getLocalBounds());
    EXPECT_EQ(s.handle.getBounds(), juce::Rectangle<int>(11, 0, 80, 1000));
    // Both start as true and are filled in through references, so the check passes only if the
    // call really clears them.
    bool self = true, children = true;
    s.handle.getInterceptsMouseClicks(self, children);
    EXPECT_FALSE(self || children) << "the drawn parts take no clicks";
    // The handle picture is 100 high in a track of 1000, which leaves 900 of travel. Its top is at
    // (1 - value) * 900, so 0.5 gives 450.
    for (const auto& [value, top] : std::vector<std::pair<float, int>>{{1.0f, 0}, {0.0f, 900}, {0.5f, 450}})
    {
        param.value = value;
        EXPECT_TRUE(TQ::Test::pumpUntil([&] { return s.handle.image->getY() == top; }, 1000)) << value;
        EXPECT_EQ(s.handle.image->getHeight(), 100);
    }
}

// Is a component and an update container at once, so a widget placed inside can find it among its
// parents.
struct Counting : juce::Component, GUI::UpdateContainer
{
    void update() override { ++updates; }
    int updates = 0;
};

TEST(MeasureSlider, EveryValueChangeUpdatesTheNearestContainer)
{
    TQ::Test::GUI::TestRoot root;
    TQ::Test::LoggingParam param{root.recorder.calls, "Length"};
    Counting container;
    root.addAndMakeVisible(container);
    MeasureSlider s{Parameters::Connector(param)};
    container.addAndMakeVisible(s);
    // Lets the updates caused by setting up the slider run out first, so that `before` is a steady
    // starting count.
    TQ::Test::pumpFor(30);
    const int before = container.updates;
    param.value = 0.5f;
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return container.updates == before + 1; }, 1000));
    EXPECT_EQ(s.label.getText(), "0.50");
}

// Adds a layout file to the default assets, for the panner that takes its placement from an entry
// there.
std::vector<juce::String> soundModuleFiles()
{
    auto files = TQ::Test::GUI::defaultAssetFiles();
    files.push_back("SoundModule.json");
    return files;
}

TEST(Panner, TheDesktopFormIsAMiniSliderPlacedByItsEntry)
{
    TQ::Test::GUI::TestRoot root{soundModuleFiles()};
    TQ::Test::LoggingParam param{root.recorder.calls, "Pan", true, 0.5f};
    Panner p{Parameters::Connector(param)};
    root.addAndMakeVisible(p);
    p.setBounds(0, 0, 100, 100);
    EXPECT_NE(dynamic_cast<GUI::HorizontalSliderWithBackground*>(p.holder.getComp()), nullptr);
    EXPECT_EQ(p.holder.getBounds(), juce::Rectangle<int>(0, 4, 100, 40));
}

// The box edits `name` through a reference, so `name` is declared first and outlives it. The box
// is held by pointer so that a test can delete it in the middle of an edit.
struct NameBox : ::testing::Test
{
    TQ::Test::GUI::TestRoot root;
    juce::String name{"Verse"};
    std::unique_ptr<TextEntryBox> box = std::make_unique<TextEntryBox>(name);
    juce::Component elsewhere;

    void SetUp() override
    {
        root.addAndMakeVisible(*box);
        root.addAndMakeVisible(elsewhere);
        box->setBounds(0, 0, 200, 40);
        elsewhere.setBounds(0, 100, 50, 50);
        elsewhere.setWantsKeyboardFocus(true);
    }

    // The label is gone while the editor is open, and a fixed marker stands for that state, so a
    // wait for a name cannot succeed during an edit.
    juce::String shown() const
    {
        auto* label = box->getLabel();
        return label != nullptr ? label->getText() : "<editing>";
    }

    // Opens the editor and puts the text in without ending the edit. What happens to the text
    // depends on the key press or focus change that follows.
    void type(const juce::String& text)
    {
        box->startEditing();
        ASSERT_NE(box->getEditor(), nullptr);
        box->getEditor()->setText(text, true);
    }

    void press(int key)
    {
        auto* editor = box->getEditor();
        editor->keyPressed(juce::KeyPress(key));
        // The key handler runs inside the editor, so deleting the editor there would destroy an
        // object still in use. The edit ends in a later message, and tests call settle() before
        // they look at the result.
        EXPECT_EQ(box->getEditor(), editor) << "the editor outlives its own key handler";
    }

    // Calls the editor's handler directly, so it works without real window focus. If the editor
    // has already closed, it does nothing.
    void loseFocus()
    {
        if (auto* editor = box->getEditor())
            editor->focusLost(juce::Component::focusChangedByMouseClick);
    }

    void settle() { TQ::Test::pumpFor(30); }
};

TEST_F(NameBox, ReturnAndFocusLossCommitEscapeRestores)
{
    EXPECT_EQ(shown(), "Verse");
    EXPECT_EQ(box->getLabel()->colour, juce::Colour(0xffd7dbf6));

    type("Chorus");
    press(juce::KeyPress::returnKey);
    loseFocus(); // the focus goes too as the editor closes: still one commit
    settle();
    EXPECT_EQ(name, "Chorus");
    EXPECT_EQ(shown(), "Chorus");
    EXPECT_FALSE(box->isEditing());

    type("Bridge");
    press(juce::KeyPress::escapeKey);
    loseFocus(); // must not commit the edit Escape threw away
    settle();
    EXPECT_EQ(name, "Chorus");
    EXPECT_EQ(shown(), "Chorus");

    type("");
    loseFocus();
    settle();
    // Here only the focus loss commits, with no key press before it.
    EXPECT_EQ(name, "") << "an empty name is allowed";
}

TEST_F(NameBox, ClickingElsewhereKeepsTheNewText)
{
    type("Outro");
    box->getEditor()->grabKeyboardFocus();
    elsewhere.grabKeyboardFocus();
    // If the focus really moved, the box has already been told and a second call is not needed.
    // The fallback is for displays where `elsewhere` cannot get the focus.
    if (box->getEditor() != nullptr && !elsewhere.hasKeyboardFocus(false))
        loseFocus(); // no window manager focus on this display
    settle();
    EXPECT_EQ(name, "Outro");
    EXPECT_EQ(shown(), "Outro");
}

TEST_F(NameBox, ARenameElsewhereShowsWithinATick)
{
    // Writes to the string behind the box's back. With no notification sent, the box has to pick
    // up the new text by itself.
    name = "Fill";
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return shown() == "Fill"; }, 1000));
}

// Run under AddressSanitizer: the box goes with its edit's end posted.
TEST_F(NameBox, ABoxDeletedWithItsEditEndPostedTouchesNothing)
{
    type("Gone");
    press(juce::KeyPress::returnKey);
    // Deletes the box before the message loop runs again, so the message posted by Return arrives
    // when its target is gone.
    box.reset();
    settle();
    // The name is unchanged because the commit belongs to the posted message and not to the key
    // handler, and that message must do nothing without its box.
    EXPECT_EQ(name, "Verse");
}
} // namespace

namespace
{
struct MidiPadNotes : ::testing::Test
{
    // The pad's background picture belongs to the kit panel's set: here it
    // is missing, which warns and leaves the pad working.
    TQ::Test::GUI::NameRecorder names;
    // The asset list is built in a lambda because the root needs it complete in its constructor.
    TQ::Test::GUI::TestRoot root{[] {
        auto files = TQ::Test::GUI::defaultAssetFiles();
        files.push_back("KitModule.json");
        return files;
    }()};
    // The parameter works on this atomic directly, so the tests can read the stored note without
    // asking the pad.
    TQ::Atomic<int> note{36};
    TQ::Audio::Plugins::Tambrix::PadMappingParam param{note};
    std::unique_ptr<MidiPad> pad = std::make_unique<MidiPad>(Parameters::Connector(param));

    void SetUp() override
    {
        root.addAndMakeVisible(*pad);
        pad->setBounds(0, 0, 565, 260);
    }

    void typeNote(const juce::String& text)
    {
        pad->mouseDoubleClick(mouseAt(*pad, 100, 100, TQ::Test::left(), {-1, -1}, 2));
        ASSERT_TRUE(pad->label.isEditing());
        pad->label.getEditor()->setText(text);
        pad->label.getEditor()->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
        // The editor closes in a later message, so the note may only be read after this wait. It
        // also lets the next call open a new editor.
        ASSERT_TRUE(TQ::Test::pumpUntil([&] { return !pad->label.isEditing(); }, 1000));
    }
};
} // namespace

TEST_F(MidiPadNotes, ATypedNoteOrNumberIsSetAndClampedTo0To127)
{
    // The rows run on one pad and each has to change the value left by the one before: 36, 40,
    // 127, 0, 60. An entry that was ignored would therefore show, and 200 is cut to the top of the
    // range.
    for (const auto& [typed, expected] :
         std::vector<std::pair<const char*, int>>{{"40", 40}, {"200", 127}, {"0", 0}, {"60", 60}})
    {
        typeNote(typed);
        EXPECT_EQ(note.load(), expected) << typed;
    }
}

TEST_F(MidiPadNotes, TheNoteIsPlacedByItsEntryAndTheSliderCoversThePad)
{
    // The slider has the full size of the pad, so a drag can start anywhere on it, including over
    // the note label.
    EXPECT_EQ(pad->slider.getBounds(), pad->getLocalBounds());
    EXPECT_EQ(pad->label.getBounds(), juce::Rectangle<int>(20, 85, 500, 100));
}
