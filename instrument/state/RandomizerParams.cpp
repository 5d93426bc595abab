#include "instrument/state/RandomizerParams.h"

#include <algorithm>

namespace TQ::Audio::Plugins::Tambrix::Randomizer
{
namespace
{
// Velocity as the panel shows it: the MIDI value, truncated.
juce::String velocityText(float value)
{
    return juce::String(int(value * 127.0f));
}
} // namespace

float SliceParam::getValue() const
{
    const auto& list = settings.possibleSlices;
    return std::find(list.begin(), list.end(), slices) != list.end() ? 1.0f : 0.0f;
}

void SliceParam::setValueNotifyingHost(float value)
{
    auto& list = settings.possibleSlices;
    if (value > 0.0f)
    {
        if (std::find(list.begin(), list.end(), slices) == list.end())
            list.push_back(slices);
        return;
    }
    list.erase(std::remove(list.begin(), list.end(), slices), list.end());
}

float VelocityMinParam::getValue() const
{
    return settings.velocityRange.getStart();
}

void VelocityMinParam::setValueNotifyingHost(float value)
{
    const float end = std::max(settings.velocityRange.getEnd(), value);
    settings.velocityRange = {value, end};
}

juce::String VelocityMinParam::getText(float value) const
{
    return velocityText(value);
}

float VelocityMaxParam::getValue() const
{
    return settings.velocityRange.getEnd();
}

void VelocityMaxParam::setValueNotifyingHost(float value)
{
    const float start = std::min(settings.velocityRange.getStart(), value);
    settings.velocityRange = {start, value};
}

juce::String VelocityMaxParam::getText(float value) const
{
    return velocityText(value);
}
} // namespace TQ::Audio::Plugins::Tambrix::Randomizer
