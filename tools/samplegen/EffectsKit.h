#pragma once

// The building blocks the effect recipes share, and the two halves of the
// recipe book (EffectsSynth.cpp, EffectsTextures.cpp).

#include "Voices.h"

#include <functional>

namespace TQ::SampleGen
{
Sound synthEffect(Fx kind, const FxParams& p, Random& random);
Sound textureEffect(Fx kind, const FxParams& p, Random& random);

namespace EffectsKit
{
constexpr double rate = 44100.0;

double semitones(double n);

// Runs `sample(t)` for every frame of a mono sound of the given length.
Sound render(double seconds, const std::function<double(double)>& sample);

// A phase accumulator for swept oscillators.
struct Phase
{
    double value = 0.0;
    double advance(double freq)
    {
        const double now = value;
        value += twoPi * freq / rate;
        if (value > twoPi * 64)
            value -= twoPi * 64;
        return now;
    }
};

Sound toStereo(const Sound& mono);

// Echoes of the dry sound, alternating sides when stereo.
Sound echo(const Sound& dry, double delay, double feedback, int repeats, bool pingPong);

// Mixes a reverberated copy in, scaled to `level` of the dry peak.
void addReverb(Sound& sound, double level, double t60, double size, bool stereo, Random& random);

// Detuned saws through a closing low-pass.
Sound chord(const std::vector<double>& notes, double root, double seconds, double cutoffFrom, double cutoffTo,
            double filterTime, double t60, double detune, Random& random);

// Band-passed noise whose centre and level follow functions of time.
Sound noiseBand(double seconds, const std::function<double(double)>& centre, double q,
                const std::function<double(double)>& amp, Random& random);

// The same band of noise twice with independent noise: a wide stereo image.
Sound stereoNoiseBand(double seconds, const std::function<double(double)>& centre, double q,
                      const std::function<double(double)>& ampLeft, const std::function<double(double)>& ampRight,
                      Random& random);

// A sine falling from `from` to `to`, driven.
Sound zapLike(double from, double to, double glide, double t60, double drive);
} // namespace EffectsKit
} // namespace TQ::SampleGen
