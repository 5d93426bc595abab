/*
 * Simulates keys and modifiers to check which editing mode they select in the sequencer's UI
 * state. The fixture's key source feeds a key table, whose refresh fires the bindings made by
 * State, while getCurrentMode lays the held keys and modifiers over the stored mode. Parameters
 * such as the brush read and write the same State, so keys and controls must agree.
 */
#include "plugin/parameters/Connector.h"
#include "plugin/sequencer/UIState.h"

#include "gui/base/keyboard/ModManager.h"

#include <gtest/gtest.h>

#include <vector>

using namespace TQ::Sequencer::UIState;
using namespace TQ::GUI::Keyboard;

namespace
{
struct Editing : ::testing::Test
{
    ManualKeySource keys;
    KeyTable table;
    // Declared after table, which its initializer uses.
    Map editorKeys{table};
    std::unique_ptr<State> state;
    int refreshes = 0;

    void SetUp() override
    {
        // The key source is in place before State is built and removed after State is gone. It
        // points into this fixture, so it must not stay set beyond the test.
        setKeySource(&keys);
        state = std::make_unique<State>(editorKeys);
        state->refreshCursors = [this] { ++refreshes; };
    }
    void TearDown() override
    {
        state.reset();
        setKeySource(nullptr);
    }

    // Changing the source alone fires no binding; the table has to be refreshed to notice the key.
    void press(int key)
    {
        keys.press(key);
        refreshAll(table);
    }
    void release(int key)
    {
        keys.release(key);
        refreshAll(table);
    }
    void modifiers(int flags) { keys.modifiers = juce::ModifierKeys(flags); }
};

constexpr int shift = juce::ModifierKeys::shiftModifier;
constexpr int ctrl = juce::ModifierKeys::ctrlModifier;
constexpr int alt = juce::ModifierKeys::altModifier;
} // namespace

TEST_F(Editing, CurrentModePriorityOverHeldKeys)
{
    const int left = juce::KeyPress::leftKey;
    const int right = juce::KeyPress::rightKey;
    const int down = juce::KeyPress::downKey;
    const int hold = getHoldKey().getKeyCode();
    struct Case
    {
        const char* name;
        int mode;
        std::vector<int> held;
        int flags;
        int expected;
    };
    // Most cases start in a mode other than the expected one, so that a key without effect would
    // show. The hold key beats the left arrow but gives way to ctrl and shift; ctrl beats alt, alt
    // beats the arrow, and the arrow beats shift.
    const std::vector<Case> cases = {
        {"nothing held", velocity, {}, 0, velocity},
        {"hold key", drum, {hold}, 0, randomize},
        {"hold key wins over arrows", drum, {hold, left}, 0, randomize},
        {"hold key with ctrl: ctrl's slice", drum, {hold}, ctrl, slice},
        {"hold key with shift: shift's fill", drum, {hold}, shift, fill},
        {"ctrl before alt", drum, {}, ctrl | alt, slice},
        {"alt", copy, {}, alt, velocity},
        {"alt while randomize stays", randomize, {}, alt, randomize},
        {"alt before the arrows", drum, {left}, alt, velocity},
        {"left", drum, {left}, 0, rotateLeft},
        {"left before right", drum, {left, right}, 0, rotateLeft},
        {"right", drum, {right}, 0, rotateRight},
        {"down", drum, {down}, 0, mirror},
        {"arrows before shift", drum, {left}, shift, rotateLeft},
        {"shift", paste, {}, shift, fill},
    };
    for (const auto& c : cases)
    {
        state->setMode(c.mode);
        keys.down.clear();
        // Pressed on the source without a refresh: the mode comes from what is held now, not from
        // bindings.
        for (int k : c.held)
            keys.press(k);
        modifiers(c.flags);
        EXPECT_EQ(state->getCurrentMode(), c.expected) << c.name;
    }
}

TEST_F(Editing, DigitsSliceWhileHeld)
{
    BrushParam brush(*state);
    brush.setInt(velocity);
    press('4');
    EXPECT_EQ(state->getCurrentMode(), slice);
    EXPECT_EQ(state->sliceCount, 4);
    // Letting go ends the slicing but keeps the count of 4, and the brush was never changed.
    release('4');
    EXPECT_EQ(state->getCurrentMode(), velocity);
    EXPECT_EQ(state->sliceCount, 4);
    EXPECT_EQ(state->getBrush(), velocity);

    // Here the stored mode itself changes, and after the release it is the brush's mode again.
    press('c');
    EXPECT_EQ(state->getMode(), copy);
    release('c');
    press('v');
    EXPECT_EQ(state->getMode(), paste);
    release('v');
    EXPECT_EQ(state->getMode(), velocity);
}

TEST_F(Editing, TabSwapsWithTheDrumBrush)
{
    BrushParam brush(*state);
    press(juce::KeyPress::tabKey); // nothing remembered: stays on drum
    release(juce::KeyPress::tabKey);
    EXPECT_EQ(state->getMode(), drum);

    // The first tab goes to drum and remembers mirror, the second brings mirror back. Each press
    // needs its release to count as a new one.
    brush.setInt(mirror);
    press(juce::KeyPress::tabKey);
    release(juce::KeyPress::tabKey);
    EXPECT_EQ(state->getBrush(), drum);
    EXPECT_EQ(state->getMode(), drum);
    press(juce::KeyPress::tabKey);
    release(juce::KeyPress::tabKey);
    EXPECT_EQ(state->getBrush(), mirror);
    EXPECT_EQ(state->getMode(), mirror);
}

TEST_F(Editing, CursorRefreshOnlyWhenTheModeChanges)
{
    BrushParam brush(*state);
    // A new state is already on drum, so this is no change.
    brush.setInt(drum);
    EXPECT_EQ(refreshes, 0);
    brush.setInt(fill);
    EXPECT_EQ(refreshes, 1);
    brush.setInt(fill);
    EXPECT_EQ(refreshes, 1);
    EXPECT_FLOAT_EQ(brush.getValue(), float(fill));

    // Modifier changes refresh through the modifier watcher.
    auto* manager = ModManager::getInstance();
    // The manager is shared and may still hold other flags, so it is brought up to date before
    // counting. Alt down and alt up then make one refresh each.
    manager->poll();
    const int before = refreshes;
    modifiers(alt);
    manager->poll();
    modifiers(0);
    manager->poll();
    EXPECT_EQ(refreshes, before + 2);
}

TEST_F(Editing, SplitParamSelectsTheSliceBrush)
{
    SplitParam split(*state);
    EXPECT_EQ(split.getInt(), -1);
    split.setInt(3);
    EXPECT_EQ(state->getBrush(), slice);
    EXPECT_EQ(split.getInt(), 3);
    EXPECT_FLOAT_EQ(split.getValue(), 0.0f);
    // Shift turns the current mode into fill, so no split is shown although the brush is still
    // slice.
    modifiers(shift);
    EXPECT_EQ(split.getInt(), -1);
}

TEST_F(Editing, ParametersOfTheEditingValues)
{
    TQ::Parameters::Connector velocityControl(state->velocityParam);
    // The number passed in is not the one stored: 128 becomes 15 here, and 0 becomes 45 slices
    // below.
    velocityControl.setInt(128);
    EXPECT_EQ(state->playVelocity, 15);
    TQ::Parameters::Connector sliceControl(state->sliceParam);
    sliceControl.setInt(0);
    EXPECT_EQ(state->sliceCount, 45);
}

TEST_F(Editing, BindingsEndWithTheState)
{
    // The table and map outlive the state. A binding left behind would call into the destroyed
    // object on these presses, so getting to the end is the check.
    state.reset();
    press('5');
    press(juce::KeyPress::tabKey);
    SUCCEED();
}
