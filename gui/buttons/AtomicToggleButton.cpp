#include "gui/buttons/AtomicToggleButton.h"

namespace TQ::GUI
{
AtomicToggleButton::AtomicToggleButton(const juce::String& text, Atomic<bool>& flag)
    : juce::ToggleButton(text), atomic(&flag),
      listener(flag, [this] { setToggleState(atomic->load(), juce::dontSendNotification); }, true)
{
    setClickingTogglesState(true);
    // The poll right after the store lets the listener know the button's own
    // write, so an outside change back to the old value before the next
    // tick still shows.
    onClick = [this] {
        atomic->store(getToggleState());
        listener.poll();
    };
}
} // namespace TQ::GUI
