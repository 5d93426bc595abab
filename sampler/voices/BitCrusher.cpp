#include "sampler/voices/BitCrusher.h"

#include <cmath>

namespace TQ::Audio::DrumSampler
{
void BitCrusher::prepare(int numChannels)
{
    states.assign((size_t) juce::jmax(0, numChannels), HoldState{});
}

int BitCrusher::holdFactor(float amount) noexcept
{
    const float a = juce::jlimit(0.0f, 1.0f, amount);
    return (int) (1.0f + 63.0f * std::pow(a, 1.0f / 0.16730018f));
}

int BitCrusher::bitDepth(float amount) noexcept
{
    const float c = juce::jlimit(0.0f, 1.0f, 1.0f - amount);
    return (int) (3.0f + 13.0f * std::pow(c, 1.0f / 0.27023816f));
}

void BitCrusher::process(juce::AudioBuffer<float>& buffer, float amount) noexcept
{
    process(buffer, 0, buffer.getNumSamples(), amount);
}

void BitCrusher::process(juce::AudioBuffer<float>& buffer, int startSample, int numSamples, float amount) noexcept
{
    startSample = juce::jlimit(0, buffer.getNumSamples(), startSample);
    numSamples = juce::jlimit(0, buffer.getNumSamples() - startSample, numSamples);
    if (numSamples == 0)
        return;

    const int hold = holdFactor(amount);
    const int bits = bitDepth(amount);
    const int channels = juce::jmin(buffer.getNumChannels(), (int) states.size());

    if (hold >= 2)
    {
        for (int c = 0; c < channels; ++c)
        {
            auto& st = states[(size_t) c];
            float* data = buffer.getWritePointer(c, startSample);
            for (int i = 0; i < numSamples; ++i)
            {
                if (st.counter >= hold)
                    st.counter = 0;
                if (st.counter == 0)
                    st.held = data[i];
                data[i] = st.held;
                ++st.counter;
            }
        }
    }

    if (bits < 16)
    {
        const float q = (float) (1 << bits);
        const float half = q * 0.5f;
        const float step = 2.0f / q;
        for (int c = 0; c < channels; ++c)
        {
            float* data = buffer.getWritePointer(c, startSample);
            for (int i = 0; i < numSamples; ++i)
                data[i] = std::nearbyint((data[i] + 1.0f) * half) * step - 1.0f; // halves to even
        }
    }
}
} // namespace TQ::Audio::DrumSampler
