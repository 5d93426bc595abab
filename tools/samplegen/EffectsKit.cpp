/*
 * Builds whole sounds at the kit's fixed rate from the oscillators, filters and envelopes of the
 * synthesis kit, for the effect recipes to use. A recipe passes functions of time, which render()
 * and noiseBand() evaluate frame by frame into a new Sound. Echo, reverb and stereo helpers then
 * work on finished sounds. Random draws come from the caller's generator, so the order of calls is
 * part of the result.
 */
#include "EffectsKit.h"

#include <algorithm>

namespace TQ::SampleGen::EffectsKit
{
// Frequency ratio for n semitones: 12 gives 2, 7 gives about 1.498, and negative values go down.
double semitones(double n)
{
    return std::pow(2.0, n / 12.0);
}

// Runs `sample(t)` for every frame of a mono sound of the given length.
Sound render(double seconds, const std::function<double(double)>& sample)
{
    Sound sound(1, framesFor(seconds, rate), rate);
    // Calls sample exactly once per frame in rising order. Recipes rely on this, since their
    // functions advance oscillators, filters and random draws.
    for (size_t i = 0; i < sound[0].size(); ++i)
        sound[0][i] = (float) sample((double) i / rate);
    return sound;
}

Sound toStereo(const Sound& mono)
{
    Sound out(2, mono.frames(), mono.rate);
    out[0] = mono[0];
    out[1] = mono[0];
    return out;
}

// Echoes of the dry sound, alternating sides when stereo.
Sound echo(const Sound& dry, double delay, double feedback, int repeats, bool pingPong)
{
    // Rounded up to whole frames. The output gets one step per repeat on top of the dry length, so
    // the last echo fits completely.
    const int step = framesFor(delay, rate);
    Sound out(pingPong ? 2 : 1, dry.frames() + step * repeats, rate);
    double gain = 1.0;
    for (int r = 0; r <= repeats; ++r, gain *= feedback)
        for (size_t c = 0; c < out.channels.size(); ++c)
        {
            // The dry sound goes to both sides; after that odd repeats go right and even ones
            // left. Repeat r has gain feedback^r, so 0.5 gives 1, 0.5, 0.25.
            const bool onThisSide = !pingPong || r == 0 || (int) c == (r % 2);
            if (!onThisSide)
                continue;
            for (size_t i = 0; i < dry[0].size(); ++i)
                out[c][(size_t) (r * step) + i] += (float) (gain * dry[0][i]);
        }
    return out;
}

void addReverb(Sound& sound, double level, double t60, double size, bool stereo, Random& random)
{
    if (stereo && sound.channels.size() == 1)
        sound = toStereo(sound);
    auto wet = reverberate(sound, t60, size, 0.3, stereo, random);
    // Peaks are measured before mixing, so the wet copy enters with a peak of level times the dry
    // one: at level 0.35 and a dry peak of 0.8, that is 0.28. The channels are lengthened first
    // because mixInto() would drop the tail.
    const float dryPeak = peakOf(sound), wetPeak = peakOf(wet);
    for (auto& channel : sound.channels)
        channel.resize(wet.channels[0].size(), 0.0f);
    if (wetPeak > 0)
        mixInto(sound, wet, level * dryPeak / wetPeak);
}

Sound chord(const std::vector<double>& notes, double root, double seconds, double cutoffFrom, double cutoffTo,
            double filterTime, double t60, double detune, Random& random)
{
    Sound sound(1, framesFor(seconds, rate), rate);
    std::vector<Saw> saws;
    std::vector<double> freqs;
    for (double n : notes)
        for (double d : {-detune, detune})
        {
            // Two saws per note, one below and one above pitch. Random start phases stop them from
            // all jumping together on the first frame.
            saws.emplace_back(random.uniform());
            freqs.push_back(root * semitones(n) * (1.0 + d));
        }
    Svf filter;
    for (size_t i = 0; i < sound[0].size(); ++i)
    {
        const double t = (double) i / rate;
        // The cutoff moves every 16 frames, about 0.36 ms, which saves most of the exp() and tan()
        // calls.
        if ((i & 15) == 0)
            filter.set(cutoffTo + (cutoffFrom - cutoffTo) * std::exp(-t / filterTime), 0.9, rate);
        double x = 0.0;
        for (size_t k = 0; k < saws.size(); ++k)
            x += saws[k].next(freqs[k], rate);
        // Dividing by the number of saws keeps the level steady as notes are added, so notes must
        // not be empty.
        sound[0][i] = (float) (attackDecay(t, 0.003, t60) * filter.process((float) (x / saws.size())).low);
    }
    return sound;
}

Sound noiseBand(double seconds, const std::function<double(double)>& centre, double q,
                const std::function<double(double)>& amp, Random& random)
{
    Svf filter;
    Sound sound(1, framesFor(seconds, rate), rate);
    for (size_t i = 0; i < sound[0].size(); ++i)
    {
        const double t = (double) i / rate;
        // centre is asked only on every eighth frame while amp is asked on each one. A centre
        // function with its own state therefore advances eight times slower than the audio.
        if ((i & 7) == 0)
            filter.set(centre(t), q, rate);
        sound[0][i] = (float) (amp(t) * filter.process((float) random.bipolar()).band);
    }
    return sound;
}

// The same band of noise twice with independent noise: a wide stereo image.
Sound stereoNoiseBand(double seconds, const std::function<double(double)>& centre, double q,
                      const std::function<double(double)>& ampLeft, const std::function<double(double)>& ampRight,
                      Random& random)
{
    // The left side takes its whole run of random numbers before the right begins. centre is run
    // through twice, from t = 0 each time.
    const auto left = noiseBand(seconds, centre, q, ampLeft, random);
    const auto right = noiseBand(seconds, centre, q, ampRight, random);
    Sound out(2, left.frames(), rate);
    out[0] = left[0];
    out[1] = right[0];
    return out;
}

Sound zapLike(double from, double to, double glide, double t60, double drive)
{
    Phase phase;
    // Lasts slightly beyond t60, so the decay is past -60 dB when the sound stops.
    return render(t60 * 1.05 + 0.02,
                  [&](double t)
                  {
                      const double f = to + (from - to) * std::exp(-t / glide);
                      return std::tanh(drive * std::sin(phase.advance(f))) * decay(t, t60);
                  });
}
} // namespace TQ::SampleGen::EffectsKit
