#include "sampler/voices/BitCrusher.h"

#include <algorithm>
#include <cmath>

#include <xmmintrin.h>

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

void BitCrusher::quantise(float* data, int numSamples, float half, float step) noexcept
{
    // nearbyint((x + 1) · half) · step − 1, four at a time. Adding and taking
    // away 2^23 with the value's sign rounds to an integer in the current
    // rounding mode exactly as nearbyint does (halves to even); values of
    // 2^23 or more are integers already and are kept. Only the sign of a
    // zero can differ, which the step and the − 1 after it do not show.
    const __m128 one = _mm_set1_ps(1.0f), h = _mm_set1_ps(half), s = _mm_set1_ps(step);
    const __m128 big = _mm_set1_ps(8388608.0f), signBit = _mm_set1_ps(-0.0f);
    int i = 0;
    for (; i + 4 <= numSamples; i += 4)
    {
        const __m128 v = _mm_mul_ps(_mm_add_ps(_mm_loadu_ps(data + i), one), h);
        const __m128 magnitude = _mm_andnot_ps(signBit, v);
        const __m128 c = _mm_or_ps(big, _mm_and_ps(signBit, v));
        const __m128 rounded = _mm_sub_ps(_mm_add_ps(v, c), c);
        const __m128 small = _mm_cmplt_ps(magnitude, big);
        const __m128 r = _mm_or_ps(_mm_and_ps(small, rounded), _mm_andnot_ps(small, v));
        _mm_storeu_ps(data + i, _mm_sub_ps(_mm_mul_ps(r, s), one));
    }
    for (; i < numSamples; ++i)
        data[i] = std::nearbyint((data[i] + 1.0f) * half) * step - 1.0f; // halves to even
}
} // namespace TQ::Audio::DrumSampler
