#include "sampler/filters/StateVariableFilter.h"

#include <cmath>

namespace TQ::Audio::Filters
{
StateVariableFilter::StateVariableFilter(int numStages, int outputMode) noexcept
    : stages(juce::jlimit(1, maxStages, numStages)), mode(outputMode)
{
    recompute();
}

void StateVariableFilter::setSampleRate(double rate) noexcept
{
    sampleRate = rate;
    recompute();
}

void StateVariableFilter::setParameters(float newCutoff, float newResonance) noexcept
{
    if (newCutoff != cutoff || newResonance != resonance)
    {
        cutoff = newCutoff;
        resonance = newResonance;
        recompute();
    }
}

void StateVariableFilter::recompute() noexcept
{
    const float fs = (float) sampleRate;
    const float f = juce::jlimit(0.0f, fs * maxCutoffRatio, cutoff);
    g = std::tan(3.1415927f * f / fs);
    k = 1.0f / resonance;
    h = 1.0f / (1.0f + g * k + g * g);
}

void StateVariableFilter::reset() noexcept
{
    for (auto& channel : state)
        for (auto& stage : channel)
            stage = {0.0f, 0.0f};
}

void StateVariableFilter::process(juce::AudioBuffer<float>& buffer) noexcept
{
    process(buffer, 0, buffer.getNumSamples());
}

void StateVariableFilter::process(juce::AudioBuffer<float>& buffer, int startSample, int numSamples) noexcept
{
    startSample = juce::jlimit(0, buffer.getNumSamples(), startSample);
    numSamples = juce::jlimit(0, buffer.getNumSamples() - startSample, numSamples);
    if (numSamples == 0)
        return;

    const float kg = k + g;
    const int channels = juce::jmin(buffer.getNumChannels(), (int) state.size());
    for (int c = 0; c < channels; ++c)
    {
        float* data = buffer.getWritePointer(c, startSample);
        for (int st = 0; st < stages; ++st)
        {
            auto& s = state[(size_t) c][(size_t) st];
            float s1 = s[0], s2 = s[1];
            for (int i = 0; i < numSamples; ++i)
            {
                const float hp = (data[i] - kg * s1 - s2) * h;
                const float bp = g * hp + s1;
                const float lp = g * bp + s2;
                s1 = g * hp + bp;
                s2 = g * bp + lp;
                data[i] = mode == lowPass ? lp : (mode == bandPass ? bp : hp);
            }
            // Silence must not leave the integrators running on denormal numbers.
            s[0] = std::abs(s1) > 1.0e-8f ? s1 : 0.0f;
            s[1] = std::abs(s2) > 1.0e-8f ? s2 : 0.0f;
        }
    }
}
} // namespace TQ::Audio::Filters
