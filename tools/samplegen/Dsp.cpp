/*
 * Generates and shapes raw audio for the sample generator: random numbers, tunable filters,
 * oscillators, decaying sinusoids and whole-sound edits. Filters and oscillators carry state from
 * one call to the next, so a separate instance is needed per signal, called once per frame in
 * order. The design methods of a filter change only its coefficients, and process() then uses
 * them. The mode functions add to a buffer that must already have its final length. The finishing
 * functions edit a Sound in place, and trimTail() and normalisePeak() both take their level from
 * peakOf().
 */
#include "Dsp.h"

#include <algorithm>

namespace TQ::SampleGen
{
namespace
{
// Advances x through the reference, so repeated calls on one variable give a sequence.
uint64_t splitmix(uint64_t& x)
{
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

// Smooths a jump over the frame on either side of it. t is the phase in [0, 1) and dt the phase
// step: the result is -1 at t = 0, rises to 0 at t = dt, and climbs from 0 towards +1 as t nears
// 1.
double polyBlep(double t, double dt)
{
    if (t < dt)
    {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt)
    {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
} // namespace

Random::Random(uint64_t seed)
{
    // The four words come from different counter values through a one-to-one mix, so at most one
    // can be zero. An all-zero state would make next() return zero for ever.
    for (auto& word : s)
        word = splitmix(seed);
}

uint64_t Random::next()
{
    const uint64_t result = rotl(s[1] * 5, 7) * 9;
    // Taken before s[1] is overwritten below; the order of these updates defines the sequence.
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

double Random::uniform()
{
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53. The largest
    // result is 1 - 2^-53, so 1.0 is never returned and below(n) stays under n.
    return (double) (next() >> 11) * (1.0 / 9007199254740992.0);
}

double Random::range(double lo, double hi)
{
    return lo + (hi - lo) * uniform();
}

double Random::logRange(double lo, double hi)
{
    // Equal ratios are equally likely. With 120 to 2400, a draw of 0.5 gives 120 * sqrt(20), about
    // 537, not 1260. lo must not be zero.
    return lo * std::pow(hi / lo, uniform());
}

uint64_t hashText(const char* text)
{
    // The result for an empty text. The cast below makes bytes above 127 hash alike whether char
    // is signed or not.
    uint64_t h = 1469598103934665603ull;
    for (; *text != 0; ++text)
        h = (h ^ (uint8_t) *text) * 1099511628211ull;
    return h;
}

Sound::Sound(int numChannels, int frames, double sampleRate)
    : rate(sampleRate), channels((size_t) numChannels, std::vector<float>((size_t) frames, 0.0f))
{
}

void Svf::set(double cutoff, double q, double rate)
{
    // tan() runs off to infinity at half the sample rate, so the cutoff stops just short: 21609 Hz
    // at 44100. The integrator state is left alone, which lets callers retune in mid-sound.
    cutoff = std::clamp(cutoff, 10.0, rate * 0.49);
    g = std::tan(pi * cutoff / rate);
    k = 1.0 / std::max(q, 0.05);
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

Svf::Out Svf::process(float x)
{
    const double v3 = x - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    // Both integrators step from the new outputs and their own old values, so v1 and v2 must be
    // computed first.
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    // low + k * band + high adds back up to the input. The band output is not levelled: its gain
    // at the centre equals q.
    return {(float) v2, (float) v1, (float) (x - k * v1 - v2)};
}

// Divides by a0 so that process() can take it as 1. The delay state z1 and z2 is kept, so a
// redesign does not restart the filter.
void Biquad::setNormalised(double nb0, double nb1, double nb2, double na0, double na1, double na2)
{
    b0 = nb0 / na0;
    b1 = nb1 / na0;
    b2 = nb2 / na0;
    a1 = na1 / na0;
    a2 = na2 / na0;
}

void Biquad::lowPass(double f, double q, double rate)
{
    const double w = twoPi * f / rate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    setNormalised((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::highPass(double f, double q, double rate)
{
    const double w = twoPi * f / rate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    setNormalised((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::bandPass(double f, double q, double rate)
{
    const double w = twoPi * f / rate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    // Scaled for unity gain at the centre whatever q is, unlike the band output of Svf.
    setNormalised(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::peak(double f, double q, double gainDb, double rate)
{
    // A is the square root of the linear gain, because the centre gain works out as A * A: 12 dB
    // gives A of about 2 and a gain of about 4. At 0 dB both halves match and the signal passes
    // unchanged.
    const double A = std::pow(10.0, gainDb / 40.0), w = twoPi * f / rate, c = std::cos(w),
                 alpha = std::sin(w) / (2 * q);
    setNormalised(1 + alpha * A, -2 * c, 1 - alpha * A, 1 + alpha / A, -2 * c, 1 - alpha / A);
}

void Biquad::highShelf(double f, double gainDb, double rate)
{
    // The sqrt(2) fixes the shelf slope, so there is no q to pass. Gain goes from 1 at the bottom
    // to A * A at the top.
    const double A = std::pow(10.0, gainDb / 40.0), w = twoPi * f / rate, c = std::cos(w),
                 alpha = std::sin(w) / 2 * std::sqrt(2.0), sa = 2 * std::sqrt(A) * alpha;
    setNormalised(A * ((A + 1) + (A - 1) * c + sa), -2 * A * ((A - 1) + (A + 1) * c), A * ((A + 1) + (A - 1) * c - sa),
                  (A + 1) - (A - 1) * c + sa, 2 * ((A - 1) - (A + 1) * c), (A + 1) - (A - 1) * c - sa);
}

void Biquad::lowShelf(double f, double gainDb, double rate)
{
    const double A = std::pow(10.0, gainDb / 40.0), w = twoPi * f / rate, c = std::cos(w),
                 alpha = std::sin(w) / 2 * std::sqrt(2.0), sa = 2 * std::sqrt(A) * alpha;
    setNormalised(A * ((A + 1) - (A - 1) * c + sa), 2 * A * ((A - 1) - (A + 1) * c), A * ((A + 1) - (A - 1) * c - sa),
                  (A + 1) + (A - 1) * c + sa, -2 * ((A - 1) + (A + 1) * c), (A + 1) + (A - 1) * c - sa);
}

float Biquad::process(float x)
{
    const double y = b0 * x + z1;
    // Needs the old z2, so it has to run before the next line.
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return (float) y;
}

float Square::next(double freq, double rate)
{
    // With the step capped at half a cycle, one subtraction is enough to bring the phase back
    // below 1.
    const double dt = std::min(freq / rate, 0.5);
    double value = phase < 0.5 ? 1.0 : -1.0;
    // The wave rises at phase 0 and falls at 0.5, hence one correction added and one subtracted
    // half a cycle away.
    value += polyBlep(phase, dt);
    value -= polyBlep(std::fmod(phase + 0.5, 1.0), dt);
    phase += dt;
    if (phase >= 1.0)
        phase -= 1.0;
    return (float) value;
}

float Saw::next(double freq, double rate)
{
    const double dt = std::min(freq / rate, 0.5);
    // The saw drops from +1 to -1 at the wrap, so the correction is subtracted. At phase 0 this
    // gives -1 + 1 = 0, the middle of the jump.
    const double value = 2.0 * phase - 1.0 - polyBlep(phase, dt);
    phase += dt;
    if (phase >= 1.0)
        phase -= 1.0;
    return (float) value;
}

void addModes(std::vector<float>& out, const std::vector<Mode>& modes, double rate, double gain)
{
    const int n = (int) out.size();
    for (const auto& m : modes)
    {
        // Modes near or above half the sample rate would alias, so they are left out: from 21168
        // Hz at 44100.
        if (m.freq <= 0.0 || m.freq >= rate * 0.48)
            continue;
        const double w = twoPi * m.freq / rate;
        const double r = decayFactor(m.t60, rate);
        const double cr = std::cos(w) * r, sr = std::sin(w) * r;
        double re = std::cos(m.phase) * m.amp * gain, im = std::sin(m.phase) * m.amp * gain;
        // A delay past the end gives start = n, and the mode adds nothing.
        const int start = std::clamp((int) std::lround(m.delay * rate), 0, n);
        for (int i = start; i < n; ++i)
        {
            out[(size_t) i] += (float) im;
            // One complex multiplication turns the pair by w and shrinks it by r. nre holds the
            // new real part because the next line still needs the old one.
            const double nre = re * cr - im * sr;
            im = re * sr + im * cr;
            re = nre;
            // Below -140 dB nothing is left to hear.
            if ((i & 1023) == 0 && std::abs(re) + std::abs(im) < 1e-7 * m.amp)
                break;
        }
    }
}

// The pitch changes on each frame, so a fixed rotation will not do and sin() is called per sample.
// Modes start at frame 0 here whatever their delay.
void addGlidingModes(std::vector<float>& out, const std::vector<Mode>& modes, double bend, double glideTime,
                     double rate, double gain)
{
    const int n = (int) out.size();
    for (const auto& m : modes)
    {
        double phase = m.phase;
        double envelope = m.amp * gain;
        const double r = decayFactor(m.t60, rate);
        const double glide = std::exp(-1.0 / (glideTime * rate));
        double bendNow = bend;
        for (int i = 0; i < n; ++i)
        {
            const double f = m.freq * (1.0 + bendNow);
            // A mode above the limit is only muted. Phase and envelope run on, so it joins at the
            // right level once the glide brings it down.
            if (f < rate * 0.48)
                out[(size_t) i] += (float) (envelope * std::sin(phase));
            phase += twoPi * f / rate;
            if (phase > twoPi)
                phase -= twoPi;
            envelope *= r;
            bendNow *= glide;
            if (envelope < 1e-7 * m.amp)
                break;
        }
    }
}

void removeDc(Sound& sound, double cutoff)
{
    for (auto& channel : sound.channels)
    {
        // A new filter per channel keeps one side's state out of the other.
        OnePole filter;
        filter.set(cutoff, sound.rate);
        for (auto& s : channel)
            s = filter.high(s);
    }
}

void fadeIn(Sound& sound, int frames)
{
    for (auto& channel : sound.channels)
        for (int i = 0; i < std::min(frames, (int) channel.size()); ++i)
            channel[(size_t) i] *= (float) i / (float) frames;
}

// Half-cosine fade that multiplies the very last sample by 0. A length beyond the channel is cut
// to fit.
void fadeOut(Sound& sound, int frames)
{
    for (auto& channel : sound.channels)
    {
        const int n = (int) channel.size();
        frames = std::min(frames, n);
        for (int i = 0; i < frames; ++i)
        {
            const double x = (double) i / frames; // 0 at the end
            channel[(size_t) (n - 1 - i)] *= (float) (0.5 - 0.5 * std::cos(pi * x));
        }
    }
}

float peakOf(const Sound& sound)
{
    float peak = 0.0f;
    for (const auto& channel : sound.channels)
        for (const float s : channel)
            peak = std::max(peak, std::abs(s));
    return peak;
}

// The threshold is relative to the peak, so the cut does not depend on how loud the sound was
// rendered.
void trimTail(Sound& sound, double thresholdDb, int minFrames)
{
    const float threshold = (float) (peakOf(sound) * dbToGain(thresholdDb));
    // Shared by the channels: a later one is searched only down to the latest loud frame found so
    // far, so the longest channel decides.
    int last = 0;
    for (const auto& channel : sound.channels)
        for (int i = (int) channel.size() - 1; i > last; --i)
            if (std::abs(channel[(size_t) i]) > threshold)
            {
                last = i;
                break;
            }

    const int fade = framesFor(0.004, sound.rate);
    // Leaves 4 ms after the last loud frame for the fade, 177 frames at 44100. minFrames wins over
    // both limits: last = 1000 gives 1177, raised to 4096, and a shorter sound is padded with
    // silence.
    const int keep = std::max(minFrames, std::min(sound.frames(), last + fade));
    for (auto& channel : sound.channels)
        channel.resize((size_t) keep, 0.0f);
    fadeOut(sound, std::min(fade, keep));
}

void normalisePeak(Sound& sound, double peakDb)
{
    const float peak = peakOf(sound);
    // Silence has no peak to scale and would divide by zero.
    if (peak <= 0.0f)
        return;
    const float gain = (float) (dbToGain(peakDb) / peak);
    for (auto& channel : sound.channels)
        for (auto& s : channel)
            s *= gain;
}

void reverse(Sound& sound)
{
    for (auto& channel : sound.channels)
        std::reverse(channel.begin(), channel.end());
}

void mixInto(Sound& dest, const Sound& source, double gain, int offset)
{
    // The last source channel serves any extra destination channels, so mono goes to both sides of
    // a stereo sound. The source needs at least one channel and offset must not be negative. dest
    // never grows: frames past its end are dropped.
    for (size_t c = 0; c < dest.channels.size(); ++c)
    {
        const auto& from = source.channels[std::min(c, source.channels.size() - 1)];
        auto& to = dest.channels[c];
        for (size_t i = 0; i < from.size() && offset + i < to.size(); ++i)
            to[offset + i] += (float) (gain * from[i]);
    }
}
} // namespace TQ::SampleGen
