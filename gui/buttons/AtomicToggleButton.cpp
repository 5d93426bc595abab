/*
 * Ties a toggle button and an atomic flag together in both directions.
 */
#include "gui/buttons/AtomicToggleButton.h"

namespace TQ::GUI
{
AtomicToggleButton::AtomicToggleButton(const juce::String& text, Atomic<bool>& flag)
    : juce::ToggleButton(text), atomic(&flag),
      listener(flag, [this] { setToggleState(atomic->load(), juce::dontSendNotification); }, true)
{
    setClickingTogglesState(true);
    // The toggle state has already flipped when this runs, so the new value is stored.
    onClick = [this] { atomic->store(getToggleState()); };
}
} // namespace TQ::GUI
