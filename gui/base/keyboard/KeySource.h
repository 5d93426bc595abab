#pragma once

// Where held keys and modifier keys are read: the system's key state by
// default (JUCE's isKeyCurrentlyDown and its real-time modifier keys), or a
// source that tests install. Key codes are JUCE's (juce::KeyPress constants
// for the special keys, characters for printable ones).
//
// Asking the system for the modifiers is a round trip to the window system,
// and every drum pad's parameters ask on every timer tick: one answer serves
// every caller for a few milliseconds, less than the shared timer's period,
// so a key pressed is still seen by the next tick; the answer is the one the
// tick's other pointer polls share (SystemPointer). Held keys are looked up
// once per key and tick.
//
// Threads: message thread. Installing a source is for tests and start-up.

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <utility>

namespace TQ::GUI::Keyboard
{
class KeySource
{
public:
    virtual ~KeySource() = default;

    virtual bool isKeyDown(int keyCode) const;
    virtual juce::ModifierKeys getModifiers() const;

    // How long one answer of the system is reused.
    static constexpr double reuseMs = 4.0;

protected:
    // The system's modifiers, mouse buttons included (the answer shared by
    // the pointer polls, at most one round trip a tick).
    virtual juce::ModifierKeys askSystem() const;
    // The clock the reuse goes by, in milliseconds.
    virtual double nowMs() const;

private:
    mutable juce::ModifierKeys lastAnswer;
    mutable double askedAtMs = 0.0;
    mutable bool asked = false;
    // The keys looked up in the tick keysTick.
    mutable std::array<std::pair<int, bool>, 8> keys{};
    mutable std::size_t keysSeen = 0;
    mutable std::uint64_t keysTick = 0;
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
