/*
 * Shows the load as a whole percentage, cut rather than rounded (0.379 gives 37); lastShown starts
 * at -1, so the first tick sets the text even at zero load.
 */
#include "gui/meters/CPUMeterDisplay.h"

namespace TQ::GUI
{
CPUMeterDisplay::CPUMeterDisplay(juce::AudioProcessLoadMeasurer& l) : load(l), timer([this] { tick(); })
{
    addAndMakeVisible(label);
    tick();
    timer.startTimer(1000);
}

void CPUMeterDisplay::resized()
{
    label.setBounds(0, 0, getWidth(), getHeight());
}

void CPUMeterDisplay::tick()
{
    const double p = (double) (int) (juce::jlimit(0.0, 1.0, load.getLoadAsProportion()) * 100.0);
    if (p == lastShown)
        return;
    lastShown = p;
    label.setText("CPU: " + juce::String((int) p) + "%");
}
} // namespace TQ::GUI
