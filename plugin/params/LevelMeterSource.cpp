#include "plugin/params/LevelMeterSource.h"

#include <cmath>

namespace TQ::Audio
{
void LevelMeterSource::update(const juce::AudioBuffer<float>& buffer)
{
    // The RMS of each channel (a mono buffer's for both). The two sums run in
    // one loop: each is the same chain of additions as alone, but the two
    // chains no longer wait for each other.
    const int n = buffer.getNumSamples();
    const int channels = buffer.getNumChannels();
    float level[2] = {};
    if (n >= 1 && channels >= 1 && !buffer.hasBeenCleared())
    {
        const float* left = buffer.getReadPointer(0);
        const float* right = buffer.getReadPointer(channels > 1 ? 1 : 0);
        float sumLeft = 0.0f, sumRight = 0.0f;
        for (int i = 0; i < n; ++i)
        {
            sumLeft += left[i] * left[i];
            sumRight += right[i] * right[i];
        }
        level[0] = std::sqrt(sumLeft / float(n));
        level[1] = std::sqrt(sumRight / float(n));
    }
    levels[0].store(level[0], std::memory_order_release);
    levels[1].store(level[1], std::memory_order_release);
}
} // namespace TQ::Audio
