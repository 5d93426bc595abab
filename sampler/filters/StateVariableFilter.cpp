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
    // No rate to speak of (a host that has not prepared yet) would make every
    // coefficient NaN; the filter keeps the rate it had.
    if (!(rate > 0.0))
        return;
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

namespace
{
// One sample through one trapezoidal stage.
template <int Mode> inline float step(float x, float& s1, float& s2, float g, float h, float kg) noexcept
{
    const float hp = (x - kg * s1 - s2) * h;
    const float bp = g * hp + s1;
    const float lp = g * bp + s2;
    s1 = g * hp + bp;
    s2 = g * bp + lp;
    return Mode == StateVariableFilter::lowPass ? lp : (Mode == StateVariableFilter::bandPass ? bp : hp);
}

// Every stage of every channel in one pass over the samples. Each stage sees
// exactly what it would see filtering the whole block stage after stage, so
// the result is the same to the bit; but the chains of the stages and
// channels are independent from one sample to the next, and the processor
// overlaps them instead of waiting for one long chain.
template <int Mode, int Stages>
void runStages(float* const* data, int channels, int numSamples, float (&s)[2][StateVariableFilter::maxStages][2],
               float g, float h, float kg) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        for (int c = 0; c < channels; ++c)
        {
            float x = data[c][i];
            for (int st = 0; st < Stages; ++st)
                x = step<Mode>(x, s[c][st][0], s[c][st][1], g, h, kg);
            data[c][i] = x;
        }
}

template <int Mode>
void runMode(float* const* data, int channels, int stages, int numSamples,
             float (&s)[2][StateVariableFilter::maxStages][2], float g, float h, float kg) noexcept
{
    switch (stages)
    {
    case 1: runStages<Mode, 1>(data, channels, numSamples, s, g, h, kg); break;
    case 2: runStages<Mode, 2>(data, channels, numSamples, s, g, h, kg); break;
    case 3: runStages<Mode, 3>(data, channels, numSamples, s, g, h, kg); break;
    default: runStages<Mode, StateVariableFilter::maxStages>(data, channels, numSamples, s, g, h, kg); break;
    }
}
} // namespace

void StateVariableFilter::process(juce::AudioBuffer<float>& buffer, int startSample, int numSamples) noexcept
{
    startSample = juce::jlimit(0, buffer.getNumSamples(), startSample);
    numSamples = juce::jlimit(0, buffer.getNumSamples() - startSample, numSamples);
    if (numSamples == 0)
        return;

    const float kg = k + g;
    const int channels = juce::jmin(buffer.getNumChannels(), (int) state.size());
    float* data[2] = {};
    float s[2][maxStages][2] = {};
    for (int c = 0; c < channels; ++c)
    {
        data[c] = buffer.getWritePointer(c, startSample);
        for (int st = 0; st < stages; ++st)
        {
            s[c][st][0] = state[(size_t) c][(size_t) st][0];
            s[c][st][1] = state[(size_t) c][(size_t) st][1];
        }
    }

    switch (mode)
    {
    case lowPass: runMode<lowPass>(data, channels, stages, numSamples, s, g, h, kg); break;
    case bandPass: runMode<bandPass>(data, channels, stages, numSamples, s, g, h, kg); break;
    default: runMode<highPass>(data, channels, stages, numSamples, s, g, h, kg); break;
    }

    // Silence must not leave the integrators running on denormal numbers.
    for (int c = 0; c < channels; ++c)
        for (int st = 0; st < stages; ++st)
            for (int j = 0; j < 2; ++j)
                state[(size_t) c][(size_t) st][(size_t) j] = std::abs(s[c][st][j]) > 1.0e-8f ? s[c][st][j] : 0.0f;
}
} // namespace TQ::Audio::Filters
