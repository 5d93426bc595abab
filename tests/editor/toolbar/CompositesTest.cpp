// The composites and boxed buttons through their real children: the folder
// button's picture box and hit box, the sample selector's arrows and list,
// the header buttons, the tablet new-lane button, the lane-wide background
// and the preset arrow pairs (a press loads, one step per real load).

#include "editor/toolbar/widgets/Composites.h"
#include "editor/toolbar/widgets/Outlines.h"
#include "editor/toolbar/widgets/PresetArrows.h"

#include "../../gui/ControlsSupport.h"
#include "gui/skins/Skins.h"
#include "plugin/PresetTestSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace TQ;
using namespace TQ::GUI::Plugins::Tambrix;
using TQ::Test::GUI::TestRoot;
using TQ::Test::mouseAt;

// Adds the named layout files to the default set, so each test loads just the extra layouts its
// widgets are placed by.
std::vector<juce::String> withLayouts(std::initializer_list<const char*> layouts)
{
    auto files = TQ::Test::GUI::defaultAssetFiles();
    for (const char* l : layouts)
        files.push_back(l);
    return files;
}

// A root that hit tests (only showing components do).
struct Root : TestRoot
{
    explicit Root(const std::vector<juce::String>& files = TQ::Test::GUI::defaultAssetFiles()) : TestRoot(files)
    {
        setVisible(true);
    }
};

// Sends a full press and release straight to the toggle, bypassing hit testing. That is why the
// tests check separately, with getComponentAt, that a click at that place would reach the toggle.
void clickOn(TQ::GUI::Buttons::TransparentToggle& t)
{
    t.mouseDown(mouseAt(t, 2, 2, TQ::Test::left()));
    t.mouseUp(mouseAt(t, 2, 2));
}

// A choice of n entries that wraps round its ends, as the sample choice does.
struct Choice : Parameters::DefaultGesture
{
    // The count must be at least two, because getValue and setValueNotifyingHost scale by n - 1.
    explicit Choice(int count) : n(count) {}
    float getValue() const override { return float(index) / float(n - 1); }
    int getInt() const override { return index; }
    // The remainder of a negative number is negative in C++, so n is added before the second
    // remainder. With n = 3, stepping back from 0 gives -1, then -1 + 3 = 2, the last entry;
    // stepping on from 2 gives 3, then 0.
    void setInt(int i) override { index = ((i % n) + n) % n; }
    // Rounds to the nearest entry: with three entries 0.5 becomes index 1.
    void setValueNotifyingHost(float v) override { index = juce::roundToInt(v * float(n - 1)); }
    int n;
    int index = 0;
};

TEST(Composites, TheFolderButtonsPictureSitsInItsBoxAndItsHitBoxTakesTheClick)
{
    // Created before the root and the widgets, so it is already in place while they are built and
    // laid out. It must still be empty at the end.
    TQ::Test::GUI::NameRecorder names;
    Root root{withLayouts({"SoundModule.json"})};
    int clicks = 0;
    LoadButton load{CallbackFunc([&] { ++clicks; })};
    root.addAndMakeVisible(load);
    load.setBounds(100, 100, 80, 60); // the "LoadSample" entry's shape
    auto& toggle = load.getToggle();
    // The hit box is narrower than the button: the right 20 of its 80 pixels are outside the
    // toggle.
    EXPECT_EQ(toggle.getBounds(), juce::Rectangle<int>(0, 0, 60, 60)) << "by LoadSampleHitBox";
    auto& display = load.getDisplay();
    EXPECT_EQ(display.getParentComponent(), &load);
    // 30 % of 80 is 24 and 30 % of 60 is 18, used both for the offset and for the size.
    EXPECT_EQ(display.getBounds(), juce::Rectangle<int>(24, 18, 24, 18)) << "30 % in, 30 % in size";
    // In the button's own coordinates this is (10, 10), left of and above the picture but inside
    // the hit box, so the click does not depend on hitting the picture.
    EXPECT_EQ(root.getComponentAt(110, 110), &toggle.toggle);
    clickOn(toggle.toggle);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(names.empty()) << names.describe();
}

TEST(Composites, TheSampleSelectorStepsItsChoiceAndLeavesTheEndsToIt)
{
    TQ::Test::GUI::NameRecorder names;
    Root root{withLayouts({"SoundModule.json"})};
    // Declared before the selector, which works on it through the connector, so it is destroyed
    // after it.
    Choice choice{3};
    NextPrevOSCWidget selector{Parameters::Connector(choice)};
    root.addAndMakeVisible(selector);
    selector.setBounds(0, 0, 750, 35); // the "LeftSampleKnob" entry's shape
    // Child order is paint and hit order. The fill lies at the back and the list just above it,
    // which leaves the arrows on top of both.
    EXPECT_EQ(selector.getIndexOfChildComponent(&selector.fill), 0);
    EXPECT_EQ(selector.getIndexOfChildComponent(&selector.list), 1);
    EXPECT_EQ(selector.prevArrow.getBounds(), juce::Rectangle<int>(0, 0, 113, 35));
    EXPECT_EQ(selector.nextArrow.getBounds().getX(), 638);
    // The list starts at 110, three pixels under the previous arrow's right edge at 113, and ends
    // at 110 + 528 = 638, where the next arrow begins. In the overlap the child order decides who
    // gets the click.
    EXPECT_EQ(selector.list.getBounds(), juce::Rectangle<int>(110, 0, 528, 35)) << "by OpenSampleListButton";
    // The arrow boxes: the picture in its box over a frame fill.
    EXPECT_EQ(selector.prevArrow.getDisplay().getBounds(), juce::Rectangle<int>(36, 11, 40, 12));

    clickOn(selector.nextArrow.getToggle().toggle);
    EXPECT_EQ(choice.index, 1);
    // The index goes from 1 to 2 and then to 3, which the choice itself wraps to 0. The selector
    // does no limiting of its own.
    clickOn(selector.nextArrow.getToggle().toggle);
    clickOn(selector.nextArrow.getToggle().toggle);
    EXPECT_EQ(choice.index, 0) << "past the last: the first";
    clickOn(selector.prevArrow.getToggle().toggle);
    EXPECT_EQ(choice.index, 2) << "before the first: the last";
    // The arrows lie over the list's ends and take their own clicks.
    EXPECT_EQ(root.getComponentAt(5, 10), &selector.prevArrow.getToggle().toggle);
    EXPECT_EQ(root.getComponentAt(745, 10), &selector.nextArrow.getToggle().toggle);
    EXPECT_EQ(root.getComponentAt(300, 10), &selector.list);
    EXPECT_TRUE(names.empty()) << names.describe();
}

TEST(Composites, HeaderButtonsRunTheirOwnCallbacksWhereTheEditorSizePutsThem)
{
    TQ::Test::GUI::NameRecorder names;
    Root root{withLayouts({"Pattern.json"})};
    // Records the order as well as the number of calls, so a callback wired to the wrong button
    // shows.
    std::vector<std::string> ran;
    HeaderButtons header{CallbackFunc([&] { ran.push_back("add"); }), CallbackFunc([&] { ran.push_back("delete"); }),
                         CallbackFunc([&] { ran.push_back("duplicate"); })};
    root.addAndMakeVisible(header);
    header.setBounds(0, 0, 200, 40);
    // 30 x 15 of the 1600 x 580 "Pattern" entry, against the 960 x 540 editor.
    EXPECT_EQ(header.add.getWidth(), 18);
    EXPECT_EQ(header.add.getHeight(), 14);
    EXPECT_LT(header.duplicate.getX(), header.add.getX());
    EXPECT_LT(header.add.getX(), header.remove.getX());
    // The buttons are pressed in another order than the constructor takes the callbacks, so
    // swapped arguments cannot pass unnoticed.
    clickOn(header.remove.getToggle().toggle);
    clickOn(header.duplicate.getToggle().toggle);
    clickOn(header.add.getToggle().toggle);
    EXPECT_EQ(ran, (std::vector<std::string>{"delete", "duplicate", "add"}));
    EXPECT_TRUE(names.empty()) << names.describe();
}

TEST(Composites, TheTabletNewLaneButtonIsPressedThroughItsCaption)
{
    TQ::Test::GUI::NameRecorder names;
    Root root;
    int clicks = 0;
    MobileNewLane lane{CallbackFunc([&] { ++clicks; })};
    root.addAndMakeVisible(lane);
    lane.setBounds(0, 0, 40, 48);
    EXPECT_EQ(lane.caption.getText(), "+");
    EXPECT_FLOAT_EQ(lane.caption.relativeHeight, 0.025f);
    // The caption covers the whole button, so the hit test below finds the toggle only because the
    // caption takes no clicks.
    EXPECT_EQ(lane.caption.getBounds(), lane.getLocalBounds());
    EXPECT_EQ(root.getComponentAt(20, 24), &lane.toggle);
    clickOn(lane.toggle);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(names.empty()) << names.describe();
}

TEST(Composites, TheLaneWideBackgroundTakesTheRowsClickUnderItsArrow)
{
    for (bool dark : {false, true})
    {
        SCOPED_TRACE(dark ? "dark" : "light");
        // The skin is global and is set before the lane is built. It is put back after the loop so
        // that later tests start from the light skin.
        TQ::GUI::Skins::getSkin().name = dark ? "DarkMode" : "";
        TQ::Test::GUI::NameRecorder names;
        Root root{withLayouts({"Pattern.json"})};
        int clicks = 0;
        LaneOperateBackground lane{CallbackFunc([&] { ++clicks; })};
        root.addAndMakeVisible(lane);
        lane.setBounds(0, 0, 80, 580);
        // "LaneArrow" of "LaneBox": 30, 135, 25, 300 of 80 x 580.
        EXPECT_EQ(lane.arrow.getBounds(), juce::Rectangle<int>(30, 135, 25, 300));
        // The point lies inside the arrow's box, x 30 to 55 and y 135 to 435, so it shows that the
        // arrow lets the click through.
        EXPECT_EQ(root.getComponentAt(40, 200), &lane.toggle);
        clickOn(lane.toggle);
        EXPECT_EQ(clicks, 1);
        const auto image = TQ::Test::GUI::render(lane);
        EXPECT_EQ(image.getPixelAt(1, 300), juce::Colour(dark ? 0xff232323 : 0xff39395b)) << "3-pixel outline";
        EXPECT_EQ(image.getPixelAt(2, 300), juce::Colour(dark ? 0xff232323 : 0xff39395b));
        // This probe is inside the outline and clear of the arrow, so it sees the plain background
        // fill.
        EXPECT_EQ(image.getPixelAt(10, 50), lane.fill.scheme.colour("LaneBoxBackground"));
        // The outline colours above are those of the idle state, so they hold only while the lane
        // is not hovered.
        EXPECT_FALSE(lane.isHovered());
        EXPECT_TRUE(names.empty()) << names.describe();
    }
    TQ::GUI::Skins::getSkin().name = "";
}

struct PresetPairs : ::testing::Test
{
    // Each test gets a folder named after itself, so tests do not see each other's presets. The
    // member order matters: the document is constructed from this folder.
    juce::File folder = TQ::Test::freshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    TQ::Test::FolderDocument preset{folder};

    void SetUp() override { preset.getUserFolder().createDirectory(); }
    // Writes p1.json to pn.json with the numbers 1 to n, so the number of the loaded document
    // tells which file was read. The list is refreshed last, once the files exist.
    void addPresets(int n)
    {
        for (int i = 1; i <= n; ++i)
            TQ::Test::writeDocument(preset.getUserFolder().getChildFile("p" + juce::String(i) + ".json"),
                                    TQ::Test::documentJson(juce::String(i), i));
        preset.refreshPresetList();
    }
};

TEST_F(PresetPairs, EachPairIsPlacedByItsOwnEntries)
{
    TQ::Test::GUI::NameRecorder names;
    Root root{withLayouts({"TopToolbar.json", "KitModule.json"})};
    NextPrevWidget toolbar{preset};
    NextPrevKit kit{preset};
    root.addAndMakeVisible(toolbar);
    root.addAndMakeVisible(kit);
    toolbar.setBounds(0, 0, 400, 80); // "PresetNavigation"
    kit.setBounds(0, 100, 150, 50);   // "KitNavigation"
    // The negative y is intended: the arrow is as high as the widget but starts 20 pixels above
    // it.
    EXPECT_EQ(toolbar.next.getBounds(), juce::Rectangle<int>(300, -20, 60, 80));
    EXPECT_EQ(toolbar.previous.getBounds(), juce::Rectangle<int>(0, -20, 60, 80));
    EXPECT_EQ(kit.next.getBounds(), juce::Rectangle<int>(40, -15, 40, 60));
    EXPECT_EQ(kit.previous.getBounds(), juce::Rectangle<int>(0, -15, 40, 60)) << "\"PreviousKit Arrow\", blank and all";
    // The picture is the central 30 %; the whole arrow reacts.
    EXPECT_EQ(toolbar.next.display.getBounds(), juce::Rectangle<int>(21, 28, 18, 24));
    EXPECT_EQ(toolbar.next.toggle.getBounds(), toolbar.next.getLocalBounds());
    EXPECT_TRUE(names.empty()) << names.describe();
}

TEST_F(PresetPairs, ArrowsLoadOnThePressAndRecordOneStepPerRealLoad)
{
    TestRoot root;
    NextPrevKit kit{preset};
    root.addAndMakeVisible(kit);
    kit.setBounds(0, 0, 150, 50);
    // Both arrows get the same fixed bounds, so this test does not depend on the layout files. The
    // overlap does no harm, as events go straight to each arrow's toggle.
    for (auto* arrow : std::initializer_list<TQ::GUI::PresetControls::ArrowButtonBase*>{&kit.next, &kit.previous})
        arrow->setBounds(0, 0, 40, 40);
    // Press and release are kept apart so that the test can look at the document between them.
    auto press = [](TQ::GUI::PresetControls::ArrowButtonBase& a) {
        a.toggle.mouseDown(mouseAt(a.toggle, 5, 5, TQ::Test::left()));
    };
    auto release = [](TQ::GUI::PresetControls::ArrowButtonBase& a) { a.toggle.mouseUp(mouseAt(a.toggle, 5, 5)); };

    press(kit.next);
    release(kit.next);
    EXPECT_TRUE(root.recorder.steps.empty()) << "an empty list loads nothing and records nothing";

    addPresets(3);
    press(kit.next);
    EXPECT_EQ(preset.number, 1) << "on the press";
    release(kit.next);
    // From preset 1 the step back wraps to 3, and the next press wraps forward to 1 again.
    press(kit.previous);
    EXPECT_EQ(preset.number, 3) << "before the first: the last";
    release(kit.previous);
    press(kit.next);
    release(kit.next);
    EXPECT_EQ(preset.number, 1);
    // Three loads give three steps: neither the press on the empty list nor any release adds one.
    EXPECT_EQ(root.recorder.steps, (std::vector<std::string>{"Next Preset", "Prev Preset", "Next Preset"}));
    // Each transaction that was opened has been closed again, also after the press that loaded
    // nothing.
    EXPECT_EQ(root.recorder.openTransactions, 0);
}
} // namespace
