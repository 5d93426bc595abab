/*
 * Sends mouse input to a transparent slider and checks what reaches the parameter and the undo
 * recorder. Parameter and recorder write into one shared log, so the tests can check the order of
 * gesture and undo calls as well as the final value. Most drags go straight to the slider's mouse
 * handlers, while the test that changes Shift mid-drag goes through a real window and skips
 * without a display. The last test has no slider and runs the one-step edit helper alone.
 */
#include "gui/sliders/TransparentSlider.h"

#include "../ControlsSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace TQ;
using TQ::Test::Log;
using TQ::Test::mouseAt;

namespace
{
struct Slider : ::testing::Test
{
    // Must stay first: log and undo refer into its recorder and param takes log. Destruction runs
    // in reverse, so the slider goes before the parameter and the root.
    TQ::Test::GUI::TestRoot root;
    Log& log = root.recorder.calls;
    TQ::Test::GUI::RecordingUndo& undo = root.recorder;
    TQ::Test::LoggingParam param{log, "Cutoff", true, 0.25f};

    // Held by pointer so that a test can destroy it in the middle of a drag.
    std::unique_ptr<GUI::TransparentSlider> slider = std::make_unique<GUI::TransparentSlider>(Parameters::Connector(param));

    void SetUp() override
    {
        root.addAndMakeVisible(*slider);
        slider->setBounds(0, 0, 100, 1000);
    }
    void TearDown() override { juce::ModifierKeys::currentModifiers = {}; }

    void drag(float fromY, float toY, juce::ModifierKeys held = {})
    {
        // The held keys go into JUCE's global state as well as into the events, so code that reads
        // either one sees the same keys.
        juce::ModifierKeys::currentModifiers = held;
        const auto mods = held.withFlags(juce::ModifierKeys::leftButtonModifier);
        slider->mouseDown(mouseAt(*slider, 50, fromY, mods));
        slider->mouseDrag(mouseAt(*slider, 50, toY, mods, {50, fromY}));
        slider->mouseUp(mouseAt(*slider, 50, toY, mods, {50, fromY}));
        juce::ModifierKeys::currentModifiers = {};
    }
};
} // namespace

TEST_F(Slider, FullRangeTakes250PixelsOr750WithShift)
{
    struct Case
    {
        float pixels;
        int modifiers;
        float value;
    };
    // 125 of 250 pixels and 375 of 750 both give 0.5; 400 of 250 would be 1.6 and stops at 1.0.
    // The slider is 1000 pixels high, so its height plays no part in the rate.
    for (const auto& c : std::vector<Case>{{125, 0, 0.5f}, {375, juce::ModifierKeys::shiftModifier, 0.5f},
                                           {400, 0, 1.0f}})
    {
        param.value = 0.0f;
        // Writing param.value does not move the slider until messages run, so it is set here too,
        // without notifying, to start the drag from zero.
        slider->setValue(0.0, juce::dontSendNotification);
        drag(500, 500 - c.pixels, juce::ModifierKeys(c.modifiers));
        EXPECT_NEAR(param.value, c.value, 1e-3) << c.pixels;
    }
}

// Shift pressed and released mid-drag: each movement counts at the rate in
// force while it is made, from the value reached, in one gesture and one step.
TEST_F(Slider, ShiftChangedMidDragRestartsFromTheValueReached)
{
    if (!TQ::Test::GUI::InputDriver::hasDisplay())
        GTEST_SKIP() << "no display";
    slider->setBounds(0, 0, 100, 500);
    param.value = 0.0f;
    slider->setValue(0.0, juce::dontSendNotification);
    TQ::Test::GUI::InputDriver driver(root);
    TQ::Test::pumpUntil([&] { return root.isShowing(); }, 2000);

    const auto left = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier);
    const auto shift = juce::ModifierKeys(juce::ModifierKeys::shiftModifier);
    // Shift goes down or up as the platform reports a key: the modifier state
    // first, then the window hears of it.
    const auto holdShift = [&](bool down) {
        // The left button stays in the flags either way, because the drag is still going on.
        juce::ModifierKeys::currentModifiers = down ? shift.withFlags(left.getRawFlags()) : left;
        driver.peer().handleModifierKeysChange();
    };

    driver.mouseMove({50, 450});
    driver.mouseDown({50, 450});
    driver.mouseDrag({50, 350});
    EXPECT_NEAR(param.value, 0.4f, 1e-3);
    holdShift(true);
    driver.mouseDrag({50, 200});
    // 100 pixels at 1/250 gave 0.4, and 150 more at 1/750 add 0.2. Applying the Shift rate to the
    // whole 250 pixels since the press would give 0.33 instead.
    EXPECT_NEAR(param.value, 0.6f, 1e-3);
    holdShift(false);
    driver.mouseDrag({50, 150});
    EXPECT_NEAR(param.value, 0.8f, 1e-3);
    driver.mouseUp({50, 150});
    EXPECT_NEAR(param.value, 0.8f, 1e-3);

    EXPECT_EQ(std::count(log.begin(), log.end(), "beginGesture"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "begin"), 1);
    EXPECT_EQ(undo.steps, (std::vector<std::string>{"Cutoff"}));
    EXPECT_EQ(undo.openTransactions, 0);
    EXPECT_FALSE(param.gesture);
}

TEST_F(Slider, ADragIsOneGestureAndOneStepNamedAfterTheParameter)
{
    drag(500, 450);
    // An assertion that stops the test, since the index log.size() - 2 below would wrap around on
    // a shorter log.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log.front(), "beginGesture");
    EXPECT_EQ(log[1], "begin");
    EXPECT_EQ(log[log.size() - 2], "endGesture");
    EXPECT_EQ(log.back(), "end Cutoff");
    EXPECT_EQ(undo.steps, (std::vector<std::string>{"Cutoff"}));
    EXPECT_EQ(undo.openTransactions, 0);
}

TEST_F(Slider, ARightPressReachesOnlyTheHook)
{
    int rightClicks = 0;
    slider->onRightClick = [&] { ++rightClicks; };
    slider->mouseDown(mouseAt(*slider, 50, 500, TQ::Test::right()));
    slider->mouseDrag(mouseAt(*slider, 50, 400, TQ::Test::right()));
    slider->mouseUp(mouseAt(*slider, 50, 400, TQ::Test::right()));
    EXPECT_EQ(rightClicks, 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(Slider, AltResetsWithOneStep)
{
    param.value = 0.8f;
    drag(500, 400, juce::ModifierKeys(juce::ModifierKeys::altModifier));
    // 0.25 is the default the fixture gave the parameter. The 100 pixel movement would add 0.4 in
    // a normal drag, so this also shows that the drag after the reset is ignored.
    EXPECT_FLOAT_EQ(param.value, 0.25f);
    EXPECT_EQ(undo.steps, (std::vector<std::string>{"Cutoff"}));
    EXPECT_EQ(undo.openTransactions, 0);
}

TEST_F(Slider, DeletedMidDragLeavesTheHistoryAtDepthZero)
{
    juce::ModifierKeys::currentModifiers = {};
    slider->mouseDown(mouseAt(*slider, 50, 500, TQ::Test::left()));
    slider->mouseDrag(mouseAt(*slider, 50, 450, TQ::Test::left(), {50, 500}));
    EXPECT_EQ(undo.openTransactions, 1);
    // No mouseUp ever comes, so the destructor has to close both the gesture and the open
    // transaction.
    slider.reset();
    EXPECT_EQ(undo.openTransactions, 0);
    EXPECT_FALSE(param.gesture);
}

TEST_F(Slider, FollowsTheParameterAndIgnoresTheWheel)
{
    param.value = 0.7f;
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return std::abs(slider->getValue() - 0.7) < 1e-6; }, 1000));
    juce::MouseWheelDetails wheel{0.0f, 0.5f, false, false, false};
    slider->mouseWheelMove(mouseAt(*slider, 50, 500), wheel);
    EXPECT_NEAR(slider->getValue(), 0.7, 1e-6);
    // Following the parameter must not write back to it, or a change from outside would be
    // recorded as a user's edit.
    EXPECT_TRUE(log.empty());
}

TEST(ParamEdits, SetAsOneStepGivesAGestureAndAStep)
{
    TQ::Test::GUI::TestRoot root;
    Log& log = root.recorder.calls;
    TQ::Test::GUI::RecordingUndo& undo = root.recorder;
    TQ::Test::LoggingParam param{log, "Tempo"};

    juce::Component child;
    root.addAndMakeVisible(child);
    GUI::ParamEdits::setAsOneStep(param, &child, [&] { param.setValueNotifyingHost(0.5f); });
    EXPECT_EQ(log, (Log{"beginGesture", "begin", "set 0.500", "mark", "endGesture", "end Tempo"}));
}
