#include "plugin/params/LevelMeterSource.h"

#include <cmath>

namespace TQ::Audio
{
namespace
{
float rootMeanSquare(const juce::AudioBuffer<float>& b, int channel)
{
    const int n = b.getNumSamples();
    if (n < 1 || b.getNumChannels() <= channel || b.hasBeenCleared())
        return 0.0f;
    const float* data = b.getReadPointer(channel);
    float sum = 0.0f;
    for (int i = 0; i < n; ++i)
        sum += data[i] * data[i];
    return std::sqrt(sum / float(n));
}
} // namespace

void LevelMeterSource::update(const juce::AudioBuffer<float>& buffer)
{
    const float level0 = rootMeanSquare(buffer, 0);
    levels[0].store(level0, std::memory_order_release);
    levels[1].store(buffer.getNumChannels() == 1 ? level0 : rootMeanSquare(buffer, 1), std::memory_order_release);
}
} // namespace TQ::Audio
