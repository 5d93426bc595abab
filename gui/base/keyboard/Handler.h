#pragma once

// Keeps the shared key table in step with the keyboard from the key events of
// one component (the editor): a press of a tracked key refreshes that key and
// is reported as used; any key going up or down refreshes the whole table, and
// so does every change of the keyboard focus, so a key released while the
// editor had no focus is seen as soon as the focus moves again.
//
// Threads: message thread only.

#include "gui/base/keyboard/Keyboard.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::GUI::Keyboard
{
class Handler : public juce::KeyListener, public juce::FocusChangeListener
{
public:
    // Makes the component want keyboard focus and listens to its keys (once)
    // and to the desktop's focus changes.
    Handler(juce::Component& component, KeyTable& keys, const KeySource* source = nullptr);
    ~Handler() override;

    bool keyPressed(const juce::KeyPress& key, juce::Component* origin) override;
    bool keyStateChanged(bool isKeyDown, juce::Component* origin) override;
    void globalFocusChanged(juce::Component* focused) override;

    Handler(const Handler&) = delete;
    Handler& operator=(const Handler&) = delete;

private:
    const KeySource& getSource() const { return source != nullptr ? *source : getKeySource(); }

    juce::Component::SafePointer<juce::Component> component;
    KeyTable& keys;
    const KeySource* source;
};
} // namespace TQ::GUI::Keyboard
