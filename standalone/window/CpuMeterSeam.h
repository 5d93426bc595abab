#pragma once

// SEAM: stands in for the toolkit's TQ::GUI::CPUMeterDisplay (the GUI
// controls branch, not merged here yet) in the CPU window: "CPU: " and the
// load measurer's load in percent, read once at once and then every second,
// in a label whose font height is a fifth of the display's. Replace by
// CPUMeterDisplay once that branch is in.
//
// Threads: message thread; the measurer is written by the audio thread.

#include "foundation/events/Timers.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::GUI::Standalone
{
class CpuMeterSeam : public juce::Component
{
public:
    explicit CpuMeterSeam(juce::AudioProcessLoadMeasurer& load);

    void resized() override;
    void update();
    juce::String getText() const { return label.getText(); }

private:
    juce::AudioProcessLoadMeasurer& loadMeter;
    juce::Label label;
    double shown = -1.0;
    Events::TimerCallback timer;
};
} // namespace TQ::GUI::Standalone
