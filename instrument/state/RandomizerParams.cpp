/*
 * Reads and writes the randomizer's settings directly, with no value cached in the parameters, so
 * a change made elsewhere shows at the next getValue.
 */
#include "instrument/state/RandomizerParams.h"

#include <algorithm>

namespace TQ::Audio::Plugins::Tambrix::Randomizer
{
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

float VelocityParam::getValue() const
{
    return isEnd ? settings.velocityRange.getEnd() : settings.velocityRange.getStart();
}

void VelocityParam::setValueNotifyingHost(float value)
{
    const auto& range = settings.velocityRange;
    // From 0.6..0.8, setting the end to 0.4 gives 0.4..0.4, and setting the start to 0.9 gives
    // 0.9..0.9.
    if (isEnd)
        settings.velocityRange = {std::min(range.getStart(), value), value};
    else
        settings.velocityRange = {value, std::max(range.getEnd(), value)};
}

juce::String VelocityParam::getText(float value) const
{
    // The cast drops the fraction: 0.5 gives 63.5 and shows 63.
    return juce::String(int(value * 127.0f));
}
} // namespace TQ::Audio::Plugins::Tambrix::Randomizer
