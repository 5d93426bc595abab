#include "sampler/voices/SamplePlayback.h"

#include <algorithm>
#include <cmath>

#include <emmintrin.h>
#include <xmmintrin.h>
#include <limits>

namespace TQ::Audio::DrumSampler
{
double PlaybackPosition::ratioFor(float tune, float fineNormalised) noexcept
{
    const double semitones = std::nearbyint((double) tune) + 2.0 * (double) fineNormalised - 1.0;
    return std::pow(2.0, semitones / 12.0);
}

void PlaybackPosition::prepare(double rate, int blockSize)
{
    outputRate = rate;
    positions.resize((size_t) juce::jmax(0, blockSize), 0.0);
    recomputeIncrement();
}

void PlaybackPosition::start(std::int64_t lengthFrames, double sourceRate) noexcept
{
    const bool playable = lengthFrames > 0 && sourceRate > 0.0;
    duration = playable ? (double) lengthFrames / sourceRate : 0.0;
    span = playable ? (double) (lengthFrames - 1) / sourceRate : 0.0;
    done = false;
    position = 0.0;
    recomputeIncrement();
}

void PlaybackPosition::setRatio(double newRatio) noexcept
{
    if (newRatio != ratio)
    {
        ratio = newRatio;
        recomputeIncrement();
    }
}

void PlaybackPosition::recomputeIncrement() noexcept
{
    // A sample of one frame or none reaches its end at once.
    if (span > 0.0 && outputRate > 0.0)
        increment = (1.0 / outputRate) / span * ratio;
    else
        increment = std::numeric_limits<double>::infinity();
}

void PlaybackPosition::advance(int n) noexcept
{
    n = juce::jlimit(0, (int) positions.size(), n);
    double* out = positions.data();
    soundingCount = 0;
    if (done)
    {
        std::fill(out, out + n, pastEnd);
        return;
    }
    // Each sample gets the position, then the position moves on; the sample
    // after the one that reaches the end gets 1, every later one pastEnd. A
    // block that ends between the two leaves the 1 to the next block's first
    // sample, so the last frame sounds wherever the blocks end.
    double p = position;
    const double step = increment;
    int j = 0;
    for (; j < n && p < 1.0; ++j)
    {
        out[j] = p;
        p += step;
    }
    if (j < n)
    {
        out[j++] = 1.0;
        done = true;
        p = pastEnd;
        std::fill(out + j, out + n, pastEnd);
    }
    soundingCount = j;
    position = p;
}

namespace Interpolation
{
float sampleAt(const float* x, int numFrames, double p, int kind) noexcept
{
    if (p > 1.5)
        return 0.0f;
    const int last = numFrames - 1;
    if (p >= 1.0)
        return x[last];

    const double t = juce::jmax(0.0, p) * (double) last;
    const auto i = (int) t;
    const auto f = (float) (t - (double) i);
    const float ym1 = x[juce::jmax(i - 1, 0)];
    const float y0 = x[i];
    const float y1 = x[juce::jmin(i + 1, last)];
    const float y2 = x[juce::jmin(i + 2, last)];

    switch (kind)
    {
    case InterpolationSettings::linear: return y0 + (y1 - y0) * f;
    case InterpolationSettings::cubic:
    {
        const float a0 = y2 - y1 - ym1 + y0;
        return a0 * f * f * f + (ym1 - y0 - a0) * f * f + (y1 - ym1) * f + y0;
    }
    case InterpolationSettings::lagrange:
    {
        // The four points sit at −1, 0, 1 and 2, so like the other kernels
        // it interpolates between y0 and y1.
        const float fm1 = f + 1.0f;
        return -ym1 * (fm1 - 1.0f) * (fm1 - 2.0f) * (fm1 - 3.0f) / 6.0f
               + y0 * fm1 * (fm1 - 2.0f) * (fm1 - 3.0f) / 2.0f - y1 * fm1 * (fm1 - 1.0f) * (fm1 - 3.0f) / 2.0f
               + y2 * fm1 * (fm1 - 1.0f) * (fm1 - 2.0f) / 6.0f;
    }
    default: return catmullRom(ym1, y0, y1, y2, f);
    }
}

namespace
{
// Four output samples at once. Each sample's four frames are one unaligned
// load from the frame before it; a transpose turns them into one vector per
// tap, and the kernel then runs on all four samples lane by lane, with the
// operations of the scalar kernel in its order.
struct Taps
{
    int index[4];
    __m128 f;
    bool inside; // frames index − 1 … index + 2 of all four lie inside the sample
};

inline Taps tapsOf(const double* positions, double scale, int last) noexcept
{
    const __m128d zero = _mm_setzero_pd(), s = _mm_set1_pd(scale);
    const __m128d t0 = _mm_mul_pd(_mm_max_pd(zero, _mm_loadu_pd(positions)), s);
    const __m128d t1 = _mm_mul_pd(_mm_max_pd(zero, _mm_loadu_pd(positions + 2)), s);
    const __m128i i0 = _mm_cvttpd_epi32(t0), i1 = _mm_cvttpd_epi32(t1);
    const __m128 f0 = _mm_cvtpd_ps(_mm_sub_pd(t0, _mm_cvtepi32_pd(i0)));
    const __m128 f1 = _mm_cvtpd_ps(_mm_sub_pd(t1, _mm_cvtepi32_pd(i1)));
    const __m128i index = _mm_unpacklo_epi64(i0, i1);
    Taps taps;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(taps.index), index);
    taps.f = _mm_movelh_ps(f0, f1);
    // A position of 1 or more (or not a number) gives a frame of last or an
    // invalid one, and so goes to the scalar path like the first frame does.
    const __m128i ok = _mm_and_si128(_mm_cmpgt_epi32(index, _mm_setzero_si128()),
                                     _mm_cmplt_epi32(index, _mm_set1_epi32(last - 1)));
    taps.inside = _mm_movemask_epi8(ok) == 0xffff;
    return taps;
}

inline __m128 kernel4(const float* x, const Taps& taps) noexcept
{
    __m128 r0 = _mm_loadu_ps(x + taps.index[0] - 1), r1 = _mm_loadu_ps(x + taps.index[1] - 1);
    __m128 r2 = _mm_loadu_ps(x + taps.index[2] - 1), r3 = _mm_loadu_ps(x + taps.index[3] - 1);
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
    return catmullRom<__m128>(r0, r1, r2, r3, taps.f);
}

// One output sample of every computed channel, clamped at both ends.
inline void kernel1(const float* const* x, float* const* y, int channels, int last, double scale, const double* positions,
                    int j) noexcept
{
    const double p = positions[j];
    if (p >= 1.0)
    {
        for (int c = 0; c < channels; ++c)
            y[c][j] = p > 1.5 ? 0.0f : x[c][last];
        return;
    }
    const double t = juce::jmax(0.0, p) * scale;
    const auto i = (int) t;
    const auto f = (float) (t - (double) i);
    const int im1 = juce::jmax(i - 1, 0), i1 = juce::jmin(i + 1, last), i2 = juce::jmin(i + 2, last);
    for (int c = 0; c < channels; ++c)
        y[c][j] = catmullRom(x[c][im1], x[c][i], x[c][i1], x[c][i2], f);
}

// The Catmull-Rom path, the one every voice takes: four samples at once
// wherever their frames lie inside the sample, else one by one with the
// ends clamped. Output channels that all read one source channel (a mono
// sample) are computed once and copied.
void renderCatmullRom(const Source& source, const double* positions, int n, juce::AudioBuffer<float>& out) noexcept
{
    constexpr int maxOut = 8;
    const int outChannels = juce::jmin(out.getNumChannels(), maxOut);
    const float* x[maxOut];
    float* y[maxOut];
    bool oneSource = true;
    for (int c = 0; c < outChannels; ++c)
    {
        x[c] = source.channels[c % source.numChannels];
        y[c] = out.getWritePointer(c);
        oneSource = oneSource && x[c] == x[0];
    }
    const int computed = oneSource ? 1 : outChannels;
    const int last = source.numFrames - 1;
    const double scale = (double) last;

    int j = 0;
    for (; j + 4 <= n; j += 4)
    {
        const auto taps = tapsOf(positions + j, scale, last);
        if (taps.inside)
            for (int c = 0; c < computed; ++c)
                _mm_storeu_ps(y[c] + j, kernel4(x[c], taps));
        else
            for (int k = j; k < j + 4; ++k)
                kernel1(x, y, computed, last, scale, positions, k);
    }
    for (; j < n; ++j)
        kernel1(x, y, computed, last, scale, positions, j);
    for (int c = computed; c < outChannels; ++c)
        std::copy(y[0], y[0] + n, y[c]);
}
} // namespace

void render(const Source& source, const double* positions, int n, juce::AudioBuffer<float>& out, int kind) noexcept
{
    const int outChannels = out.getNumChannels();
    if (source.numChannels <= 0 || source.numFrames <= 0 || outChannels <= 0)
        return;
    n = juce::jmin(n, out.getNumSamples());
    if (kind == InterpolationSettings::catmullRom && outChannels <= 8)
    {
        renderCatmullRom(source, positions, n, out);
        return;
    }
    for (int c = 0; c < outChannels; ++c)
    {
        const float* x = source.channels[c % source.numChannels];
        float* y = out.getWritePointer(c);
        for (int j = 0; j < n; ++j)
            y[j] = sampleAt(x, source.numFrames, positions[j], kind);
    }
}

void copy(const Source& source, std::int64_t first, int n, juce::AudioBuffer<float>& out) noexcept
{
    const int outChannels = out.getNumChannels();
    if (source.numChannels <= 0 || source.numFrames <= 0 || outChannels <= 0)
        return;
    n = juce::jmin(n, out.getNumSamples());
    const auto available = (int) juce::jlimit<std::int64_t>(0, n, (std::int64_t) source.numFrames - first);
    for (int c = 0; c < outChannels; ++c)
    {
        float* y = out.getWritePointer(c);
        if (available > 0)
            juce::FloatVectorOperations::copy(y, source.channels[c % source.numChannels] + first, available);
        juce::FloatVectorOperations::clear(y + available, n - available);
    }
}

std::int64_t framesNeeded(const double* positions, int n, int numFrames) noexcept
{
    if (numFrames <= 0)
        return 0;
    // Positions only grow; the last one still inside the sample reads furthest.
    for (int j = n; --j >= 0;)
    {
        const double p = positions[j];
        if (p > 1.5)
            continue;
        if (p >= 1.0)
            return numFrames;
        const auto i = (std::int64_t) (juce::jmax(0.0, p) * (double) (numFrames - 1));
        return juce::jmin<std::int64_t>(numFrames, i + 3);
    }
    return 0;
}
} // namespace Interpolation
} // namespace TQ::Audio::DrumSampler
