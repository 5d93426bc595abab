#include "sampler/voices/BitCrusher.h"

#include <algorithm>
#include <cmath>

#include <xmmintrin.h>

#include "sampler/filters/WideVectors.h"

namespace TQ::Audio::DrumSampler
{
namespace
{
inline __m128 quantiseFour(__m128 x, __m128 h, __m128 s) noexcept
{
    return BitCrusher::quantiseFour(x, h, s);
}

inline float quantiseOne(float x, float half, float step) noexcept
{
    return std::nearbyint((x + 1.0f) * half) * step - 1.0f; // halves to even
}

#if TQ_WIDE_VECTORS
    #pragma GCC push_options
    #pragma GCC target("avx")
// nearbyint(v) for eight values in one instruction: the rounding in the
// current mode (halves to even), large values, infinities and NaN kept, as
// quantiseFour's add and take away gives them. Only the sign of a zero can
// differ, which the step and the − 1 after it do not show.
inline __m256 quantiseEight(__m256 x, __m256 h, __m256 s) noexcept
{
    const __m256 one = _mm256_set1_ps(1.0f);
    const __m256 v = _mm256_mul_ps(_mm256_add_ps(x, one), h);
    const __m256 rounded = _mm256_round_ps(v, _MM_FROUND_CUR_DIRECTION | _MM_FROUND_NO_EXC);
    return _mm256_sub_ps(_mm256_mul_ps(rounded, s), one);
}

// The vector part of clipScaleQuantise (or of quantise, when clipped is
// false): the samples up to the last multiple of 8 in the first multiple of
// 4. Returns the samples done. Makes no calls.
template <bool clipped, bool scaled>
int clipScaleQuantiseWide(float* data, int numSamples, float limit, float gain, float half, float step) noexcept
{
    const __m256 hi = _mm256_set1_ps(limit), lo = _mm256_set1_ps(-limit), g = _mm256_set1_ps(gain);
    const __m256 h = _mm256_set1_ps(half), s = _mm256_set1_ps(step);
    const int vectorised = numSamples & ~3;
    int i = 0;
#pragma GCC unroll 4
    for (; i + 8 <= vectorised; i += 8)
    {
        __m256 x = _mm256_loadu_ps(data + i);
        if (clipped)
            x = _mm256_max_ps(_mm256_min_ps(x, hi), lo);
        if (scaled)
            x = _mm256_mul_ps(x, g);
        _mm256_storeu_ps(data + i, quantiseEight(x, h, s));
    }
    _mm256_zeroupper();
    return i;
}
    #pragma GCC pop_options
#endif

template <bool clipped, bool scaled>
void clipScaleQuantiseAll(float* data, int numSamples, float limit, float gain, float half, float step) noexcept
{
    // Four at a time over the first multiple of 4 (where the separate
    // passes use their vector steps), then one by one as their tails do.
    int i = 0;
#if TQ_WIDE_VECTORS
    if (wideVectors)
        i = clipScaleQuantiseWide<clipped, scaled>(data, numSamples, limit, gain, half, step);
#endif
    const __m128 hi = _mm_set1_ps(limit), lo = _mm_set1_ps(-limit), g = _mm_set1_ps(gain);
    const __m128 h = _mm_set1_ps(half), s = _mm_set1_ps(step);
    for (; i + 4 <= numSamples; i += 4)
    {
        __m128 x = _mm_loadu_ps(data + i);
        if (clipped)
            x = _mm_max_ps(_mm_min_ps(x, hi), lo);
        if (scaled)
            x = _mm_mul_ps(x, g);
        _mm_storeu_ps(data + i, quantiseFour(x, h, s));
    }
    for (; i < numSamples; ++i)
    {
        float x = data[i];
        if (clipped)
            x = juce::jmax(juce::jmin(x, limit), -limit);
        if (scaled)
            x = x * gain;
        data[i] = quantiseOne(x, half, step);
    }
}
} // namespace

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

    settle(amount);
    const int hold = settledHold;
    const int bits = settledBits;
    const int channels = juce::jmin(buffer.getNumChannels(), (int) states.size());

    if (hold >= 2)
    {
        // In runs: a run starts where the counter wraps (taking the sample
        // there) and holds that value until the counter reaches the factor.
        for (int c = 0; c < channels; ++c)
        {
            auto& st = states[(size_t) c];
            float* data = buffer.getWritePointer(c, startSample);
            for (int i = 0; i < numSamples;)
            {
                if (st.counter >= hold)
                    st.counter = 0;
                if (st.counter == 0)
                    st.held = data[i];
                const int run = juce::jmin(hold - st.counter, numSamples - i);
                std::fill(data + i, data + i + run, st.held);
                st.counter += run;
                i += run;
            }
        }
    }

    if (bits < 16)
    {
        const float q = (float) (1 << bits);
        for (int c = 0; c < channels; ++c)
            quantise(buffer.getWritePointer(c, startSample), numSamples, q * 0.5f, 2.0f / q);
    }
}

void BitCrusher::settle(float amount) noexcept
{
    // Every block asks again; the answer changes only with the amount.
    if (amount == settledAmount)
        return;
    settledAmount = amount;
    settledHold = holdFactor(amount);
    settledBits = bitDepth(amount);
}

bool BitCrusher::onlyQuantises(float amount, float& half, float& step) noexcept
{
    settle(amount);
    if (settledHold >= 2 || settledBits >= 16)
        return false;
    const float q = (float) (1 << settledBits);
    half = q * 0.5f;
    step = 2.0f / q;
    return true;
}

bool BitCrusher::holds(float amount) noexcept
{
    settle(amount);
    return settledHold >= 2;
}

void BitCrusher::quantise(float* data, int numSamples, float half, float step) noexcept
{
    clipScaleQuantiseAll<false, false>(data, numSamples, 0.0f, 1.0f, half, step);
}

void BitCrusher::clipScaleQuantise(float* data, int numSamples, float limit, float gain, bool scaled, float half,
                                   float step) noexcept
{
    if (scaled)
        clipScaleQuantiseAll<true, true>(data, numSamples, limit, gain, half, step);
    else
        clipScaleQuantiseAll<true, false>(data, numSamples, limit, gain, half, step);
}
} // namespace TQ::Audio::DrumSampler
