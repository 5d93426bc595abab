/*
 * Synthesises the drum voices from parameter sets, each at 44100 Hz into one channel. A voice
 * works out its length, adds up layers such as swept sines, decaying modes, filtered noise and a
 * click, then passes the sum through applyColour and finish. All randomness is drawn from the
 * caller's generator in code order, so adding, removing or reordering a draw changes everything
 * drawn after it.
 */
#include "Voices.h"

#include <algorithm>

namespace TQ::SampleGen
{
namespace
{
// A short broadband tick: what a stick or beater adds in the first milliseconds.
void addClick(std::vector<float>& out, double level, double centre, double t60, double rate, Random& random)
{
    // A silent layer returns without drawing random numbers, so raising a level from zero also
    // changes the noise of the layers after it.
    if (level <= 0)
        return;
    Svf filter;
    filter.set(centre, 0.8, rate);
    // Stops a little after the decay time, or at the end of the buffer if that comes first.
    const int n = std::min((int) out.size(), framesFor(t60 * 1.2, rate));
    for (int i = 0; i < n; ++i)
    {
        const double t = i / rate;
        const auto f = filter.process((float) random.bipolar());
        out[(size_t) i] += (float) (level * 2.0 * f.band * decay(t, t60));
    }
}

// Mixes band-limited noise into out from frame start onwards, with its own attack and decay. It
// runs no further than the buffer, so the caller's length decides where a long decay is cut.
void addNoise(std::vector<float>& out, double level, double lowCut, double highCut, double attack, double t60,
              double rate, Random& random, int start = 0)
{
    if (level <= 0)
        return;
    Biquad hp, lp;
    // The corner frequencies are kept in a workable range: at least 20 Hz, and at most 0.45 of the
    // rate (19845 Hz at 44100), which is below Nyquist.
    hp.highPass(std::max(lowCut, 20.0), 0.707, rate);
    lp.lowPass(std::min(highCut, rate * 0.45), 0.707, rate);
    for (size_t i = (size_t) std::max(start, 0); i < out.size(); ++i)
    {
        const double t = (double) (i - (size_t) start) / rate;
        const double env = attackDecay(t, attack, t60);
        // Ends the loop once the decay is about 100 dB down. The test on the attack is needed
        // because the envelope is also near zero while it is still rising.
        if (t > attack && env < 1e-5)
            break;
        out[i] += (float) (level * env * lp.process(hp.process((float) random.bipolar())));
    }
}
} // namespace

Sound kick(const KickParams& p, Random& random)
{
    const double rate = 44100.0;
    // An explicit length wins; otherwise it follows the envelope. A hold of 0.02 s and a t60 of
    // 0.4 s give 0.02 + 0.42 + 0.02 = 0.46 s.
    const double seconds = p.seconds > 0 ? p.seconds : p.hold + p.t60 * 1.05 + 0.02;
    Sound sound(1, framesFor(seconds, rate), rate);
    auto& out = sound[0];

    // The product is zero, but the call still takes one number from the generator, so dropping it
    // would alter the click and noise of every kick.
    double phase = random.uniform() * 0.0; // kicks start at a zero crossing
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = (double) i / rate;
        // pitchTime is a time constant, not the full sweep: from 200 Hz to 50 Hz, the pitch is
        // still about 105 Hz after one pitchTime.
        const double f = p.endHz + (p.startHz - p.endHz) * std::exp(-t / p.pitchTime);
        double env = t < p.attack ? t / p.attack : 1.0;
        if (t > p.hold)
        {
            const double after = t - p.hold;
            // After the hold, the punch share drops in 0.18 of the decay time and the rest takes
            // all of it. The shares add up to 1, so the level does not jump where the hold ends.
            env *= (1.0 - p.punch) * decay(after, p.t60) + p.punch * decay(after, p.t60 * 0.18);
        }
        const double body = std::sin(phase) + p.harmonic * std::sin(2.0 * phase + 0.3);
        out[i] += (float) (env * body);
        // The phase is accumulated because the frequency changes per sample; computing it as
        // frequency times time would bend the pitch wrongly.
        phase += twoPi * f / rate;
    }

    // The click: a filtered tick plus a fast-falling blip.
    addClick(out, p.click, p.clickHz, 0.004, rate, random);
    if (p.click > 0)
    {
        double blip = 0.0;
        for (int i = 0; i < framesFor(0.012, rate); ++i)
        {
            const double t = i / rate;
            // The blip falls from 1.2 times clickHz to 0.4 times, for example from 3600 Hz towards
            // 1200 Hz when clickHz is 3000.
            const double f = p.clickHz * 0.4 * (1.0 + 2.0 * std::exp(-t / 0.002));
            out[(size_t) i] += (float) (0.6 * p.click * std::sin(blip) * decay(t, 0.008));
            blip += twoPi * f / rate;
        }
    }
    addNoise(out, p.beater, 80, 1800, 0.0005, 0.03, rate, random);
    addNoise(out, p.noise, 200, 6000, 0.001, p.t60 * 0.35, rate, random);

    if (p.shell > 0)
    {
        std::vector<Mode> shell;
        const double ratios[] = {1.52, 2.13, 2.71, 3.3};
        // Each partial is detuned by up to 2 percent, and the higher ones are quieter and shorter,
        // so the shell colours the kick without sounding like a chord.
        for (int k = 0; k < 4; ++k)
            shell.push_back({p.endHz * ratios[k] * random.range(0.98, 1.02), p.shell / (k + 1), 0.09 / (1 + 0.3 * k),
                             random.uniform() * twoPi});
        addModes(out, shell, rate);
    }

    applyColour(sound, p.colour, random);
    finish(sound);
    return sound;
}

Sound snare(const SnareParams& p, Random& random)
{
    const double rate = 44100.0;
    // The slower of head and wires sets the length, so neither is cut off early.
    const double seconds = std::max(p.toneT60, p.noiseT60) * 1.05 + 0.02;
    Sound sound(1, framesFor(seconds, rate), rate);
    auto& out = sound[0];

    // The head: membrane modes with a small downward glide.
    std::vector<float> head(out.size(), 0.0f);
    const double ratios[] = {1.0, 1.59, 2.14, 2.30, 2.65};
    const double levels[] = {1.0, p.overtone, p.overtone * 0.6, p.overtone * 0.35, p.overtone * 0.25};
    std::vector<Mode> modes;
    // Higher modes die sooner: the fifth lasts a third of toneT60. All start at phase 0, so the
    // head begins without a step.
    for (int k = 0; k < 5; ++k)
        modes.push_back({p.toneHz * ratios[k], levels[k], p.toneT60 / (1.0 + 0.5 * k), 0.0});
    addGlidingModes(head, modes, p.bend, 0.012, rate, p.tone);

    // The wires: bright noise, opened up by the head's movement.
    std::vector<float> wires(out.size(), 0.0f);
    addNoise(wires, p.noise, p.noiseLowCut, 16000, p.noiseAttack, p.noiseT60, rate, random);
    Biquad presence;
    presence.peak(p.noiseCentre, 0.9, p.noiseBoost, rate);
    // The floor keeps the division below finite when the tone level is zero and the head is
    // silent.
    const float headPeak = std::max(1e-6f, *std::max_element(head.begin(), head.end()));
    for (size_t i = 0; i < out.size(); ++i)
    {
        // Couples the wires to the head: with a rattle of 0.5 the noise is 1.5 times as loud when
        // the head reaches its peak and returns to its plain level as the head dies away.
        const float drive = 1.0f + (float) p.rattle * std::abs(head[i]) / headPeak;
        out[i] = head[i] + presence.process(wires[i]) * drive;
    }
    addClick(out, p.crack, 4200, 0.003, rate, random);

    applyColour(sound, p.colour, random);
    finish(sound);
    return sound;
}

Sound clap(const ClapParams& p, Random& random)
{
    const double rate = 44100.0;
    // Leaves room for every gap stretched by the full jitter: four taps 10 ms apart with a jitter
    // of 0.1 can put the last one at 33 ms.
    const double start = p.spacing * (p.taps - 1) * (1.0 + p.jitter);
    Sound sound(1, framesFor(start + p.tailT60 * 1.05 + 0.02, rate), rate);
    auto& out = sound[0];

    std::vector<double> onsets;
    double t0 = 0.0;
    for (int k = 0; k < p.taps; ++k)
    {
        onsets.push_back(t0);
        // The jitter applies to the gap, so one late tap moves all the following ones too.
        t0 += p.spacing * (1.0 + p.jitter * random.bipolar());
    }

    Svf band, upper;
    band.set(p.centre, p.q, rate);
    upper.set(p.centre * 2.1, p.q * 0.8, rate);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = (double) i / rate;
        double env = 0.0;
        for (size_t k = 0; k < onsets.size(); ++k)
        {
            if (t < onsets[k])
                continue;
            const bool last = k + 1 == onsets.size();
            const double local = t - onsets[k];
            // The early taps build up to the last: with four taps the levels are 0.75, 0.8125,
            // 0.875 and 1.0. Only the last one carries the long tail.
            const double level = last ? 1.0 : 0.75 + 0.25 * (double) k / (double) onsets.size();
            env += level * attackDecay(local, 0.0004, p.burstT60);
            if (last)
                env += p.tail * attackDecay(local, 0.002, p.tailT60) * 0.6;
        }
        // One noise stream runs through both bands for the whole sound and the envelope is applied
        // after the filters, so they do not restart at each tap.
        const float x = (float) random.bipolar();
        out[i] = (float) (env * (band.process(x).band + 0.45 * upper.process(x).band));
    }

    applyColour(sound, p.colour, random);
    finish(sound);
    return sound;
}

Sound rim(const RimParams& p, Random& random)
{
    const double rate = 44100.0;
    // Short rims still get at least 0.14 s.
    Sound sound(1, framesFor(std::max(p.t60 * 1.4, 0.12) + 0.02, rate), rate);
    auto& out = sound[0];

    static const double rimRatios[] = {1.0, 1.71, 2.83, 4.12, 5.3};
    static const double woodRatios[] = {1.0, 2.08, 3.61, 5.2, 6.9};
    static const double metalRatios[] = {1.0, 1.47, 2.09, 2.56, 3.98};
    // Style 1 picks wood and 2 picks metal; any other value falls back to the rim.
    const double* ratios = p.style == 1 ? woodRatios : (p.style == 2 ? metalRatios : rimRatios);

    std::vector<Mode> modes;
    // Metal keeps its upper modes ringing longer: the fifth lasts t60 / 1.6 there, against t60 /
    // 2.8 for the other styles.
    for (int k = 0; k < 5; ++k)
        modes.push_back({p.freq * ratios[k] * random.range(0.99, 1.01), 1.0 / (1.0 + 0.6 * k),
                         p.t60 / (1.0 + (p.style == 2 ? 0.15 : 0.45) * k), random.uniform() * twoPi});
    addModes(out, modes, rate);

    if (p.body > 0) // the drum head under the rim
        addModes(out, {{p.freq * 0.25, p.body, 0.09, 0.0}, {p.freq * 0.25 * 1.59, p.body * 0.4, 0.05, 0.0}}, rate);
    addClick(out, p.click, 3500, 0.003, rate, random);

    applyColour(sound, p.colour, random);
    finish(sound);
    return sound;
}

Sound tom(const TomParams& p, Random& random)
{
    const double rate = 44100.0;
    Sound sound(1, framesFor(p.t60 * 1.05 + 0.03, rate), rate);
    auto& out = sound[0];

    // The two models share the level: an electronic amount of 0.3 leaves 0.7 for the acoustic
    // modes, and at 0 or 1 one of them is skipped.
    const double acoustic = 1.0 - p.electronic;
    if (acoustic > 0)
    {
        static const double ratios[] = {1.0, 1.594, 2.136, 2.296, 2.653, 2.918, 3.156};
        static const double levels[] = {1.0, 0.62, 0.45, 0.32, 0.26, 0.2, 0.15};
        std::vector<Mode> modes;
        // The fundamental keeps its exact pitch, full level and zero phase so that the tom stays
        // in tune and starts cleanly. Only the overtones are detuned and given random phases.
        for (int k = 0; k < 7; ++k)
            modes.push_back({p.freq * ratios[k] * (k == 0 ? 1.0 : random.range(0.99, 1.01)),
                             k == 0 ? 1.0 : levels[k] * p.overtones * 1.6, p.t60 / (1.0 + 0.7 * k),
                             k == 0 ? 0.0 : random.uniform() * twoPi});
        addGlidingModes(out, modes, p.bend, p.glideTime, rate, acoustic);
    }
    if (p.electronic > 0)
    {
        double phase = 0.0, modPhase = 0.0;
        for (size_t i = 0; i < out.size(); ++i)
        {
            const double t = (double) i / rate;
            // The sweep starts above the target and settles on it: 100 Hz with a bend of 0.2
            // begins at 150 Hz.
            const double f = p.freq * (1.0 + p.bend * 2.5 * std::exp(-t / (p.glideTime * 1.6)));
            const double env = decay(t, p.t60);
            // The modulation fades in 0.3 of the decay time, so the hit starts bright and ends as
            // a nearly plain sine.
            const double mod = p.fm * decay(t, p.t60 * 0.3) * std::sin(modPhase);
            out[i] += (float) (p.electronic * env * std::sin(phase + mod));
            phase += twoPi * f / rate;
            // The modulator follows the carrier's glide at 1.41 times its frequency, a ratio that
            // gives inharmonic, drum-like sidebands.
            modPhase += twoPi * f * 1.41 / rate;
        }
    }
    addClick(out, p.stick, 2600, 0.006, rate, random);
    addNoise(out, p.noise, 300, 5000, 0.001, p.t60 * 0.3, rate, random);

    applyColour(sound, p.colour, random);
    finish(sound);
    return sound;
}
} // namespace TQ::SampleGen
