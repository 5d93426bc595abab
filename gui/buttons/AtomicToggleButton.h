#pragma once

// A JUCE toggle button bound to an atomic flag the audio side also reads
// ("Mute audio input"): a click writes the flag at once, and a change made
// elsewhere shows on the button within one tick of the shared timer,
// without running the button's click handler.
//
// Threads: message thread; the flag may be written on any thread.

#include "foundation/events/AtomicListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::GUI
{
class AtomicToggleButton : public juce::ToggleButton
{
public:
    AtomicToggleButton(const juce::String& text, Atomic<bool>& flag);

private:
    Atomic<bool>* atomic;
    AtomicListener<bool> listener;
};
} // namespace TQ::GUI
