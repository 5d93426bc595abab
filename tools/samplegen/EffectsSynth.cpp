// Synth effects: zaps, lasers, sweeps, blips and echoes.

#include "EffectsKit.h"

#include <algorithm>

namespace TQ::SampleGen
{
using namespace EffectsKit;

// Renders one recipe dry, or with the echo or reverb that belongs to it. effect() afterwards
// widens a mono result if stereo was asked for, then colours and finishes it, so a recipe may
// return one or two channels.
Sound synthEffect(Fx kind, const FxParams& p, Random& random)
{
    // Zero or negative means unset and gives 1. This also keeps len above zero for the divisions
    // below. A pitch scale of 2 is an octave up.
    const double k = p.a > 0 ? p.a : 1.0;   // pitch scale
    const double len = p.b > 0 ? p.b : 1.0; // length scale
    Sound s;

    switch (kind)
    {
    case Fx::laser:
    {
        Phase carrier, modulator;
        s = render(0.45 * len,
                   [&](double t)
                   {
                       // Falls from 3960 Hz towards 160 Hz at k = 1. The modulator follows at half
                       // that frequency and fades sooner than the carrier, so the tone starts
                       // rough and ends nearly pure.
                       const double f = 160.0 * k + 3800.0 * k * std::exp(-t / (0.07 * len));
                       const double mod = 2.5 * decay(t, 0.25 * len) * std::sin(modulator.advance(f * 0.5));
                       return std::sin(carrier.advance(f) + mod) * decay(t, 0.42 * len);
                   });
        // The echo already returns two channels, so effect() has nothing left to widen.
        if (p.stereo)
            s = echo(s, 0.09, 0.45, 3, true);
        break;
    }
    case Fx::noiseSweep:
        s = noiseBand(
            0.75 * len, [&](double t) { return 400.0 + 9000.0 * k * std::exp(-t / (0.18 * len)); }, 2.5,
            [&](double t) { return attackDecay(t, 0.004, 0.72 * len); }, random);
        break;
    case Fx::pew:
    {
        Square wave;
        // The drop from 1800 to 300 Hz has a fixed time constant of 30 ms; len stretches only the
        // tail.
        s = render(0.22 * len, [&](double t)
                   { return wave.next(300.0 * k + 1500.0 * k * std::exp(-t / 0.03), rate) * decay(t, 0.2 * len); });
        break;
    }
    case Fx::sonar:
    {
        auto ping =
            render(0.5, [&](double t) { return std::sin(twoPi * 1180.0 * k * t) * attackDecay(t, 0.002, 0.45); });
        // len moves the echoes apart but does not stretch the ping. At len = 1 they start every
        // 0.19 s and overlap, as a ping lasts 0.5 s.
        s = echo(ping, 0.19 * len, 0.5, 4, p.stereo);
        break;
    }
    case Fx::subDrop:
    {
        Phase phase;
        s = render(1.3 * len,
                   [&](double t)
                   {
                       // Slides from 102 Hz down towards 32 Hz at k = 1. The tanh below flattens
                       // the peaks, adding overtones to a very low tone.
                       const double f = 32.0 * k + 70.0 * k * std::exp(-t / (0.3 * len));
                       return std::tanh(2.0 * std::sin(phase.advance(f))) * attackDecay(t, 0.002, 1.25 * len);
                   });
        break;
    }
    case Fx::whoosh:
    {
        const double T = 1.1 * len;
        // Rises from 300 to 4800 Hz at the middle and returns, at k = 1. The min() holds the sine
        // at its end point, so it cannot turn negative.
        auto centre = [&](double t) { return 300.0 * k + 4500.0 * k * std::sin(pi * std::min(t / T, 1.0)); };
        auto hump = [&](double t) { return std::pow(std::sin(pi * std::min(t / T, 1.0)), 2.0); };
        // The left weight falls from 1 to 0.3 while the right one rises from 0.3 to 1, so the
        // noise passes from left to right.
        s = stereoNoiseBand(
            T, centre, 1.8, [&](double t) { return hump(t) * (1.0 - 0.7 * t / T); },
            [&](double t) { return hump(t) * (0.3 + 0.7 * t / T); }, random);
        break;
    }
    case Fx::zap:
        s = zapLike(5500.0 * k, 70.0 * k, 0.018 * len, 0.28 * len, 2.0);
        break;
    case Fx::blips:
    {
        Square wave;
        const double notes[] = {0, 7, 12, 19, 24};
        s = render(0.42 * len,
                   [&](double t)
                   {
                       // Picks a note every 0.06 * len seconds and holds the fifth to the end. At
                       // len = 1, t = 0.13 gives n = 2, so 12 semitones up or 1320 Hz, with the
                       // envelope restarted 0.01 s earlier.
                       const int n = std::min(4, (int) (t / (0.06 * len)));
                       const double local = t - n * 0.06 * len;
                       return 0.6 * wave.next(660.0 * k * semitones(notes[n]), rate) * attackDecay(local, 0.001, 0.2);
                   });
        break;
    }
    case Fx::bubble:
    {
        s = Sound(1, framesFor(0.6 * len, rate), rate);
        for (int b = 0; b < 4; ++b)
        {
            // Starts are spread by up to 30 ms. With a short len the last bubbles can run past the
            // end of s, where mixInto() cuts them.
            const double start = b * 0.11 * len + random.range(0.0, 0.03);
            const double f0 = random.range(350.0, 800.0) * k;
            Phase phase;
            auto bubble = render(0.12,
                                 [&](double t) {
                                     // The pitch climbs from f0 to 2.8 times f0 within a few
                                     // hundredths of a second.
                                     return std::sin(phase.advance(f0 * (1.0 + 1.8 * (1.0 - std::exp(-t / 0.012))))) *
                                            attackDecay(t, 0.002, 0.07);
                                 });
            mixInto(s, bubble, 1.0 - 0.15 * b, framesFor(start, rate));
        }
        break;
    }
    case Fx::coin:
    {
        Square wave;
        s = render(0.5 * len,
                   [&](double t)
                   {
                       // One oscillator plays both notes, so its phase runs on through the change
                       // at 0.07 s. The first note is held level and only the second decays.
                       const double f = t < 0.07 ? 988.0 * k : 1319.0 * k;
                       return 0.5 * wave.next(f, rate) * (t < 0.07 ? 1.0 : decay(t - 0.07, 0.42 * len));
                   });
        break;
    }
    case Fx::droplet:
    {
        Phase phase;
        s = render(0.2,
                   [&](double t)
                   {
                       return std::sin(phase.advance(600.0 * k * (1.0 + 2.2 * (1.0 - std::exp(-t / 0.01))))) *
                              attackDecay(t, 0.001, 0.13 * len);
                   });
        // The room is mono even when stereo is wanted; effect() then copies it to both sides.
        addReverb(s, 0.35, 0.6, 0.4, false, random);
        break;
    }
    case Fx::glassTap:
    {
        s = Sound(1, framesFor(1.2 * len, rate), rate);
        const double f = 2100.0 * k;
        // Each entry is frequency, level, decay time and phase. Higher partials are weaker and die
        // sooner. With a high k, addModes() leaves out those too near half the sample rate: the
        // top one goes at k = 1.6, where it would be about 22277 Hz.
        addModes(s[0],
                 {{f, 1.0, 1.1 * len, 0.0},
                  {f * 2.32, 0.6, 0.7 * len, 1.0},
                  {f * 4.25, 0.35, 0.4 * len, 2.0},
                  {f * 6.63, 0.2, 0.25 * len, 0.5}},
                 rate);
        break;
    }
    case Fx::pingPong:
    {
        auto blip =
            render(0.08, [&](double t) { return std::sin(twoPi * 1500.0 * k * t) * attackDecay(t, 0.001, 0.06); });
        // Two channels whatever p.stereo says. The seventh and last repeat has a gain of 0.62^7,
        // about 0.035.
        s = echo(blip, 0.125 * len, 0.62, 7, true);
        break;
    }
    case Fx::wobble:
    {
        Saw saw;
        Svf filter;
        s = render(1.0 * len,
                   [&](double t)
                   {
                       // The -pi / 2 starts the sweep at its lowest point, a cutoff of 180 Hz,
                       // from where it swings up to 2580 Hz six times a second whatever len is.
                       const double lfo = 0.5 + 0.5 * std::sin(twoPi * 6.0 * t - pi / 2);
                       filter.set(180.0 + 2400.0 * lfo, 3.0, rate);
                       return std::tanh(2.0 * filter.process(saw.next(55.0 * k, rate)).low) *
                              attackDecay(t, 0.005, 1.0 * len);
                   });
        break;
    }
    case Fx::zip:
    {
        Phase phase;
        s = render(0.2 * len,
                   [&](double t)
                   {
                       // Rises by equal ratios from 200 to 4000 Hz at k = 1, passing 894 Hz
                       // halfway, then holds because the exponent stops at 1.
                       return std::sin(phase.advance(200.0 * k * std::pow(20.0, std::min(t / (0.15 * len), 1.0)))) *
                              attackDecay(t, 0.002, 0.18 * len);
                   });
        break;
    }
    // A kind with no recipe here yields a Sound without channels.
    default:
        break;
    }
    return s;
}
} // namespace TQ::SampleGen
