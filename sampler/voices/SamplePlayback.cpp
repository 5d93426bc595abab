#include "sampler/voices/SamplePlayback.h"

#include <cmath>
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
    if (done)
    {
        std::fill(positions.begin(), positions.begin() + n, pastEnd);
        return;
    }
    for (int j = 0; j < n; ++j)
    {
        positions[(size_t) j] = position;
        if (done)
            position = pastEnd;
        else
        {
            position += increment;
            if (position >= 1.0)
            {
                position = 1.0;
                done = true;
            }
        }
    }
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
// The Catmull-Rom path, the one every voice takes: the frame index and the
// fraction are worked out once per output sample for all channels.
void renderCatmullRom(const Source& source, const double* positions, int n, juce::AudioBuffer<float>& out) noexcept
{
    constexpr int maxOut = 8;
    const int outChannels = juce::jmin(out.getNumChannels(), maxOut);
    const float* x[maxOut];
    float* y[maxOut];
    for (int c = 0; c < outChannels; ++c)
    {
        x[c] = source.channels[c % source.numChannels];
        y[c] = out.getWritePointer(c);
    }
    const int last = source.numFrames - 1;
    const double scale = (double) last;
    for (int j = 0; j < n; ++j)
    {
        const double p = positions[j];
        if (p >= 1.0)
        {
            for (int c = 0; c < outChannels; ++c)
                y[c][j] = p > 1.5 ? 0.0f : x[c][last];
            continue;
        }
        const double t = juce::jmax(0.0, p) * scale;
        const auto i = (int) t;
        const auto f = (float) (t - (double) i);
        const int im1 = juce::jmax(i - 1, 0), i1 = juce::jmin(i + 1, last), i2 = juce::jmin(i + 2, last);
        for (int c = 0; c < outChannels; ++c)
            y[c][j] = catmullRom(x[c][im1], x[c][i], x[c][i1], x[c][i2], f);
    }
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
