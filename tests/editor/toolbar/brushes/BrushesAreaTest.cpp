// The toolbar's brushes area through its real buttons, clicked where a
// musician clicks, with the effect read from the instrument state: the stored
// and effective brush, the brush velocity, the slice count, the slice-popup
// flag, the editor's updates and the undo record. Held keys come from a key
// source the test sets. The popup cases include the area deleted while its
// popup is open or still attaching (run under AddressSanitizer).

#include "editor/toolbar/brushes/BrushesArea.h"

#include "editor/toolbar/support/Clicks.h"

#include "gui/ControlsSupport.h"
#include "gui/base/keyboard/KeySource.h"
#include "instrument/state/State.h"
#include "plugin/sequencer/UIState.h"
#include "support/TestSupport.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>

namespace
{
using namespace TQ::GUI::Plugins::Tambrix;
using TQ::Test::GUI::TestRoot;
using TQ::Test::GUI::pumpTicks;
// A click, then a tick of the shared timer: no hand clicks two buttons
// within one tick, and the pictures follow on that tick.
juce::Component* clickAt(juce::Component& top, juce::Point<int> p)
{
    auto* hit = TQ::Test::Toolbar::clickAt(top, p);
    pumpTicks(1);
    return hit;
}

juce::Component* clickCentre(juce::Component& top, juce::Component& c)
{
    return clickAt(top, top.getLocalPoint(&c, c.getLocalBounds().getCentre()));
}
namespace UI = TQ::Sequencer::UIState;
namespace Keys = TQ::GUI::Keyboard;

std::vector<juce::String> withToolbarLayout()
{
    auto files = TQ::Test::GUI::defaultAssetFiles();
    files.push_back("TopToolbar.json");
    return files;
}

bool lit(TQ::GUI::Buttons::ImageToggleDisplay& display)
{
    return display.getStateIndex() % 2 == 0; // on pictures sit in the even slots
}

struct Brushes : ::testing::Test
{
    TQ::Audio::Plugins::Tambrix::State state;
    Keys::ManualKeySource keys;
    TestRoot root{withToolbarLayout()};
    std::unique_ptr<BrushesArea> area;

    // The toolbar's 1900 x 80 background at half size.
    static constexpr float scale = 0.5f;

    void SetUp() override
    {
        Keys::setKeySource(&keys);
        area = std::make_unique<BrushesArea>(state);
        root.addAndMakeVisible(*area);
        area->setBounds(5, 6, 950, 40);
        pumpTicks(2);
        root.updates = 0;
    }
    void TearDown() override
    {
        area.reset();
        Keys::setKeySource(nullptr);
    }

    auto& flag() { return state.params.getDisplayFlag(2); }

    // The brush numbers whose buttons are lit (8 for the randomize brush),
    // once they are the expected ones or the bound has passed.
    std::vector<int> lights(const std::vector<int>& expected)
    {
        TQ::Test::pumpUntil([&] { return litNow() == expected; }, 2000);
        return litNow();
    }
    std::vector<int> litNow()
    {
        std::vector<int> out;
        for (BrushButton* b : {static_cast<BrushButton*>(&area->onOffBrush), static_cast<BrushButton*>(&area->velocityBrush),
                               static_cast<BrushButton*>(&area->slicerBrush)})
            if (lit(b->button.image.display))
                out.push_back(b->brush);
        if (lit(area->randomizeBrush.toggle.getDisplay()))
            out.push_back(UI::randomize);
        return out;
    }

    void hold(int key) { keys.press(key); }
    void holdModifiers(int flags) { keys.modifiers = juce::ModifierKeys(flags); }
    void releaseAll()
    {
        keys.down.clear();
        keys.modifiers = {};
    }
};

TEST_F(Brushes, EachChildSitsOnItsLayoutEntry)
{
    struct Case
    {
        juce::Component* child;
        float x, y, w, h;
    };
    const Case cases[] = {
        {&area->onOffBrush, 1200, 23, 30, 30},      {&area->slicerBrush, 1270, 22, 28, 35},
        {&area->dropDown, 1300, 32, 100, 50},       {&area->velocityBrush, 1390, 22, 25, 28},
        {&area->velocitySlider, 1430, 24, 28, 30},  {&area->randomizeBrush, 1495, 26, 25, 25},
    };
    for (const auto& c : cases)
    {
        const auto b = c.child->getBounds();
        EXPECT_NEAR(b.getX(), c.x * scale, 1.0) << c.child->getName();
        EXPECT_NEAR(b.getY(), c.y * scale, 1.0) << c.x;
        EXPECT_NEAR(b.getWidth(), c.w * scale, 1.0) << c.x;
        EXPECT_NEAR(b.getHeight(), c.h * scale, 1.0) << c.x;
    }
    // The dot: 24 of the brush's 30 units, 3 in from its corner.
    const auto dot = area->onOffBrush.dot.getBounds().toFloat();
    const float brush = 30 * scale;
    EXPECT_NEAR(dot.getX(), brush * 3 / 30, 1.0);
    EXPECT_NEAR(dot.getWidth(), brush * 24 / 30, 1.0);
    EXPECT_EQ(area->onOffBrush.button.getBounds(), area->onOffBrush.getLocalBounds());
}

TEST_F(Brushes, AClickStoresTheBrushAlsoWhenLitAndRecordsNoUndoStep)
{
    EXPECT_EQ(lights(std::vector<int>{UI::drum}), std::vector<int>{UI::drum}) << "the drum brush at first";
    struct Case
    {
        BrushButton* button;
        int brush;
    };
    for (auto [button, brush] : {Case{&area->velocityBrush, UI::velocity}, Case{&area->slicerBrush, UI::slice},
                                 Case{&area->onOffBrush, UI::drum}, Case{&area->slicerBrush, UI::slice}})
    {
        for (int twice = 0; twice < 2; ++twice)
        {
            // On the drum brush the click lands on the colour dot, which lets it through.
            EXPECT_EQ(clickCentre(root, *button), &button->button.image.toggle) << brush;
            EXPECT_EQ(state.uiState.getBrush(), brush);
            EXPECT_EQ(state.uiState.getCurrentMode(), brush);
            EXPECT_EQ(lights(std::vector<int>{brush}), std::vector<int>{brush}) << "one lit, also after a click on the lit one";
        }
    }
    EXPECT_TRUE(root.recorder.calls.empty()) << "brushes are no undo steps";
}

TEST_F(Brushes, TheRandomizeBrushTogglesBetween8AndTheDrumBrush)
{
    clickCentre(root, area->velocityBrush);
    clickCentre(root, area->randomizeBrush);
    EXPECT_EQ(state.uiState.getBrush(), UI::randomize);
    EXPECT_EQ(lights(std::vector<int>{UI::randomize}), std::vector<int>{UI::randomize});

    clickCentre(root, area->randomizeBrush);
    EXPECT_EQ(state.uiState.getBrush(), UI::drum) << "the drum brush, not the one stored before 8";
    EXPECT_EQ(lights(std::vector<int>{UI::drum}), std::vector<int>{UI::drum});
    EXPECT_TRUE(root.recorder.calls.empty());
}

TEST_F(Brushes, HeldKeysLightTheirBrushWithoutAClickAndLetGo)
{
    clickCentre(root, area->randomizeBrush); // Alt gives no velocity while 8 is stored
    clickCentre(root, area->onOffBrush);

    struct Case
    {
        int modifiers;
        int key;
        int brush;
    };
    for (auto [modifiers, key, brush] : {Case{juce::ModifierKeys::ctrlModifier, 0, UI::slice},
                                         Case{juce::ModifierKeys::altModifier, 0, UI::velocity},
                                         Case{0, '/', UI::randomize}})
    {
        holdModifiers(modifiers);
        if (key != 0)
            hold(key);
        EXPECT_EQ(lights(std::vector<int>{brush}), std::vector<int>{brush}) << brush;
        releaseAll();
        EXPECT_EQ(lights(std::vector<int>{UI::drum}), std::vector<int>{UI::drum}) << "back to the stored brush";
    }
    EXPECT_EQ(state.uiState.getBrush(), UI::drum);

    // A click on the randomize brush lit by "/" stores the drum brush; it
    // stays lit until the key goes up.
    clickCentre(root, area->velocityBrush);
    hold('/');
    EXPECT_EQ(lights(std::vector<int>{UI::randomize}), std::vector<int>{UI::randomize});
    clickCentre(root, area->randomizeBrush);
    EXPECT_EQ(state.uiState.getBrush(), UI::drum);
    EXPECT_EQ(lights(std::vector<int>{UI::randomize}), std::vector<int>{UI::randomize});
    releaseAll();
    EXPECT_EQ(lights(std::vector<int>{UI::drum}), std::vector<int>{UI::drum});
}

TEST(BrushDot, NoColourBeforeTheFirstTickThenTheSelectedDrumsColour)
{
    TQ::Audio::Plugins::Tambrix::State state;
    TestRoot root{withToolbarLayout()};
    int drum = 4;
    state.uiState.getNoteNum = [&] { return drum; };
    OnOffBrush brush(state.uiState);
    EXPECT_EQ(brush.dot.getColourId(), "");
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return brush.dot.getColourId() == "HiHatColor"; }, 2000));
    for (auto [index, id] : {std::pair{0, "KickColor"}, {15, "FX2Color"}, {8, "Crash2Color"}, {16, ""}, {-1, ""}})
    {
        drum = index;
        EXPECT_TRUE(TQ::Test::pumpUntil([&] { return brush.dot.getColourId() == id; }, 2000)) << index;
    }
}

TEST_F(Brushes, TheVelocityFollowsADragAndEveryChangeUpdatesTheEditor)
{
    auto& slider = area->velocitySlider.slider;
    const auto c = slider.getLocalBounds().getCentre().toFloat();
    slider.mouseDown(TQ::Test::mouseAt(slider, c.x, c.y, TQ::Test::left()));
    slider.mouseDrag(TQ::Test::mouseAt(slider, c.x, c.y - 60, TQ::Test::left(), c));
    slider.mouseUp(TQ::Test::mouseAt(slider, c.x, c.y - 60, {}, c));
    EXPECT_GT(state.uiState.playVelocity, 100) << "dragged up";
    EXPECT_LE(state.uiState.playVelocity, 127);
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return root.updates > 0; }, 2000));
    EXPECT_TRUE(TQ::Test::pumpUntil(
        [&] { return area->velocitySlider.label.getShownText() == juce::String(state.uiState.playVelocity); }, 2000));

    // Set from anywhere else: still an update.
    const int before = root.updates;
    state.uiState.playVelocity = 64;
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return root.updates > before; }, 2000));
    EXPECT_EQ(area->velocitySlider.label.relativeHeight, 0.017f);
}

TEST_F(Brushes, ADoubleClickOpensTheVelocityEntryThreeDigitsWrappingOutOfRange)
{
    auto& widget = area->velocitySlider;
    for (auto [typed, expected] : {std::pair{"200", 15}, {"5", 127}, {"1234", 123}, {"90", 90}})
    {
        auto& slider = widget.slider;
        const auto c = slider.getLocalBounds().getCentre().toFloat();
        // As JUCE hands the slider's double click to its mouse listeners.
        widget.mouseDoubleClick(TQ::Test::mouseAt(slider, c.x, c.y, TQ::Test::left(), c, 2));
        auto* editor = widget.label.getEditor();
        ASSERT_NE(editor, nullptr);
        auto* filter = editor->getInputFilter();
        ASSERT_NE(filter, nullptr);
        EXPECT_EQ(filter->filterNewText(*editor, "12a4"), "124") << "digits only, three at most";
        editor->setText(filter->filterNewText(*editor, typed));
        editor->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
        EXPECT_TRUE(TQ::Test::pumpUntil([&] { return !widget.label.isEditing(); }, 2000));
        EXPECT_EQ(state.uiState.playVelocity, expected) << typed;
    }
    EXPECT_EQ(root.recorder.openTransactions, 0);
}

struct SlicePopup : Brushes
{
    SliceNumPad* content() { return area->slicePopup.getContent(); }
    bool openNow()
    {
        return TQ::Test::pumpUntil(
            [&] { return content() != nullptr && area->slicePopup.getClickCatcher() != nullptr; }, 2000);
    }
    bool closedNow()
    {
        return TQ::Test::pumpUntil(
            [&] { return content() == nullptr && !flag().getBool() && area->slicePopup.getClickCatcher() == nullptr; },
            2000);
    }
    NumPad& pad(int number) { return *content()->pads[std::size_t(number - 1)]; }
};

TEST_F(SlicePopup, TheDropDownOpensItAboveACatcherWhereItsEntrySays)
{
    EXPECT_EQ(content(), nullptr) << "no content while the flag is off";
    EXPECT_EQ(clickCentre(root, area->dropDown.label), &area->dropDown.toggle);
    EXPECT_TRUE(flag().getBool());
    ASSERT_TRUE(openNow());

    auto& popup = area->slicePopup;
    EXPECT_EQ(popup.getParentComponent(), &root) << "moved into the editor";
    EXPECT_EQ(popup.getClickCatcher()->getBounds(), root.getLocalBounds());
    EXPECT_EQ(popup.getClickCatcher()->colour, juce::Colour(0x80000000));
    EXPECT_GT(root.getIndexOfChildComponent(&popup), root.getIndexOfChildComponent(popup.getClickCatcher()));
    const float sx = root.getWidth() / 1920.0f, sy = root.getHeight() / 1080.0f;
    EXPECT_NEAR(popup.getX(), 1255 * sx, 1.0);
    EXPECT_NEAR(popup.getY(), 80 * sy, 1.0);
    EXPECT_NEAR(popup.getWidth(), 190 * sx, 1.0);
    EXPECT_NEAR(popup.getHeight(), 250 * sy, 1.0);
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return lit(area->dropDown.arrow); }, 2000)) << "the arrow shows it open";
    EXPECT_EQ(content()->pads.size(), 9u);
}

TEST_F(SlicePopup, ANewCountClosesItTheSameCountKeepsItOpen)
{
    state.uiState.sliceCount = 3;
    // Past the state's own reaction to that count, which the drop-down's
    // label shows on the same tick.
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return area->dropDown.label.getShownText() == "3"; }, 2000));
    pumpTicks(1);
    flag().setBool(true);
    ASSERT_TRUE(openNow());

    clickCentre(root, pad(3).label);
    pumpTicks(2);
    EXPECT_NE(content(), nullptr) << "the count chosen already changes nothing";
    EXPECT_TRUE(flag().getBool());

    clickCentre(root, pad(5).label);
    EXPECT_EQ(state.uiState.sliceCount, 5);
    EXPECT_TRUE(closedNow());
    EXPECT_EQ(state.uiState.getBrush(), UI::drum);
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return area->dropDown.label.getShownText() == "5"; }, 2000));
    EXPECT_TRUE(root.recorder.calls.empty());

    // Reopened: new content, and its close callback still clears the flag.
    flag().setBool(true);
    ASSERT_TRUE(openNow());
    clickCentre(root, pad(8).label);
    EXPECT_TRUE(closedNow());
    EXPECT_EQ(state.uiState.sliceCount, 8);
}

TEST_F(SlicePopup, AClickOutsideOrOnTheDropDownAgainClosesIt)
{
    for (bool onDropDown : {false, true})
    {
        clickCentre(root, area->dropDown.label);
        ASSERT_TRUE(openNow()) << onDropDown << " " << flag().getBool();
        // The drop-down lies under the catcher: the press there is an outside
        // click as well, and either way the flag ends up off.
        const auto p = onDropDown ? root.getLocalPoint(&area->dropDown.toggle,
                                                       area->dropDown.toggle.getLocalBounds().getCentre())
                                  : juce::Point<int>(20, 500);
        auto* catcher = area->slicePopup.getClickCatcher();
        EXPECT_EQ(clickAt(root, p), catcher);
        EXPECT_TRUE(closedNow()) << onDropDown;
        EXPECT_EQ(area->slicePopup.getParentComponent(), &root) << "the empty popup stays until the area goes";
    }
}

TEST_F(SlicePopup, ReopenedBeforeThePollThatFollowsAnOutsideClickItOpens)
{
    flag().setBool(true);
    ASSERT_TRUE(openNow());
    // The outside click and the next press on the drop-down within one tick
    // (a busy message thread runs its ticks late).
    TQ::Test::Toolbar::clickAt(root, {20, 500});
    EXPECT_FALSE(flag().getBool());
    flag().setBool(true);
    EXPECT_TRUE(openNow());
}

TEST_F(SlicePopup, TheAreaDeletedWhileOpenOrAttachingLeavesNothingBehind)
{
    const int before = root.getNumChildComponents();
    flag().setBool(true);
    ASSERT_TRUE(openNow());
    area.reset();
    EXPECT_EQ(root.getNumChildComponents(), before - 1) << "popup and catcher gone with the area";
    pumpTicks(3);

    // Rebuilt with the flag still on: it opens at the first change only.
    area = std::make_unique<BrushesArea>(state);
    root.addAndMakeVisible(*area);
    area->setBounds(5, 6, 950, 40);
    pumpTicks(2);
    EXPECT_EQ(content(), nullptr) << "the listener does not run at construction";
    flag().setBool(false);
    pumpTicks(2);
    flag().setBool(true);
    TQ::Test::pumpUntil([&] { return content() != nullptr; }, 2000);
    area.reset(); // still attaching, or just attached
    pumpTicks(4);
    EXPECT_EQ(root.getNumChildComponents(), before - 1);
}
} // namespace
