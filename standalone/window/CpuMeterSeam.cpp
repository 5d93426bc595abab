/*
 * Shows the audio load as a centred percentage, which a one-second timer reads from the measurer.
 * The measurer is only referenced and must outlive this component.
 */
#include "standalone/window/CpuMeterSeam.h"

namespace TQ::GUI::Standalone
{
CpuMeterSeam::CpuMeterSeam(juce::AudioProcessLoadMeasurer& load) : loadMeter(load), timer([this] { update(); }, true)
{
    label.setJustificationType(juce::Justification::centred);
    label.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(label);
    timer.startTimer(1000);
}

void CpuMeterSeam::resized()
{
    label.setBounds(getLocalBounds());
    label.setFont(juce::Font((float) getHeight() * 0.2f));
}

void CpuMeterSeam::update()
{
    // Rounding before the comparison means the label changes only when the whole percentage does:
    // 12.1 followed by 12.4 leaves it alone.
    const double percent = juce::roundToInt(loadMeter.getLoadAsPercentage());
    if (percent == shown)
        return;
    shown = percent;
    label.setText("CPU: " + juce::String((int) percent) + "%", juce::dontSendNotification);
}
} // namespace TQ::GUI::Standalone
