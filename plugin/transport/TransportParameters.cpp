#include "plugin/transport/TransportParameters.h"

#include <algorithm>
#include <charconv>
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

void BPMParameter::serialize(Reflector& r)
{
    if (r.isLoading())
    {
        juce::String text;
        r.addProperty("value", text);
        const auto utf8 = text.trim().toStdString();
        float bpm = 0.0f;
        const auto [end, error] = std::from_chars(utf8.data(), utf8.data() + utf8.size(), bpm);
        // Anything but a plain finite number goes the way a typed text goes.
        if (error == std::errc() && end == utf8.data() + utf8.size() && std::isfinite(bpm))
            setFloat(bpm);
        else
            setValueFromText(text);
        return;
    }
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, getTempo());
    auto text = error == std::errc() ? juce::String(buffer, size_t(end - buffer)) : getCurrentValueAsText();
    r.addProperty("value", text);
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
