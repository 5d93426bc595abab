// Every image button through its real toggle: the picture it shows for each
// value and mouse state (the table's rows after the fallbacks), what a click
// does for each binding, and the settings button without a registered
// function.

#include "editor/toolbar/support/ButtonTable.h"
#include "editor/toolbar/widgets/ImageButtons.h"

#include "foundation/singletons/AppFunctions.h"
#include "gui/skins/Skins.h"
#include "support/TestSupport.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>

namespace
{
using namespace TQ::GUI::Plugins::Tambrix;
using TQ::Test::GUI::TestRoot;

// Builds the event handed straight to a component's mouse handlers, so no hit test or dispatch by
// JUCE takes place. The position 5, 5 lies inside the 40 by 40 bounds the tests give their
// buttons, which makes a release with the plain event count as a release inside. The event keeps
// pointers to the component, so it must not outlive it.
juce::MouseEvent eventOn(juce::Component& c, juce::ModifierKeys mods = {})
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {5.0f, 5.0f}, mods, 0.0f, 0.0f, 0.0f,
                            0.0f, 0.0f, &c, &c, now, {5.0f, 5.0f}, now, 1, false);
}

// Reads the picture by name through the display's current state index. The index is used
// unchecked, so the display needs its resources set before this is called.
juce::String shown(ImageButton& b)
{
    const auto& d = b.getToggle().display;
    return d.getResources()[std::size_t(d.getStateIndex())].name;
}

// Normal, hover and pressed pictures of the button as it stands.
std::array<juce::String, 3> states(ImageButton& b)
{
    auto& t = b.getToggle().toggle;
    // The table test runs this function twice on one button, and a run ends with a release but no
    // exit. Leaving first makes the normal picture independent of any hover left behind.
    t.mouseExit(eventOn(t));
    const auto normal = shown(b);
    t.mouseEnter(eventOn(t));
    const auto hover = shown(b);
    t.mouseDown(eventOn(t, juce::ModifierKeys::leftButtonModifier));
    // Read while the button is still held; after the release this picture is gone.
    const auto pressed = shown(b);
    // Released outside: no click, normal again.
    t.mouseDrag(eventOn(t, juce::ModifierKeys::leftButtonModifier).withNewPosition(juce::Point<float>{-50.0f, -50.0f}));
    t.mouseUp(eventOn(t).withNewPosition(juce::Point<float>{-50.0f, -50.0f}));
    return {normal, hover, pressed};
}

// One expected result per class and skin. The three names follow the order that states() returns,
// so the test can compare them index by index.
struct Row
{
    const char* cls;
    bool dark;
    std::array<const char*, 3> on, off; // normal, hover, pressed
};

// Example: a light SoloButton whose value is true shows LaneSoloOn.svg at rest and under the
// mouse, and LaneSoloOff.svg while pressed. The pair of class and skin must be unique, because the
// test names are built from it.
const std::vector<Row> rows{
    {"MonoButton", false, {"MonoOn.svg", "MonoOn.svg", "MonoOn.svg"}, {"MonoOff.svg", "MonoHover.svg", "MonoOff.svg"}},
    {"PatternButton", false, {"BarPatternSwitchOff.svg", "BarPatternSwitchHoverOff.svg", "BarPatternSwitchOff.svg"},
     {"BarPatternSwitchOn.svg", "BarPatternSwitchHoverOn.svg", "BarPatternSwitchOn.svg"}},
    {"SoloButton", false, {"LaneSoloOn.svg", "LaneSoloOn.svg", "LaneSoloOff.svg"},
     {"LaneSoloOff.svg", "LaneSoloHover.svg", "LaneSoloOn.svg"}},
    {"SoloButton", true, {"LaneSoloOn.svg", "LaneSoloOn.svg", "DarkModeSoloLaneOff.svg"},
     {"DarkModeSoloLaneOff.svg", "DarkModeSoloLaneHover.svg", "LaneSoloOn.svg"}},
    {"MuteButton", true, {"LaneMuteOn.svg", "LaneMuteOn.svg", "DarkModeMuteLaneOff.svg"},
     {"DarkModeMuteLaneOff.svg", "DarkModeMuteLaneHover.svg", "LaneMuteOn.svg"}},
    {"OneShotButton", false, {"OneShotOn.svg", "OneShotOn.svg", "OneShotOff.svg"},
     {"OneShotOff.svg", "OneShotHover.svg", "OneShotOn.svg"}},
    {"UndoButton", false, {"UndoOn.svg", "UndoOn.svg", "UndoPressed.svg"}, {"UndoOff.svg", "UndoOn.svg", "UndoOff.svg"}},
    {"RedoButton", false, {"RedoOn.svg", "RedoOn.svg", "RedoPressed.svg"}, {"RedoOff.svg", "RedoOn.svg", "RedoOff.svg"}},
    {"LockButton", false, {"LockOn.svg", "LockOffHover.svg", "LockOff.svg"}, {"LockOff.svg", "LockOffHover.svg", "LockOn.svg"}},
    {"ModeSwitch", false, {"ModeSwitchOff.svg", "ModeSwitchOff.svg", "ModeSwitchOff.svg"},
     {"ModeSwitchOn.svg", "ModeSwitchOn.svg", "ModeSwitchOn.svg"}},
    {"MidiLearnButton", false, {"MidiLearnOn.svg", "MidiLearnOn.svg", "MidiLearnOff.svg"},
     {"MidiLearnOff.svg", "MidiLearnHover.svg", "MidiLearnOff.svg"}},
    {"PatternFlagButton", false, {"PatternFlagOn.svg", "PatternFlagOn.svg", "PatternFlagOn.svg"},
     {"PatternFlag.svg", "PatternFlagOn.svg", "PatternFlag.svg"}},
};

class ImageButtons : public ::testing::TestWithParam<Row>
{
protected:
    // Runs before the test body, so the skin is already chosen when the button is built.
    void SetUp() override { TQ::GUI::Skins::getSkin().name = GetParam().dark ? "DarkMode" : ""; }
    // The skin is shared by the whole test program; without the reset a dark row would carry over
    // into later tests.
    void TearDown() override { TQ::GUI::Skins::getSkin().name = ""; }
};

TEST_P(ImageButtons, ShowTheirRowsPicturesAfterTheFallbacks)
{
    const auto& row = GetParam();
    // Declared before the button because the connector keeps referring to it: the later write to
    // it has to reach the button.
    bool value = true;
    TestRoot root;
    ImageButton button(row.cls, TQ::Parameters::Connector(value));
    root.addAndMakeVisible(button);
    button.setBounds(0, 0, 40, 40);
    const auto on = states(button);
    value = false;
    // The plain write notifies nobody, so the message loop runs until the button has followed. The
    // wait works because the normal pictures for on and off differ in each row; a new row with
    // equal ones would end it too early.
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return shown(button) == row.off[0]; }, 500)) << shown(button);
    const auto off = states(button);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(on[std::size_t(i)], row.on[std::size_t(i)]) << "on, state " << i;
        EXPECT_EQ(off[std::size_t(i)], row.off[std::size_t(i)]) << "off, state " << i;
    }
    // The value was false before the second pass, so true here would mean that the release outside
    // had flipped it.
    EXPECT_FALSE(value) << "released outside: no click";
}

void PrintTo(const Row& r, std::ostream* os)
{
    *os << r.cls << (r.dark ? " dark" : "");
}

// Gives names such as SoloButtonDark and SoloButtonLight. GoogleTest accepts only letters, digits
// and underscores here, so class names in the table must keep to those.
INSTANTIATE_TEST_SUITE_P(Table, ImageButtons, ::testing::ValuesIn(rows), [](const auto& info) {
    return std::string(info.param.cls) + (info.param.dark ? "Dark" : "Light");
});

TEST(ImageButtonClicks, ClickButtonsShowOnlyTheirOffPicturesAndRunTheirCallback)
{
    for (const auto& skin : ButtonSkins::getAll())
    {
        if (skin.binding != ButtonSkins::Binding::click)
            continue;
        int clicks = 0;
        ImageButton button(skin.className, TQ::CallbackFunc([&] { ++clicks; }));
        button.setBounds(0, 0, 40, 40);
        // This pass presses and releases outside, so the count of exactly one further down also
        // proves that it ran no callback.
        const auto seen = states(button);
        const auto& names = ButtonSkins::select(skin, false, false);
        EXPECT_EQ(seen[0], names[ButtonSkins::offNormal]) << skin.className;
        auto& t = button.getToggle().toggle;
        t.mouseDown(eventOn(t, juce::ModifierKeys::leftButtonModifier));
        t.mouseUp(eventOn(t));
        EXPECT_EQ(clicks, 1) << skin.className;
    }
}

TEST(ImageButtonClicks, FlagButtonsFlipTheirOwnFlag)
{
    FitLoop fit;
    fit.setBounds(0, 0, 40, 40);
    EXPECT_FALSE(fit.getFlag());
    auto& t = fit.getToggle().toggle;
    t.mouseDown(eventOn(t, juce::ModifierKeys::leftButtonModifier));
    t.mouseUp(eventOn(t));
    EXPECT_TRUE(fit.getFlag());
}

TEST(ImageButtonClicks, TheSettingsButtonWithoutARegisteredFunctionDoesNothing)
{
    SettingsButton settings;
    settings.getToggle().toggle.onClick();
    int opened = 0;
    // Registered after the button was built and used once without it: the second click only counts
    // if the button looks the function up at click time.
    TQ::AppFunctions::Manager::getInstance()->getFunction("Show Plugin Audio Settings") = [&] { ++opened; };
    settings.getToggle().toggle.onClick();
    EXPECT_EQ(opened, 1);
    // The manager outlives this test while the lambda above refers to a local counter, so it is
    // replaced by one that captures nothing.
    TQ::AppFunctions::Manager::getInstance()->getFunction("Show Plugin Audio Settings") = [] {};
}

TEST(ImageButtonClicks, SoloAndMuteAskTheEditorForAnUpdateWhenTheirFlagChanges)
{
    bool solo = false;
    TestRoot root;
    SoloButton button{TQ::Parameters::Connector(solo)};
    root.addAndMakeVisible(button);
    // Taken after the button was added, so updates caused by adding it do not count.
    const int before = root.updates;
    solo = true;
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return root.updates > before; }, 500));
}

TEST(ImageButtonTable, EveryClassInBothSkinsShowsItsDesignedPictures)
{
    ButtonTable::checkEveryClass();
}

// A name that is not embedded warns once when the button is built, also when
// empty entries fall back to it; a set of empty names warns never.
TEST(ImageButtonClicks, AMissingNameWarnsOnceAnEmptyOneNever)
{
    // Must exist before the toggles get their images, or their warnings would go unrecorded.
    TQ::Test::GUI::NameRecorder recorder;
    TQ::GUI::Buttons::ImageFuncToggle empty{TQ::CallbackFunc([] {})};
    empty.display.setImages({});
    EXPECT_TRUE(recorder.warnings.empty()) << recorder.describe();

    TQ::GUI::Buttons::ImageFuncToggle missing{TQ::CallbackFunc([] {})};
    TQ::GUI::Buttons::ImageSet set;
    // Only the first on entry is named; the empty ones fall back to it, so several states lead to
    // the same missing picture and still give one warning.
    set.on = {"NoSuchPicture.svg"};
    set.off = {"MonoOff.svg"};
    missing.display.setImages(set);
    ASSERT_EQ(recorder.warnings.size(), 1u) << recorder.describe();
    EXPECT_EQ(recorder.warnings[0], "Missing Resource: NoSuchPicture.svg");
    // Still a working button, showing its other pictures.
    EXPECT_EQ(missing.display.getResources()[std::size_t(missing.display.getStateIndex())].name, "MonoOff.svg");
}
} // namespace
