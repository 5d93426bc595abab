/*
 * Builds seeded noise and sine buffers for the DSP tests, measures the strength of one frequency
 * in sample data, and detects subnormal floats. The functions keep no state, so a repeated call
 * with the same arguments rebuilds the same input.
 */
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <complex>
#include <random>

namespace TQ::Test
{
inline juce::AudioBuffer<float> noise(int channels, int samples, unsigned seed, float level = 1.0f)
{
    juce::AudioBuffer<float> b(channels, samples);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> dist(-level, level);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            b.setSample(c, i, dist(rng));
    return b;
}

inline juce::AudioBuffer<float> sine(int channels, int samples, double frequency, double rate, float level = 1.0f)
{
    juce::AudioBuffer<float> b(channels, samples);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            b.setSample(c, i, level * (float) std::sin(2.0 * juce::MathConstants<double>::pi * frequency * i / rate));
    return b;
}

// Amplitude of the component at frequency in samples [start, start + count),
// by correlation with sine and cosine (count should span whole periods).
inline double amplitudeAt(const float* data, int start, int count, double frequency, double rate)
{
    double s = 0, c = 0;
    for (int i = start; i < start + count; ++i)
    {
        const double ph = 2.0 * juce::MathConstants<double>::pi * frequency * i / rate;
        s += data[i] * std::sin(ph);
        c += data[i] * std::cos(ph);
    }
    // Over whole periods a sine of amplitude A correlates to A * count / 2, whatever its phase, so
    // 2 / count recovers A: amplitude 0.5 over 480 samples sums to 120, and 2 * 120 / 480 reads
    // 0.5.
    return 2.0 * std::sqrt(s * s + c * c) / count;
}

inline bool isSubnormal(float x)
{
    return std::fpclassify(x) == FP_SUBNORMAL;
}
} // namespace TQ::Test
