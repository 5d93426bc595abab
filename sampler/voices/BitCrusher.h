#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

#include <xmmintrin.h>

namespace TQ::Audio::DrumSampler
{
// Sample-and-hold plus quantisation, both driven by one amount from 0 to 1:
// amount 0 passes the signal, amount 1 holds each sample for 64 samples and
// quantises to 3 bits. The hold counter runs on across blocks, so splitting a
// block changes nothing. Used by the pad voice and the master section.
class BitCrusher
{
public:
    struct HoldState
    {
        float held = 0.0f;
        int counter = 0;
    };

    // Sizes and zeroes the hold state; the only call that allocates.
    void prepare(int numChannels);

    // Channels beyond the prepared count are left untouched.
    void process(juce::AudioBuffer<float>& buffer, float amount) noexcept;
    void process(juce::AudioBuffer<float>& buffer, int startSample, int numSamples, float amount) noexcept;

    // 1 … 64 (2 at amount 0.5) and 16 … 3 (4 at amount 0.5).
    static int holdFactor(float amount) noexcept;
    static int bitDepth(float amount) noexcept;

    // Whether process at this amount only quantises (holds nothing), and to
    // which grid: process then does quantise(data, n, half, step).
    bool onlyQuantises(float amount, float& half, float& step) noexcept;
    // Whether process at this amount holds samples.
    bool holds(float amount) noexcept;

    // nearbyint((x + 1) · half) · step − 1 in place, halves to even.
    static void quantise(float* data, int numSamples, float half, float step) noexcept;

    // nearbyint(v) for four values: adding and taking away 2^23 with the value's
    // sign rounds to an integer in the current rounding mode exactly as nearbyint
    // does (halves to even); values of 2^23 or more are integers already and are
    // kept. Only the sign of a zero can differ, which the step and the − 1 after
    // it do not show.
    static __m128 quantiseFour(__m128 x, __m128 h, __m128 s) noexcept
    {
        const __m128 one = _mm_set1_ps(1.0f), big = _mm_set1_ps(8388608.0f), signBit = _mm_set1_ps(-0.0f);
        const __m128 v = _mm_mul_ps(_mm_add_ps(x, one), h);
        const __m128 magnitude = _mm_andnot_ps(signBit, v);
        const __m128 c = _mm_or_ps(big, _mm_and_ps(signBit, v));
        const __m128 rounded = _mm_sub_ps(_mm_add_ps(v, c), c);
        const __m128 small = _mm_cmplt_ps(magnitude, big);
        const __m128 r = _mm_or_ps(_mm_and_ps(small, rounded), _mm_andnot_ps(small, v));
        return _mm_sub_ps(_mm_mul_ps(r, s), one);
    }

    // data := nearbyint((jlimit(−limit, limit, x) · gain + 1) · half) · step − 1
    // (the gain left out when scaled is false): the pad's drive clip, its
    // make-up and quantise in one pass, each step as the separate passes do
    // it (the clip as juce::FloatVectorOperations::clip, the product as its
    // multiply), so the numbers are the same.
    static void clipScaleQuantise(float* data, int numSamples, float limit, float gain, bool scaled, float half,
                                  float step) noexcept;

    int getNumChannels() const noexcept { return (int) states.size(); }
    const HoldState& getState(int channel) const noexcept { return states[(size_t) channel]; }

private:
    // holdFactor and bitDepth of the last amount asked for.
    void settle(float amount) noexcept;

    std::vector<HoldState> states;
    float settledAmount = 0.0f;
    int settledHold = 1, settledBits = 16;
};
} // namespace TQ::Audio::DrumSampler
