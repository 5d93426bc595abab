#pragma once

// The "Feedback Loop:" row of the settings window: the "Mute audio input"
// toggle on the holder's mute flag, which the audio callback reads. Shown
// only for a processor whose input could feed back into its output.
//
// Threads: message thread; the flag is read on the audio thread.

#include "standalone/holder/PluginInterface.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::GUI::Standalone
{
// SEAM: stands in for the toolkit's TQ::GUI::AtomicToggleButton (the GUI
// controls branch, not merged here yet): a click stores the toggle's state in
// the flag, and the button shows the flag as it was when the row was made.
// Replace by AtomicToggleButton, which also follows changes of the flag made
// elsewhere, once that branch is in.
class MuteToggleSeam : public juce::ToggleButton
{
public:
    MuteToggleSeam(const juce::String& text, Atomic<bool>& flag);
};

class MuteLoopDisplay : public juce::Component
{
public:
    explicit MuteLoopDisplay(TQ::Standalone::InputMuteState& state);
    ~MuteLoopDisplay() override;

    void resized() override;

    juce::Label& getLabel() { return label; }
    juce::ToggleButton& getToggle() { return toggle; }

private:
    TQ::Standalone::InputMuteState& muteState;
    juce::Label label;
    MuteToggleSeam toggle;
};
} // namespace TQ::GUI::Standalone
