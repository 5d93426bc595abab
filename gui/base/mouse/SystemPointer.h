#pragma once

// The window system's pointer as the pollers of the shared timer read it:
// where the pointer is on the screen and which modifier keys and mouse
// buttons are held. Asking is a round trip to the window system (a wait for
// its answer), and the held modifiers, the hover outlines and the paste
// preview all poll on every tick: one answer serves every caller of a tick,
// and outside ticks one answer serves for a few milliseconds, so a pointer
// moved or a key pressed is still seen by the next tick.
//
// One question gives both: the position and the buttons come from the
// system, the modifier keys from the toolkit's own record of key events (as
// its real-time modifiers have them). Asking writes nothing into the
// toolkit's state.
//
// Threads: message thread. Installing a system is for tests.

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::GUI::Mouse
{
struct PointerAnswer
{
    // In the desktop's logical coordinates, as a mouse source gives it.
    juce::Point<float> screenPosition;
    // Modifier keys and mouse buttons.
    juce::ModifierKeys modifiers;
};

// Where the answers come from: the window system by default, or what a test
// installs (to count the questions or to move the pointer).
class PointerSystem
{
public:
    virtual ~PointerSystem() = default;
    // One round trip.
    virtual PointerAnswer ask() const;
    // The clock the reuse outside ticks goes by, in milliseconds.
    virtual double nowMs() const;
    // Whether the system knows more of the modifiers than the toolkit's own
    // record: only while a window of the program is on the screen (the
    // toolkit's real-time modifiers ask nothing without one either).
    virtual bool knowsModifiers() const;

    // How long one answer is reused outside the shared timer's ticks.
    static constexpr double reuseMs = 4.0;
};

// The answer now: the one asked earlier in the same tick of the shared
// timer, or outside ticks one asked less than reuseMs ago; else a new one.
PointerAnswer getSystemPointer();

// The modifiers of the answer now; without a window of the program, the
// toolkit's record, and nothing is asked.
juce::ModifierKeys getSystemModifiers();

// A mouse source's screen position, as source.getScreenPosition() gives it:
// the shared answer for the mouse, what the source keeps for a touch or pen,
// and the source's own while it moves without bounds (an offset only it
// knows).
juce::Point<float> getScreenPosition(const juce::MouseInputSource& source);

// Replaces the system; null goes back to the window system's. Forgets the
// answer kept. The system must outlive its use.
void setPointerSystem(PointerSystem* system);
} // namespace TQ::GUI::Mouse
