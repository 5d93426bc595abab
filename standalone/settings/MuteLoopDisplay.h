#pragma once

// The "Feedback Loop:" row of the settings window: the "Mute audio input"
// toggle on the holder's mute flag, which the audio callback reads; the
// toggle also follows changes of the flag made elsewhere. Shown only for a
// processor whose input could feed back into its output.
//
// Threads: message thread; the flag is read on the audio thread.

#include "standalone/holder/PluginInterface.h"

#include "gui/buttons/AtomicToggleButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::GUI::Standalone
{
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
    AtomicToggleButton toggle;
};
} // namespace TQ::GUI::Standalone
