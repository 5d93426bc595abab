#include "gui/meters/CPUMeterDisplay.h"

#include <cmath>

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
    // The measurer's running average creeps up on a steady load from below,
    // so a load of exactly 37 % can sit a rounding error under it: allow for
    // that before truncating, or it would read 36 %.
    const double p = std::floor(juce::jlimit(0.0, 1.0, load.getLoadAsProportion()) * 100.0 + 1.0e-6);
    if (p == lastShown)
        return;
    lastShown = p;
    label.setText("CPU: " + juce::String((int) p) + "%");
}
} // namespace TQ::GUI
