/*
 * Synthesises hats, cymbals, triangles and cowbells from scratch at 44.1 kHz, in a single channel.
 * A voice works out its length, lays down its partials or oscillators, shapes them with noise and
 * envelopes sample by sample, then applies the colour stage and finishes the sound. Colour has to
 * come before finishing, because drive or reverb would change the peak and tail that finishing has
 * just set. Hats and cymbals share the square bank and the plate partials. Random numbers come
 * from one stream, so adding, removing or reordering a draw changes everything generated after it
 * for the same seed.
 */
#include "Voices.h"

#include <algorithm>

namespace TQ::SampleGen
{
namespace
{
// Six detuned squares at inharmonic ratios: the classic analogue metal source.
std::vector<float> squareBank(int frames, double scale, double rate, Random& random)
{
    static const double base[] = {281.0, 392.5, 430.2, 497.9, 571.6, 833.4};
    std::vector<float> out((size_t) frames, 0.0f);
    for (double f : base)
    {
        Square osc(random.uniform());
        // Drawn once per oscillator, so the detuning of up to 1.5% is fixed for the whole hit but
        // differs between hits.
        const double freq = f * scale * random.range(0.985, 1.015);
        for (auto& s : out)
            s += osc.next(freq, rate) / 6.0f;
    }
    return out;
}

// Dense high partials of a thin plate; randomly phased, so the onset is noise-like.
std::vector<Mode> plateModes(int count, double lo, double hi, double tilt, double t60, double damping, Random& random)
{
    std::vector<Mode> modes;
    for (int k = 0; k < count; ++k)
    {
        // Drawn evenly on a logarithmic scale, so each octave between lo and hi gets a similar
        // number of partials.
        const double f = random.logRange(lo, hi);
        // 1 kHz is the pivot: tilt and damping leave a partial there unchanged. At 8 kHz a tilt of
        // 0.1 raises the level by about 1.23, and a damping of 0.3 shortens the decay to about
        // 0.54 of t60.
        const double rel = f / 1000.0;
        // Braces evaluate left to right, so the draws for level, decay and phase happen in a fixed
        // order.
        modes.push_back({f, std::pow(rel, tilt) * random.range(0.3, 1.0),
                         t60 * std::pow(rel, -damping) * random.range(0.7, 1.3), random.uniform() * twoPi});
    }
    return modes;
}

// The choke multiplies a further 35 ms decay onto the running envelope, so the hat closes quickly
// without a hard cut. Zero turns it off.
double envelopeAt(double t, double attack, double t60, double choke)
{
    double env = attackDecay(t, attack, t60);
    if (choke > 0 && t > choke)
        env *= decay(t - choke, 0.035);
    return env;
}
} // namespace

Sound hat(const HatParams& p, Random& random)
{
    const double rate = 44100.0;
    // An explicit length wins, then the choke, then the natural decay. The 0.12 s after a choke
    // leaves room for its 35 ms decay to die away.
    const double seconds = p.seconds > 0 ? p.seconds : (p.choke > 0 ? p.choke + 0.12 : p.t60 * 1.05 + 0.02);
    const int frames = framesFor(seconds, rate);
    Sound sound(1, frames, rate);
    auto& out = sound[0];

    const auto metal = squareBank(frames, p.scale, rate, random);
    // Allocated even without acoustic partials, so the loop can read it unconditionally; it then
    // just adds silence.
    std::vector<float> plate((size_t) frames, 0.0f);
    if (p.acoustic > 0)
        addModes(plate, plateModes(60, 2800, 17000, 0.1, p.t60 * 1.6, 0.3, random), rate, 0.12);

    // Two identical high-passes, because a filter carries state and the two signals must not share
    // one.
    Biquad band, cut, cut2;
    band.bandPass(p.centre, p.q, rate);
    cut.highPass(p.lowCut, 0.707, rate);
    cut2.highPass(p.lowCut, 0.707, rate);
    for (int i = 0; i < frames; ++i)
    {
        const double t = i / rate;
        const double env = envelopeAt(t, p.attack, p.t60, p.choke);
        const float source = (float) (p.metal * metal[(size_t) i] + p.noise * random.bipolar());
        const float shaped = cut.process(band.process(source) * 2.0f);
        // The plate partials already decay on their own, so the 10 s envelope is nearly flat and
        // contributes only the attack and the choke.
        const float dense =
            cut2.process(plate[(size_t) i]) * (float) (p.acoustic * envelopeAt(t, 0.0005, 10.0, p.choke));
        out[(size_t) i] = (float) (env * shaped) + dense;
    }

    applyColour(sound, p.colour, random);
    finish(sound, -66.0);
    return sound;
}

Sound cymbal(const CymbalParams& p, Random& random)
{
    const double rate = 44100.0;
    const double seconds = p.seconds > 0 ? p.seconds : p.t60 * 1.0 + 0.05;
    const int frames = framesFor(seconds, rate);
    Sound sound(1, frames, rate);
    auto& out = sound[0];

    addModes(out, plateModes(p.modes, p.lowHz, p.highHz, p.tilt, p.t60, p.damping, random), rate, 0.16);

    // Partials get weaker and shorter as k grows: the sixth has a third of the first one's level
    // and rings 2.5 / 2.25 = 1.1 s at the default.
    if (p.bell > 0)
    {
        static const double ratios[] = {1.0, 2.03, 2.76, 3.51, 4.46, 5.42};
        std::vector<Mode> bell;
        for (int k = 0; k < 6; ++k)
            bell.push_back({p.bellHz * ratios[k] * random.range(0.995, 1.005), p.bell / (1.0 + 0.4 * k),
                            p.bellT60 / (1.0 + 0.25 * k), random.uniform() * twoPi});
        addModes(out, bell, rate);
    }

    // The wash: high noise decaying a little faster than the partials, and a
    // bloom that lets the body swell just after the hit.
    const auto metal = p.metal > 0 ? squareBank(frames, 2.2, rate, random) : std::vector<float>();
    Biquad washCut, washTop, metalBand;
    washCut.highPass(p.noiseLowCut, 0.707, rate);
    // Follows the top of the plate but stays below the 22.05 kHz Nyquist limit: 15000 gives 16500
    // Hz, while 17000 would give 18700 and is held at 18000.
    washTop.lowPass(std::min(p.highHz * 1.1, 18000.0), 0.707, rate);
    metalBand.highPass(5000, 0.707, rate);
    Svf tick;
    tick.set(5000, 0.7, rate);
    for (int i = 0; i < frames; ++i)
    {
        const double t = i / rate;
        // Rises from 0.6 towards 1. The lower bound on bloom avoids a division by zero.
        const double bloom = 1.0 - 0.4 * std::exp(-t / std::max(p.bloom, 1e-4));
        double s = out[(size_t) i] * bloom;
        s += p.noise * attackDecay(t, p.attack, p.t60 * 0.55) *
             washTop.process(washCut.process((float) random.bipolar()));
        if (p.metal > 0)
            s += p.metal * attackDecay(t, p.attack, p.t60 * 0.7) * metalBand.process(metal[(size_t) i]);
        // Stick noise is drawn only for the first 20 ms, by which time its 6 ms decay has faded
        // out.
        if (t < 0.02)
            s += p.stick * 3.0 * decay(t, 0.006) * tick.process((float) random.bipolar()).band;
        // A short fade-in over the whole mix, needed because the randomly phased partials do not
        // start at zero. It opens at 0.05 and is full after 0.95 of the attack.
        out[(size_t) i] = (float) (s * std::min(1.0, t / p.attack + 0.05));
    }

    applyColour(sound, p.colour, random);
    finish(sound, -66.0);
    return sound;
}

Sound triangle(const TriangleParams& p, Random& random)
{
    const double rate = 44100.0;
    const double seconds = p.mute > 0 ? p.mute + 0.1 : p.t60 * 1.0 + 0.05;
    Sound sound(1, framesFor(seconds, rate), rate);
    auto& out = sound[0];

    // A bent steel bar: its own inharmonic partials, each a slowly beating pair.
    static const double ratios[] = {1.0, 2.76, 3.92, 5.40, 6.61, 8.93, 11.1, 13.34, 15.9};
    std::vector<Mode> modes;
    for (int k = 0; k < 9; ++k)
    {
        const double f = p.freq * ratios[k];
        // The fundamental has a fixed base level, so upper changes only the partials above it.
        // They fall with the square root of k: at 0.8 the fifth partial is based on 0.4.
        const double amp = (k == 0 ? 0.55 : p.upper / std::sqrt((double) k)) * random.range(0.7, 1.0);
        // Higher partials fade sooner: the top ratio of 15.9 rings for about 1.2 s when t60 is
        // 2.6.
        const double t60 = p.t60 / std::pow(ratios[k], 0.28);
        const double phase = random.uniform() * twoPi;
        modes.push_back({f, amp, t60, phase});
        // The partner is weaker, at 0.6, so the beating dips the level without cancelling it. At
        // 1150 Hz and 0.0025 the fundamental beats at roughly 2.9 Hz.
        modes.push_back({f * (1.0 + p.detune * random.range(0.5, 1.5)), amp * 0.6, t60 * 0.9, phase + 1.0});
    }
    addModes(out, modes, rate, 0.3);

    Svf tap;
    tap.set(7000, 0.7, rate);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = (double) i / rate;
        if (t < 0.01)
            out[i] += (float) (p.beater * 2.0 * decay(t, 0.003) * tap.process((float) random.bipolar()).band);
        // Applied after the tap is added, so the hand damps everything that is still sounding.
        if (p.mute > 0 && t > p.mute)
            out[i] *= (float) decay(t - p.mute, 0.05);
    }

    applyColour(sound, p.colour, random);
    finish(sound, -66.0);
    return sound;
}

Sound cowbell(const CowbellParams& p, Random& random)
{
    const double rate = 44100.0;
    Sound sound(1, framesFor(p.t60 * 1.05 + 0.02, rate), rate);
    auto& out = sound[0];

    // The start values are constants, so before the colour stage every hit with the same
    // parameters is identical.
    Square a(0.0), b(0.3);
    Biquad low, high;
    low.bandPass(p.low * 1.6, 1.4, rate);
    high.bandPass(2650, 2.5, rate);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = (double) i / rate;
        const float x = 0.5f * (a.next(p.low, rate) + b.next(p.high, rate));
        // Two decays whose shares add up to one: at the default body of 0.6, that share drops away
        // in 80 ms and the remaining 0.4 rings over t60.
        const double env = p.body * attackDecay(t, 0.0006, 0.08) + (1.0 - p.body) * attackDecay(t, 0.0006, p.t60);
        out[i] = (float) (env * (low.process(x) + 0.6 * high.process(x)));
    }

    applyColour(sound, p.colour, random);
    finish(sound);
    return sound;
}
} // namespace TQ::SampleGen
