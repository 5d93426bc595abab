#include "plugin/transport/TransportParameters.h"

#include <algorithm>
#include <cmath>

namespace TQ::Sequencer
{
float BPMParameter::getValue() const
{
    const float proportion = std::clamp((getTempo() - minTempo) / (maxTempo - minTempo), 0.0f, 1.0f);
    return std::pow(proportion, skew);
}

void BPMParameter::setValueNotifyingHost(float normalised)
{
    setTempo(getRange().convertFrom0to1(std::clamp(normalised, 0.0f, 1.0f)));
}

void BPMParameter::setFloat(float bpm)
{
    // NaN falls to the bottom of the range rather than into the clock.
    setTempo(bpm >= minTempo ? std::min(bpm, maxTempo) : minTempo);
}

juce::String BPMParameter::getCurrentValueAsText() const
{
    return juce::String((long long) getTempo());
}

void BPMParameter::setValueFromText(const juce::String& text)
{
    const double t = text.getDoubleValue();
    const double snapped = 1.0 + 0.0001 * std::floor((t - 1.0) / 0.0001 + 0.5);
    setFloat((float) snapped);
}

juce::String SwingParam::getText(float normalised, int maximumLength) const
{
    // Halves go up: 0.5 shows as 1%, -0.5 as 0%.
    const double v = minSwing + (maxSwing - minSwing) * (double) std::clamp(normalised, 0.0f, 1.0f);
    const auto text = juce::String((int) std::floor(v + 0.5)) + "%";
    return maximumLength > 0 ? text.substring(0, maximumLength) : text;
}

float SwingParam::getValueForText(const juce::String& text) const
{
    // "nan" parses as a number; taken as no swing, it cannot stall every
    // rendered position.
    const double t = text.trim().getDoubleValue();
    const double v = std::isnan(t) ? 0.0 : std::clamp(t, (double) minSwing, (double) maxSwing);
    return (float) ((v - minSwing) / (maxSwing - minSwing));
}

juce::StringArray getSwingRefChoices()
{
    return {"1/8", "1/4", "1/2"};
}
} // namespace TQ::Sequencer
