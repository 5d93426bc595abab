#pragma once

// "CPU: 37%": the load of the audio callback as a whole percentage, read
// once a second (and at once); the text changes only when the number does.
//
// Threads: message thread.

#include "gui/labels/CustomLabel.h"

#include "foundation/events/Timers.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace TQ::GUI
{
class CPUMeterDisplay : public juce::Component
{
public:
    explicit CPUMeterDisplay(juce::AudioProcessLoadMeasurer& load);

    void resized() override;
    void tick();

    CustomLabel label;

private:
    double lastShown = -1.0;
    juce::AudioProcessLoadMeasurer& load;
    Events::TimerCallback timer;
};
} // namespace TQ::GUI
