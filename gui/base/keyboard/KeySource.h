#pragma once

// Where held keys and modifier keys are read: the system's key state by
// default (JUCE's isKeyCurrentlyDown and its real-time modifier keys), or a
// source that tests install. Key codes are JUCE's (juce::KeyPress constants
// for the special keys, characters for printable ones).
//
// Threads: message thread. Installing a source is for tests and start-up.

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::GUI::Keyboard
{
class KeySource
{
public:
    virtual ~KeySource() = default;

    virtual bool isKeyDown(int keyCode) const;
    virtual juce::ModifierKeys getModifiers() const;
};

// The source in use.
KeySource& getKeySource();

// Replaces the source; null goes back to the system's key state. The source
// must outlive its use.
void setKeySource(KeySource* source);

// The shift (1), ctrl (2) and alt (4) bits of a modifier set.
int shiftCtrlAlt(const juce::ModifierKeys& modifiers);

// A source whose keys and modifiers a test sets.
class ManualKeySource : public KeySource
{
public:
    bool isKeyDown(int keyCode) const override { return down.contains(keyCode); }
    juce::ModifierKeys getModifiers() const override { return modifiers; }

    void press(int keyCode) { down.addIfNotAlreadyThere(keyCode); }
    void release(int keyCode) { down.removeFirstMatchingValue(keyCode); }

    juce::Array<int> down;
    juce::ModifierKeys modifiers;
};
} // namespace TQ::GUI::Keyboard
