/*
 * Works out the brush in effect from three layers: the selected brush, a mode that key presses and
 * the toolbar set, and live keys that getCurrentMode checks before falling back to the mode. Here
 * a change of the selected brush is followed by setMode, which is what refreshes the cursors.
 */
#include "plugin/sequencer/UIState.h"

#include "gui/base/keyboard/ModManager.h"
#include "gui/base/mouse/Mouse.h"

#include <algorithm>

namespace TQ::Sequencer::UIState
{
juce::KeyPress getHoldKey()
{
    static const juce::KeyPress key = juce::KeyPress::createFromDescription("/");
    return key;
}

State::State(GUI::Keyboard::Map& editorKeys)
    : refreshCursors([] { GUI::Mouse::refreshAllCursors(); }), keys(editorKeys.getKeys()),
      modListener(GUI::Keyboard::ModManager::getInstance()->broadcaster, [this] { refreshCursors(); })
{
    using GUI::Keyboard::ModManager;
    // The selected brush is read on release, so a brush chosen while the key was held is the one
    // returned to.
    const auto backToBrush = [this] { setMode(brush); };
    for (int digit = 1; digit <= 9; ++digit)
        ModManager::addKeyListener(keys, '0' + digit, [this, digit] {
            // Stored first, so the refresh in setMode sees the new count; the count stays after
            // release.
            sliceCount = digit;
            setMode(slice);
        }, backToBrush);
    ModManager::addKeyListener(keys, 'c', [this] { setMode(copy); }, backToBrush);
    ModManager::addKeyListener(keys, 'v', [this] { setMode(paste); }, backToBrush);
    ModManager::addKeyListener(keys, juce::KeyPress::tabKey, [this] { pressTab(); }, {});
    // Read directly by getCurrentMode; tracked so that the key table knows them.
    for (int key : {juce::KeyPress::leftKey, juce::KeyPress::rightKey, juce::KeyPress::downKey})
        ModManager::addKeyListener(keys, key, {}, {});
    ModManager::addKeyListener(keys, getHoldKey(), {}, {});
}

void State::setBrush(int b)
{
    brush = b;
}

void State::setMode(int m)
{
    if (m == mode)
        return;
    mode = m;
    refreshCursors();
}

void State::pressTab()
{
    // With slice selected, Tab remembers 2 and gives drum, and the next Tab returns to slice. If
    // no other brush is remembered, only the mode goes back to drum.
    if (brush != drum)
    {
        rememberedBrush = brush;
        brush = drum;
        setMode(drum);
    }
    else if (rememberedBrush != drum)
    {
        brush = rememberedBrush;
        setMode(rememberedBrush);
    }
    else
    {
        setMode(drum);
    }
}

int State::getCurrentMode() const
{
    const auto& source = GUI::Keyboard::getKeySource();
    const auto modifiers = source.getModifiers();
    const auto hold = getHoldKey();

    // The order of the tests settles held combinations: Ctrl with Alt gives slice, Shift with an
    // arrow gives the arrow's brush.
    if (source.isKeyDown(hold.getKeyCode())
        && GUI::Keyboard::shiftCtrlAlt(modifiers) == GUI::Keyboard::shiftCtrlAlt(hold.getModifiers()))
        return randomize;
    if (modifiers.isCtrlDown())
        return slice;
    if (modifiers.isAltDown() && mode != randomize)
        return velocity;
    if (source.isKeyDown(juce::KeyPress::leftKey))
        return rotateLeft;
    if (source.isKeyDown(juce::KeyPress::rightKey))
        return rotateRight;
    if (source.isKeyDown(juce::KeyPress::downKey))
        return mirror;
    if (modifiers.isShiftDown())
        return fill;
    return mode;
}

void BrushParam::setInt(int b)
{
    if (state->getBrush() != b)
        state->setBrush(b);
    // Needed even if the brush is unchanged: with drum selected and c held the mode is 3, and
    // choosing drum must bring it back to 0.
    state->setMode(b);
}

void SplitParam::setInt(int n)
{
    // The circles take 1 to 45 steps; a count outside would reach the model.
    state->sliceCount = std::clamp(n, 1, 45);
    if (state->getBrush() != slice)
        state->setBrush(slice);
    state->setMode(slice);
}

int SplitParam::getInt() const
{
    return state->getCurrentMode() == slice ? state->sliceCount : -1;
}
} // namespace TQ::Sequencer::UIState
