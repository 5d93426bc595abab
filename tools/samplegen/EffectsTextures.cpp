// Textured effects: crushed, reversed, rising, rumbling, chordal and metallic.

#include "EffectsKit.h"

#include <algorithm>

namespace TQ::SampleGen
{
using namespace EffectsKit;

// Renders one recipe into s, which effect() then widens if needed, colours and finishes. Many
// recipes draw from random on each frame, so adding, removing or moving a draw changes the noise
// that follows for the same seed.
Sound textureEffect(Fx kind, const FxParams& p, Random& random)
{
    // Unset, zero and negative parameters fall back to 1, so the divisions by len below are sound.
    const double k = p.a > 0 ? p.a : 1.0;   // pitch scale
    const double len = p.b > 0 ? p.b : 1.0; // length scale
    Sound s;

    switch (kind)
    {
    case Fx::bitcrush:
    {
        Square wave;
        s = render(0.45 * len,
                   [&](double t) {
                       // One noise draw per frame is added to the square, and both share one
                       // envelope.
                       return (0.6 * wave.next(220.0 * k, rate) + 0.5 * random.bipolar()) *
                              attackDecay(t, 0.001, 0.42 * len);
                   });
        // Runs after the envelope, so crush() meets the fading level and not a constant one.
        crush(s, 4, 8);
        break;
    }
    case Fx::crackle:
    {
        Biquad cut;
        cut.highPass(900, 0.707, rate);
        s = render(1.2 * len,
                   [&](double t)
                   {
                       // k sets how dense the clicks are, not their pitch: 0.0015 per frame is
                       // about 66 a second at k = 1. A second number is drawn only when a click
                       // falls, for its height and sign.
                       const double click = random.uniform() < 0.0015 * k ? random.bipolar() * 4.0 : 0.0;
                       // The faint noise under the clicks goes through the same high-pass. The
                       // last factor fades the final 1/12 s to avoid a cut-off edge, whatever len
                       // is.
                       return cut.process((float) (click + 0.02 * random.bipolar())) *
                              std::min(1.0, 12.0 * (1.2 * len - t));
                   });
        break;
    }
    case Fx::glitch:
    {
        // Starts with one channel of no frames, for the slices to be appended to. The total length
        // is thus random, between about 0.3 and 0.72 s at len = 1.
        s = Sound(1, 0, rate);
        Square wave;
        for (int slice = 0; slice < 12; ++slice)
        {
            const double seconds = random.range(0.025, 0.06) * len;
            // 0 plays a sine, 1 noise and 2 a square. The frequency is drawn for noise as well,
            // although only the tones use it.
            const int kind2 = random.below(3);
            const double f = random.logRange(120.0, 2400.0) * k;
            auto piece = render(seconds,
                                [&](double t)
                                {
                                    // The last fifth of a slice is silent, which leaves gaps
                                    // between the pieces.
                                    const double gate = t < seconds * 0.8 ? 1.0 : 0.0;
                                    // t starts from 0 in each slice, so the sine does too, while
                                    // the square keeps its phase from the last slice that used it.
                                    const double x = kind2 == 0   ? std::sin(twoPi * f * t)
                                                     : kind2 == 1 ? random.bipolar()
                                                                  : wave.next(f, rate);
                                    // Slices get quieter in even steps, from 1.0 for the first to
                                    // 0.45 for the twelfth.
                                    return gate * x * (1.0 - 0.05 * slice);
                                });
            s[0].insert(s[0].end(), piece[0].begin(), piece[0].end());
        }
        crush(s, 6, 3);
        break;
    }
    case Fx::staticBurst:
    {
        Biquad band;
        band.bandPass(2000.0 * k, 0.8, rate);
        s = render(0.8 * len,
                   [&](double t)
                   {
                       // Switches the noise between full and 0.35 level 50 times a second. It is
                       // loud for about 44% of a cycle, as the sine has to exceed 0.2. Neither k
                       // nor len changes this rate.
                       const double hum = std::sin(twoPi * 50.0 * t) > 0.2 ? 1.0 : 0.35;
                       return band.process((float) random.bipolar()) * hum * attackDecay(t, 0.003, 0.8 * len) * 2.0;
                   });
        crush(s, 7, 2);
        break;
    }
    case Fx::stutter:
    {
        // Rendered once and mixed in ten times, so the repeats are identical. Its decay is only
        // about 21 dB down after 0.07 s, so each stab breaks off audibly.
        auto stab = chord({0, 3, 7}, 262.0 * k, 0.07, 5000, 1200, 0.03, 0.2, 0.004, random);
        s = Sound(1, framesFor(0.8 * len, rate), rate);
        // At len = 1 the stabs follow end to end; a smaller len overlaps them and a larger one
        // leaves gaps. The tenth has a gain of 0.85^9, about 0.23.
        for (int r = 0; r < 10; ++r)
            mixInto(s, stab, std::pow(0.85, r), framesFor(r * 0.07 * len, rate));
        break;
    }
    case Fx::tapeStop:
    {
        std::vector<Saw> saws(3);
        const double notes[] = {0, 7, 12};
        Svf filter;
        double speed = 1.0;
        s = render(0.95 * len,
                   [&](double t)
                   {
                       // Reaches zero at 0.9 * len, while the sound runs to 0.95 * len. Without
                       // the max() the speed would turn negative there and the sqrt() below would
                       // give NaN. Halfway to the stop it is still about 0.67.
                       speed = std::max(0.0, 1.0 - std::pow(t / (0.9 * len), 1.6));
                       // The cutoff follows the speed from 5300 down to 300 Hz, so the sound grows
                       // duller as it slows.
                       filter.set(300.0 + 5000.0 * speed, 0.8, rate);
                       double x = 0.0;
                       for (int n = 0; n < 3; ++n)
                           x += saws[(size_t) n].next(196.0 * k * semitones(notes[n]) * speed + 0.01, rate);
                       return filter.process((float) (x / 3.0)).low * std::sqrt(speed);
                   });
        break;
    }
    case Fx::vinyl:
    {
        Phase phase;
        Svf band;
        band.set(1200.0 * k, 1.5, rate);
        s = render(0.55 * len,
                   [&](double t)
                   {
                       // Dividing by len keeps the number of strokes the same at any length: 0.55
                       // * 2.8 is 1.54 cycles, or about three back-and-forth movements.
                       const double speed = std::sin(twoPi * 2.8 * t / len);
                       // Only the size of the speed matters for pitch, so both directions sound
                       // alike. The phase accumulator is needed because the frequency changes all
                       // the time.
                       const double f = std::abs(speed) * 900.0 * k + 1.0;
                       const double x =
                           0.6 * std::sin(phase.advance(f)) + 0.5 * band.process((float) random.bipolar()).band;
                       // Level follows speed too, so the sound drops to nothing where the
                       // direction turns. The last factor is a 12.5 ms fade-in.
                       return x * std::abs(speed) * std::min(1.0, t * 80.0);
                   });
        break;
    }
    case Fx::zapper:
        // Falls from 8000 to 120 Hz at k = 1. The drive of 4 pushes the sine close to a square
        // before it is crushed.
        s = zapLike(8000.0 * k, 120.0 * k, 0.012 * len, 0.3 * len, 4.0);
        crush(s, 5, 4);
        break;
    case Fx::boom:
    {
        Phase phase;
        Biquad lp;
        lp.lowPass(700, 0.707, rate);
        s = render(1.6 * len,
                   [&](double t)
                   {
                       // From 64 Hz down towards 34 Hz at k = 1, with a fixed time constant of
                       // 0.15 s.
                       const double f = 34.0 * k + 30.0 * k * std::exp(-t / 0.15);
                       // The driven tone decays with len, but the low-passed noise always dies
                       // within 0.35 s and marks the start.
                       return std::tanh(1.8 * std::sin(phase.advance(f))) * decay(t, 1.5 * len) +
                              0.8 * lp.process((float) random.bipolar()) * decay(t, 0.35);
                   });
        addReverb(s, 0.3, 1.2, 0.7, false, random);
        break;
    }
    case Fx::impact:
    {
        Phase phase;
        Biquad hp;
        hp.highPass(1800, 0.707, rate);
        s = render(1.8 * len,
                   [&](double t)
                   {
                       const double f = 40.0 * k + 60.0 * k * std::exp(-t / 0.05);
                       // Three layers: a falling low tone, a longer high-passed hiss, and
                       // unfiltered noise during the first 5 ms for the attack.
                       return 0.9 * std::sin(phase.advance(f)) * decay(t, 1.0 * len) +
                              0.5 * hp.process((float) random.bipolar()) * attackDecay(t, 0.001, 1.4 * len) +
                              (t < 0.005 ? random.bipolar() : 0.0);
                   });
        // The reverb follows p.stereo, so the two sides can differ here, unlike the mono room of
        // boom.
        addReverb(s, 0.45, 1.6, 0.8, p.stereo, random);
        break;
    }
    case Fx::reverseCrash:
    {
        CymbalParams crash;
        crash.t60 = 1.8 * len;
        crash.lowHz = 400 * k;
        s = cymbal(crash, random);
        // Has to come before the reversal, so that the room's tail is turned round with the crash
        // and leads into it.
        if (p.stereo)
            addReverb(s, 0.3, 0.8, 0.5, true, random);
        reverse(s);
        // The new start is the old tail, which may have been cut at any level; the ramp makes it
        // begin from zero.
        fadeIn(s, framesFor(0.05, rate));
        break;
    }
    case Fx::reverseSnare:
    {
        SnareParams sn;
        // Only the pitch scale acts here; the length scale is not used.
        sn.toneHz *= k;
        // The room is requested with the snare's own settings, before rendering, so it is not
        // added to the reversed sound afterwards.
        sn.colour.room = 0.8;
        sn.colour.roomSize = 0.6;
        s = snare(sn, random);
        reverse(s);
        fadeIn(s, framesFor(0.03, rate));
        break;
    }
    case Fx::riser:
    {
        const double T = 2.0 * len;
        // Climbs by equal ratios from 200 to 9000 Hz at k = 1 and passes about 1342 Hz halfway.
        // For a high k the filter itself limits the cutoff.
        auto centre = [&](double t) { return 200.0 * k * std::pow(45.0, t / T); };
        // Grows to the end, about 0.35 at the midpoint, then closes within the last 1/60 s so that
        // the loudest moment does not end in a click. Frame times stay below T, so the factor is
        // never negative.
        auto amp = [&](double t) { return std::pow(t / T, 1.5) * std::min(1.0, (T - t) * 60.0); };
        s = stereoNoiseBand(T, centre, 4.0, amp, amp, random);
        Phase phase;
        for (size_t i = 0; i < s[0].size(); ++i)
        {
            const double t = (double) i / rate;
            // A tone rising three octaves, 100 to 800 Hz at k = 1. The same value goes to both
            // channels, so it sits in the centre while the independent noise spreads wide.
            const float tone = (float) (0.25 * amp(t) * std::sin(phase.advance(100.0 * k * std::pow(8.0, t / T))));
            s[0][i] += tone;
            s[1][i] += tone;
        }
        break;
    }
    case Fx::rumble:
    {
        Biquad lp;
        lp.lowPass(140.0 * k, 0.9, rate);
        const double T = 2.0 * len;
        s = render(T,
                   [&](double t)
                   {
                       // Half a sine over the whole length: silent at both ends and full in the
                       // middle, so no other fade is needed.
                       const double swell = std::sin(pi * t / T);
                       // Little of the noise passes so low a filter, hence the gain of 2.5. The 41
                       // Hz tone wavers between 0.4 and 1.0 of its level about three times a
                       // second.
                       return swell * (2.5 * lp.process((float) random.bipolar()) +
                                       0.4 * std::sin(twoPi * 41.0 * k * t) * (0.7 + 0.3 * std::sin(twoPi * 3.1 * t)));
                   });
        break;
    }
    case Fx::swell:
    {
        const double T = 1.5 * len;
        // The 100 s decay loses only about 0.9 dB over 1.5 s, so the chord stays nearly level and
        // the loop below shapes it. Its own filter opens slowly, to about 965 Hz by then.
        s = chord({0, 4, 7, 12}, 130.8 * k, T, 150, 6000, 10.0, 100.0, 0.006, random);
        Svf filter;
        for (size_t i = 0; i < s[0].size(); ++i)
        {
            const double t = (double) i / rate;
            // Opens from 150 towards 7150 Hz, slowly at first because the position is squared.
            if ((i & 15) == 0)
                filter.set(150.0 + 7000.0 * std::pow(t / T, 2.0), 1.2, rate);
            // Filters in place, reading each sample before replacing it. The level rises with
            // time, so the sound is loudest at the end.
            s[0][i] = (float) (filter.process(s[0][i] * 3.0f).low * std::pow(t / T, 1.2));
        }
        // Needed because the chord is still at full level on its last frame.
        fadeOut(s, framesFor(0.01, rate));
        break;
    }
    case Fx::thunder:
    {
        Biquad lp;
        lp.lowPass(220.0 * k, 0.707, rate);
        const double T = 3.0 * len;
        s = render(T,
                   [&](double t)
                   {
                       // Cracks can fall only in the first 0.4 s, with a chance of 1% per frame.
                       // The && skips the draw after that, so later frames use one random number
                       // for the rumble and no more.
                       const double crack = t < 0.4 && random.uniform() < 0.01 ? random.bipolar() * 3.0 : 0.0;
                       // The rumble swells in over 80 ms behind the cracks, and its level rolls
                       // between 0.2 and 1.0 at 1.7 Hz.
                       return crack * decay(t, 0.3) + 2.5 * lp.process((float) random.bipolar()) *
                                                          attackDecay(t, 0.08, T * 0.9) *
                                                          (0.6 + 0.4 * std::sin(twoPi * 1.7 * t));
                   });
        addReverb(s, 0.5, 2.0, 0.9, false, random);
        break;
    }
    case Fx::alarm:
    {
        Square wave;
        Biquad lp;
        lp.lowPass(4000, 0.707, rate);
        s = render(1.0 * len,
                   [&](double t)
                   {
                       // Changes note every 0.12 s: t = 0.3 gives 2, an even count, so 880 Hz at k
                       // = 1. A greater len adds more changes and does not slow them.
                       const double f = ((int) (t / 0.12) % 2 == 0 ? 880.0 : 660.0) * k;
                       // Held at a constant level until the last 1/30 s, which fades to avoid a
                       // click.
                       return lp.process(0.5f * wave.next(f, rate)) * std::min(1.0, (1.0 * len - t) * 30.0);
                   });
        break;
    }
    case Fx::bellHit:
    case Fx::fmBell:
    {
        // Both bells use the same frequency modulation and differ only in pitch, ratio, depth and
        // decay.
        const bool hit = kind == Fx::bellHit;
        const double fc = (hit ? 440.0 : 660.0) * k, ratio = hit ? 3.5 : 1.4, t60 = (hit ? 2.0 : 2.6) * len;
        Phase carrier, modulator;
        s = render(t60 + 0.05,
                   [&](double t)
                   {
                       // The depth dies in about a third of the time the level takes, so the
                       // strike is bright and the ring that follows nears a plain sine.
                       const double index = (hit ? 4.0 : 2.5) * decay(t, t60 * 0.35);
                       return std::sin(carrier.advance(fc) + index * std::sin(modulator.advance(fc * ratio))) *
                              attackDecay(t, 0.001, t60);
                   });
        break;
    }
    case Fx::chordStab:
        // 220 Hz at k = 1 with the notes near 277, 330 and 415 Hz. The cutoff closes from 4500
        // towards 700 Hz, so brightness fades before the level does.
        s = chord({0, 4, 7, 11}, 220.0 * k, 0.8 * len, 4500, 700, 0.12, 0.7 * len, 0.005, random);
        addReverb(s, 0.35, 1.2, 0.6, p.stereo, random);
        break;
    case Fx::minorStab:
        s = chord({0, 3, 7, 10}, 196.0 * k, 0.7 * len, 3800, 600, 0.1, 0.55 * len, 0.004, random);
        break;
    case Fx::metalHit:
    {
        s = Sound(1, framesFor(1.6 * len, rate), rate);
        std::vector<Mode> modes;
        // A braced list is evaluated from left to right, so the draws for a mode come in a fixed
        // order: frequency, level, decay, phase. Random frequencies without a common root make the
        // sound metallic and not a pitched note.
        for (int m = 0; m < 20; ++m)
            modes.push_back({random.logRange(200.0, 4000.0) * k, random.range(0.3, 1.0), random.range(0.5, 1.5) * len,
                             random.uniform() * twoPi});
        // The gain of 0.3 makes up for twenty modes adding together.
        addModes(s[0], modes, rate, 0.3);
        // Moving the level between 0.2 and 1.0 at 330 Hz adds tones 330 Hz above and below each
        // mode. This rate does not follow k.
        for (size_t i = 0; i < s[0].size(); ++i)
            s[0][i] *= (float) (0.6 + 0.4 * std::sin(twoPi * 330.0 * (double) i / rate));
        break;
    }
    case Fx::ringMod:
    {
        Phase a;
        s = render(0.85 * len,
                   [&](double t)
                   {
                       // Multiplying two sines leaves only their sum and difference: 300 and 1234
                       // Hz give 934 and 1534 Hz. The first slides from 450 to 300 Hz at k = 1, so
                       // the two results move in opposite directions.
                       return std::sin(a.advance(300.0 * k * (1.0 + 0.5 * std::exp(-t / 0.2)))) *
                              std::sin(twoPi * 1234.0 * k * t) * attackDecay(t, 0.002, 0.8 * len);
                   });
        break;
    }
    case Fx::robot:
    {
        Square buzz;
        Biquad f1, f2;
        // Centre frequencies in Hz for the two band-passes, one pair per vowel. They do not follow
        // k, so a change of pitch keeps the vowels.
        const double vowels[][2] = {{730, 1090}, {270, 2290}, {300, 870}, {530, 1840}, {660, 1720}};
        int current = -1;
        s = render(0.8 * len,
                   [&](double t)
                   {
                       // A new vowel every 0.1 * len seconds. The sound holds eight, so after the
                       // fifth the first three come again.
                       const int v = (int) (t / (0.1 * len)) % 5;
                       // The filters are redesigned only on a change and keep their state, so the
                       // sound runs on. Starting current at -1 forces the first design before
                       // anything is processed.
                       if (v != current)
                       {
                           current = v;
                           f1.bandPass(vowels[v][0], 6.0, rate);
                           f2.bandPass(vowels[v][1], 8.0, rate);
                       }
                       const float x = buzz.next(110.0 * k, rate);
                       return (f1.process(x) + 0.7 * f2.process(x)) * std::min(1.0, (0.8 * len - t) * 40.0) * 2.0;
                   });
        break;
    }
    case Fx::siren:
    {
        Phase phase;
        s = render(1.2 * len,
                   [&](double t)
                   {
                       // Swings between 300 and 1100 Hz at k = 1, three times a second. The
                       // smallest of the three factors wins: a 20 ms fade-in, full level, or a 50
                       // ms fade-out.
                       return std::sin(phase.advance((700.0 + 400.0 * std::sin(twoPi * 3.0 * t)) * k)) *
                              std::min({1.0, t * 50.0, (1.2 * len - t) * 20.0});
                   });
        break;
    }
    case Fx::space:
    {
        Phase carrier, modulator;
        s = render(1.6 * len,
                   [&](double t)
                   {
                       // The depth drifts between 0.3 and 2.7, changing the brightness slowly.
                       const double index = 1.5 + 1.2 * std::sin(twoPi * 0.8 * t);
                       // A ratio of 2.01 and not 2 puts one side tone at 333.3 Hz beside the 330
                       // Hz carrier at k = 1, which makes a slow beat of 3.3 Hz.
                       return std::sin(carrier.advance(330.0 * k) +
                                       index * std::sin(modulator.advance(330.0 * k * 2.01))) *
                              std::sin(pi * std::min(t / (1.6 * len), 1.0));
                   });
        addReverb(s, 0.6, 2.0, 0.9, p.stereo, random);
        break;
    }
    case Fx::warp:
    {
        Saw saw;
        Svf filter;
        filter.set(3000, 0.9, rate);
        Phase vibrato;
        s = render(1.2 * len,
                   [&](double t)
                   {
                       // The vibrato quickens from 2 to 20 Hz over the sound. Its phase is
                       // accumulated, since sin(twoPi * rateHz * t) would speed up more than
                       // intended while the rate changes.
                       const double rateHz = 2.0 + 18.0 * t / (1.2 * len);
                       // The pitch moves 15% either way, 187 to 253 Hz at k = 1.
                       const double f = 220.0 * k * (1.0 + 0.15 * std::sin(vibrato.advance(rateHz)));
                       return filter.process(saw.next(f, rate)).low * std::min({1.0, t * 40.0, (1.2 * len - t) * 20.0});
                   });
        break;
    }
    case Fx::wind:
    {
        const double T = 2.5 * len;
        // Held outside the lambda because it must survive between calls. The right channel goes on
        // from where the left one ended, so the two sides drift differently.
        double walk = 0.0;
        double walkTarget = 0.0;
        auto centre = [&](double t)
        {
            if (std::fmod(t, 0.25) < 1.0 / rate)
                walkTarget = random.bipolar();
            walk += (walkTarget - walk) * 0.0002;
            // walk stays between -1 and 1, since it only moves part of the way to a target in that
            // range. The centre is therefore within an octave of 900 Hz, 450 to 1800 at k = 1.
            return 900.0 * k * std::pow(2.0, walk);
        };
        auto swell = [&](double t) { return std::sin(pi * std::min(t / T, 1.0)); };
        s = stereoNoiseBand(T, centre, 5.0, swell, swell, random);
        break;
    }
    case Fx::netHit:
    {
        Biquad hp;
        hp.highPass(2000, 0.707, rate);
        s = render(0.35,
                   [&](double t)
                   {
                       // High-passed noise over a short 180 Hz thump, both with a 0.5 ms attack,
                       // about 22 frames. len changes the decays only; the dry sound is always
                       // 0.35 s long.
                       return 0.8 * hp.process((float) random.bipolar()) * attackDecay(t, 0.0005, 0.15 * len) +
                              std::sin(twoPi * 180.0 * k * t) * attackDecay(t, 0.0005, 0.1 * len);
                   });
        addReverb(s, 0.3, 0.5, 0.3, false, random);
        break;
    }
    // Nothing is rendered for a kind without a recipe, and s is returned with no channels.
    default:
        break;
    }
    return s;
}
} // namespace TQ::SampleGen
