/*
 * Builds shaker, door knock and paper sounds from filtered noise, random clicks and decaying
 * partials, in one channel at 44.1 kHz. The shaker is driven by parameters and passes through the
 * colour stage; the two foley sounds are fixed recipes that go straight to finishing. Random draws
 * depend on the envelope in places, so a change in timing or density also changes the noise that
 * follows for a given seed.
 */
#include "Voices.h"

#include <algorithm>

namespace TQ::SampleGen
{
Sound shaker(const ShakerParams& p, Random& random)
{
    const double rate = 44100.0;
    // Runs to the start of the last grain plus its rise and decay, with a little spare for the
    // tail.
    const double seconds = p.spacing * (p.grains - 1) + p.attack + p.t60 * 1.1 + 0.02;
    Sound sound(1, framesFor(seconds, rate), rate);
    auto& out = sound[0];

    // Beads: sparse clicks of random strength, denser at the peak of each shake.
    Biquad band, cut;
    band.bandPass(p.centre, p.q, rate);
    cut.highPass(p.lowCut, 0.707, rate);
    std::vector<Mode> jingles;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = (double) i / rate;
        double env = 0.0;
        for (int g = 0; g < p.grains; ++g)
        {
            // Time within this grain; negative means it has not started yet.
            const double local = t - g * p.spacing;
            if (local < 0)
                continue;
            const double level = g == 0 ? 1.0 : p.second;
            // The rise is squared, so halfway through the attack the level is only a quarter. That
            // gives the slow gathering of beads before the decay takes over.
            const double rise = local < p.attack ? std::pow(local / p.attack, 2.0) : decay(local - p.attack, p.t60);
            env += level * rise;
        }
        // Overlapping grains can add up to more than 1, so the sum is capped here. The chance of a
        // click per sample runs from 0.02 at rest to 0.52 at the peak.
        const double density = 0.02 + 0.5 * std::min(env, 1.0);
        const double bead = random.uniform() < density ? random.bipolar() * 3.0 : 0.0;
        // A crossfade: at beads 0.9 only a tenth of the steady noise remains under the clicks.
        const double x = (1.0 - p.beads) * random.bipolar() + p.beads * bead;
        out[i] = (float) (env * cut.process(band.process((float) x)));
    }

    if (p.jingle > 0)
    {
        // Small cymbals in a frame, struck at every shake.
        for (int g = 0; g < p.grains; ++g)
            for (int k = 0; k < 10; ++k)
                jingles.push_back({random.range(4500, 11000),
                                   p.jingle * random.range(0.3, 1.0) * (g == 0 ? 1.0 : p.second),
                                   random.range(0.08, 0.2), random.uniform() * twoPi, g * p.spacing + p.attack * 0.6});
        // The jingles are mixed in after the loop, so they bypass the shaker's band filter and
        // envelope. They start at 60% of each grain's rise, which is 7.2 ms for an attack of
        // 0.012.
        std::vector<float> ring(out.size(), 0.0f);
        addModes(ring, jingles, rate, 0.05);
        for (size_t i = 0; i < out.size(); ++i)
            out[i] += ring[i];
    }

    applyColour(sound, p.colour, random);
    finish(sound, -62.0);
    return sound;
}

Sound woodKnock(double freq, Random& random)
{
    const double rate = 44100.0;
    Sound sound(1, framesFor(0.35, rate), rate);
    auto& out = sound[0];
    // Knuckles on a door: a low panel mode, a few hollow wood partials, a tick.
    addModes(out,
             {{freq, 1.0, 0.12, 0.0},
              {freq * 2.31, 0.5, 0.06, 1.0},
              {freq * 3.9, 0.3, 0.04, 2.0},
              {freq * 5.6, 0.2, 0.025, 0.5}},
             rate);
    // A second, softer knock.
    addModes(out, {{freq * 1.02, 0.6, 0.11, 0.0, 0.16}, {freq * 2.3, 0.3, 0.05, 1.0, 0.16}}, rate);
    Svf tick;
    tick.set(2500, 0.7, rate);
    // The tick covers only the first 10 ms, so the second knock at 0.16 s has none and sounds
    // duller.
    for (int i = 0; i < framesFor(0.01, rate); ++i)
        out[(size_t) i] += (float) (0.8 * decay(i / rate, 0.003) * tick.process((float) random.bipolar()).band);
    finish(sound);
    return sound;
}

Sound paper(Random& random)
{
    const double rate = 44100.0;
    Sound sound(1, framesFor(0.7, rate), rate);
    auto& out = sound[0];
    // Crumpling: bursts of crackle, each a short run of clicks through a
    // moving band, under a loose overall swell.
    Svf band;
    double centre = 3000.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = (double) i / rate;
        // Half a sine: silent at the start, loudest at 0.325 s and back to nothing at 0.65 s. The
        // cap keeps it there instead of letting the sine go negative for the last 50 ms.
        const double swell = std::sin(pi * std::min(t / 0.65, 1.0));
        // The filter moves every 64 samples, about 1.5 ms. Sample 0 is included, so the band is
        // set before it is first used.
        if ((i & 63) == 0)
        {
            // A random walk by ratio, up to about 16% a step, so upward and downward moves are
            // equally likely in pitch. The clamp stops it drifting out of the paper range.
            centre = std::clamp(centre * std::exp(0.15 * random.bipolar()), 1200.0, 9000.0);
            band.set(centre, 1.2, rate);
        }
        // The swell also thins out the clicks, from 4% of samples at the peak to none at the ends.
        const double click = random.uniform() < 0.04 * swell ? random.bipolar() * 4.0 : 0.0;
        out[i] = (float) (swell * band.process((float) (click + 0.15 * random.bipolar())).band);
    }
    finish(sound);
    return sound;
}
} // namespace TQ::SampleGen
