/*
 * Key presses, key state changes and focus changes all refresh the shared table from the given key
 * source, or from the process-wide one, looked up afresh each time, when none was given. The table
 * is held by reference, so it must outlive the handler.
 */
#include "gui/base/keyboard/Handler.h"

namespace TQ::GUI::Keyboard
{
Handler::Handler(juce::Component& c, KeyTable& table, const KeySource* keySource)
    : component(&c), keys(table), source(keySource)
{
    c.setWantsKeyboardFocus(true);
    c.removeKeyListener(this);
    c.addKeyListener(this);
    juce::Desktop::getInstance().addFocusChangeListener(this);
}

Handler::~Handler()
{
    juce::Desktop::getInstance().removeFocusChangeListener(this);
    // The component can be deleted before the handler; the safe pointer then reads null.
    if (component != nullptr)
        component->removeKeyListener(this);
}

bool Handler::keyPressed(const juce::KeyPress& key, juce::Component*)
{
    for (auto& entry : keys)
    {
        if (!(entry.key == key))
            continue;
        if (entry.state == nullptr)
            entry.state = std::make_unique<KeyState>(entry.key);
        entry.state->refresh(getSource());
        return true;
    }
    return false;
}

bool Handler::keyStateChanged(bool, juce::Component*)
{
    return refreshAll(keys, getSource());
}

void Handler::globalFocusChanged(juce::Component*)
{
    refreshAll(keys, getSource());
}
} // namespace TQ::GUI::Keyboard
