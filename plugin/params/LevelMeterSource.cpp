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
    float sumLeft = 0.0f, sumRight = 0.0f;
    if (n >= 1 && channels >= 1 && !buffer.hasBeenCleared())
    {
        const float* left = buffer.getReadPointer(0);
        const float* right = buffer.getReadPointer(channels > 1 ? 1 : 0);
        for (int i = 0; i < n; ++i)
        {
            sumLeft += left[i] * left[i];
            sumRight += right[i] * right[i];
        }
    }
    updateFromSquares(sumLeft, sumRight, n);
}

void LevelMeterSource::updateFromSquares(float sumLeft, float sumRight, int numSamples)
{
    const bool any = numSamples >= 1;
    levels[0].store(any ? std::sqrt(sumLeft / float(numSamples)) : 0.0f, std::memory_order_release);
    levels[1].store(any ? std::sqrt(sumRight / float(numSamples)) : 0.0f, std::memory_order_release);
}
} // namespace TQ::Audio
