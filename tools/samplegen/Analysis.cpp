/*
 * Reduces a finished sound to a handful of numbers and formats them as one tab-separated report
 * line. measure folds the channels to mono and takes the spectral balance from overlapping windows
 * over the whole sound, the envelope times from 5 ms RMS steps, and the pitch from a single window
 * at the loudest step. Peak level and stereo difference come from the separate channels instead.
 * The header and line functions must list their columns in the same order.
 */
#include "Analysis.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <sstream>

namespace TQ::SampleGen
{
namespace
{
constexpr int fftOrder = 12;
// 4096 frames per window, which at 44100 Hz makes each bin about 10.8 Hz wide.
constexpr int fftSize = 1 << fftOrder;

// Averages the channels, so content in opposite phase on the two sides cancels and does not reach
// the spectrum or the envelope.
std::vector<float> monoOf(const Sound& sound)
{
    std::vector<float> mono((size_t) sound.frames(), 0.0f);
    for (const auto& channel : sound.channels)
        for (size_t i = 0; i < mono.size(); ++i)
            mono[i] += channel[i] / (float) sound.channels.size();
    return mono;
}

// Power spectrum of `count` frames from `start`, Hann-windowed, added into `power`.
void addSpectrum(const std::vector<float>& x, size_t start, std::vector<double>& power)
{
    static juce::dsp::FFT fft(fftOrder);
    // JUCE's frequency-only transform works in place and needs twice the FFT size as room.
    std::vector<float> buffer(2 * fftSize, 0.0f);
    for (int i = 0; i < fftSize; ++i)
    {
        const size_t at = start + (size_t) i;
        const float w = 0.5f - 0.5f * std::cos((float) (twoPi * i / fftSize));
        // Frames past the end count as silence, so a sound shorter than one window still gets a
        // spectrum.
        buffer[(size_t) i] = at < x.size() ? x[at] * w : 0.0f;
    }
    fft.performFrequencyOnlyForwardTransform(buffer.data());
    for (int k = 0; k <= fftSize / 2; ++k)
        power[(size_t) k] += (double) buffer[(size_t) k] * buffer[(size_t) k];
}
} // namespace

Measures measure(const Sound& sound)
{
    Measures m;
    m.frames = sound.frames();
    m.channels = (int) sound.channels.size();
    const float peak = peakOf(sound);
    m.peakDb = peak > 0 ? 20.0 * std::log10(peak) : -200.0;
    if (m.frames == 0)
        return m;

    const auto mono = monoOf(sound);
    const double binHz = sound.rate / fftSize;

    std::vector<double> power(fftSize / 2 + 1, 0.0);
    // Windows overlap by half, so a hit that one Hann window fades out at its edge is near the
    // middle of the next.
    for (size_t start = 0; start < mono.size(); start += fftSize / 2)
        addSpectrum(mono, start, power);
    double total = 0, weighted = 0, low = 0, high = 0;
    // Bin 0 is skipped so that a constant offset does not count as low energy.
    for (size_t k = 1; k < power.size(); ++k)
    {
        const double f = (double) k * binHz;
        total += power[k];
        weighted += power[k] * f;
        if (f < 150)
            low += power[k];
        else if (f > 5000)
            high += power[k];
    }
    if (total > 0)
    {
        m.centroidHz = weighted / total;
        m.lowShare = low / total;
        m.highShare = high / total;
        m.midShare = 1.0 - m.lowShare - m.highShare;
    }

    // Envelope: RMS over 5 ms hops.
    const int hop = std::max(1, (int) (sound.rate * 0.005));
    std::vector<double> env;
    for (size_t start = 0; start < mono.size(); start += (size_t) hop)
    {
        double sum = 0;
        const size_t end = std::min(mono.size(), start + (size_t) hop);
        for (size_t i = start; i < end; ++i)
            sum += (double) mono[i] * mono[i];
        env.push_back(std::sqrt(sum / (double) (end - start)) + 1e-12);
    }
    const auto loudest = (size_t) (std::max_element(env.begin(), env.end()) - env.begin());
    // The result moves in 5 ms steps: if the fourth step (index 3) is the loudest, the attack is
    // 15 ms.
    m.attackMs = loudest * 5.0;
    // Seconds from the loudest step to the first one below the limit. With the peak at step 2 and
    // the first quieter step at 10, that is 8 * 0.005 = 0.04 s. A sound that never falls that far
    // returns its whole remaining length.
    auto fallTime = [&](double db)
    {
        const double limit = env[loudest] * dbToGain(-db);
        for (size_t i = loudest; i < env.size(); ++i)
            if (env[i] < limit)
                return (double) (i - loudest) * 0.005;
        return (double) (env.size() - loudest) * 0.005;
    };
    m.t20 = fallTime(20.0);
    m.t40 = fallTime(40.0);

    std::vector<double> onset(fftSize / 2 + 1, 0.0);
    addSpectrum(mono, loudest * (size_t) hop, onset);
    // Picks the strongest bin, which may be an overtone and not the fundamental, and is only as
    // fine as one bin.
    size_t best = 1;
    for (size_t k = 2; k < onset.size(); ++k)
        if (onset[k] > onset[best])
            best = k;
    m.pitchHz = (double) best * binHz;

    if (sound.channels.size() == 2)
    {
        double diff = 0, sum = 0;
        for (size_t i = 0; i < mono.size(); ++i)
        {
            const double l = sound.channels[0][i], r = sound.channels[1][i];
            diff += (l - r) * (l - r);
            sum += (l + r) * (l + r);
        }
        m.stereoDifference = sum > 0 ? std::sqrt(diff / sum) : 0.0;
    }
    return m;
}

std::string reportHeader()
{
    return "file\tframes\tch\tpeak_dB\tcentroid_Hz\tlow\tmid\thigh\tattack_ms\tt20_s\tt40_s\tpitch_Hz\tstereo";
}

std::string reportLine(const std::string& fileName, const Measures& m)
{
    std::ostringstream out;
    out.precision(3);
    out << std::fixed << fileName << '\t' << m.frames << '\t' << m.channels << '\t' << m.peakDb << '\t'
        << (int) m.centroidHz << '\t' << m.lowShare << '\t' << m.midShare << '\t' << m.highShare << '\t' << m.attackMs
        << '\t' << m.t20 << '\t' << m.t40 << '\t' << (int) m.pitchHz << '\t' << m.stereoDifference;
    return out.str();
}
} // namespace TQ::SampleGen
