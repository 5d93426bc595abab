#pragma once

// The small synthesis kit the factory-sample generator builds every sound
// from: a seeded random source, envelopes, oscillators, filters, modal banks
// and the finishing steps (DC removal, trimming, peak normalisation). All of it
// is deterministic: the same seed gives the same samples, bit for bit.

#include <cmath>
#include <cstdint>
#include <vector>

namespace TQ::SampleGen
{
constexpr double pi = 3.14159265358979323846;
constexpr double twoPi = 2.0 * pi;
constexpr double ln1000 = 6.907755278982137; // -60 dB

// xoshiro256** seeded through splitmix64.
class Random
{
public:
    explicit Random(uint64_t seed);

    uint64_t next();
    double uniform();                      // [0, 1)
    double range(double lo, double hi);    // [lo, hi)
    double logRange(double lo, double hi); // log-uniform
    double bipolar() { return 2.0 * uniform() - 1.0; }
    int below(int n) { return (int) (uniform() * n); }

private:
    uint64_t s[4];
};

uint64_t hashText(const char* text);

// One sound: one or two channels of float samples.
struct Sound
{
    double rate = 44100.0;
    std::vector<std::vector<float>> channels;

    Sound() = default;
    Sound(int numChannels, int frames, double sampleRate = 44100.0);
    int frames() const { return channels.empty() ? 0 : (int) channels[0].size(); }
    std::vector<float>& operator[](size_t c) { return channels[c]; }
    const std::vector<float>& operator[](size_t c) const { return channels[c]; }
};

inline int framesFor(double seconds, double rate = 44100.0)
{
    return (int) std::ceil(seconds * rate);
}

// Exponential decay reaching -60 dB after t60 seconds.
inline double decay(double t, double t60)
{
    return std::exp(-ln1000 * t / t60);
}

// Per-sample multiplier of that decay.
inline double decayFactor(double t60, double rate)
{
    return std::exp(-ln1000 / (t60 * rate));
}

// Linear attack into a -60 dB decay.
inline double attackDecay(double t, double attack, double t60)
{
    if (t < attack)
        return t / attack;
    return decay(t - attack, t60);
}

inline double dbToGain(double db)
{
    return std::pow(10.0, db / 20.0);
}

// tanh saturation that keeps small signals at unity gain.
inline float saturate(float x, double drive)
{
    if (drive <= 1.0001)
        return x;
    return (float) (std::tanh(drive * x) / drive);
}

// Topology-preserving state-variable filter; safe to sweep every sample.
class Svf
{
public:
    struct Out
    {
        float low, band, high;
    };

    void set(double cutoff, double q, double rate);
    Out process(float x);
    void reset() { ic1 = ic2 = 0.0; }

private:
    double g = 0.0, k = 1.0, a1 = 0.0, a2 = 0.0, a3 = 0.0;
    double ic1 = 0.0, ic2 = 0.0;
};

// Direct-form biquad with the usual cookbook designs, for static tone shaping.
class Biquad
{
public:
    void lowPass(double f, double q, double rate);
    void highPass(double f, double q, double rate);
    void bandPass(double f, double q, double rate);
    void peak(double f, double q, double gainDb, double rate);
    void highShelf(double f, double gainDb, double rate);
    void lowShelf(double f, double gainDb, double rate);
    float process(float x);

private:
    void setNormalised(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;
};

class OnePole
{
public:
    void set(double cutoff, double rate) { coefficient = std::exp(-twoPi * cutoff / rate); }
    float low(float x)
    {
        state = x + coefficient * (state - x);
        return (float) state;
    }
    float high(float x) { return x - low(x); }

private:
    double coefficient = 0.0, state = 0.0;
};

// Band-limited square (PolyBLEP), for the metallic oscillator banks.
class Square
{
public:
    explicit Square(double startPhase = 0.0) : phase(startPhase) {}
    float next(double freq, double rate);

private:
    double phase;
};

// Band-limited saw (PolyBLEP).
class Saw
{
public:
    explicit Saw(double startPhase = 0.0) : phase(startPhase) {}
    float next(double freq, double rate);

private:
    double phase;
};

// A damped sinusoid: the building block of every struck body.
struct Mode
{
    double freq = 440.0;
    double amp = 1.0;
    double t60 = 1.0;
    double phase = 0.0;
    double delay = 0.0; // seconds before it starts
};

// Adds the modes to the channel, each by a recursive rotation (cheap and exact).
void addModes(std::vector<float>& out, const std::vector<Mode>& modes, double rate, double gain = 1.0);

// Adds modes whose frequencies all follow one glide: f(t) = f * (1 + bend * e^(-t / glideTime)).
void addGlidingModes(std::vector<float>& out, const std::vector<Mode>& modes, double bend, double glideTime,
                     double rate, double gain = 1.0);

// Finishing steps.
void removeDc(Sound& sound, double cutoff = 12.0);
void fadeIn(Sound& sound, int frames);
void fadeOut(Sound& sound, int frames);
// Cuts the tail where every channel stays below the threshold for good, keeping
// at least minFrames, and fades the last few milliseconds.
void trimTail(Sound& sound, double thresholdDb = -72.0, int minFrames = 4096);
void normalisePeak(Sound& sound, double peakDb = -1.0);
float peakOf(const Sound& sound);
void reverse(Sound& sound);
void mixInto(Sound& dest, const Sound& source, double gain, int offset = 0);
} // namespace TQ::SampleGen
