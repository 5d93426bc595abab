/*
 * Shapes a synthesised voice after its raw waveform is done. applyColour runs the optional stages
 * in a fixed order: drive, high-pass, low-pass, bit and rate reduction, then room, so the reverb
 * tail is itself neither filtered nor crushed. These stages may change level and length, so the
 * drum voices call finish afterwards to remove offset, trim the tail and set the final peak.
 */
#include "Voices.h"

#include <algorithm>
#include <array>

namespace TQ::SampleGen
{
void crush(Sound& sound, double bits, double downsample)
{
    // One bit goes to the sign: 8 bits give 128 steps between 0 and full scale. Zero or fewer bits
    // turn the rounding off.
    const double steps = bits > 0 ? std::pow(2.0, bits - 1) : 0.0;
    for (auto& channel : sound.channels)
    {
        float held = 0.0f;
        double counter = 0.0;
        for (auto& s : channel)
        {
            counter += 1.0;
            if (counter >= downsample)
            {
                // Subtracting instead of resetting keeps the fraction, so uneven factors hold on
                // average: at 2.5 the 3rd, 5th, 8th and 10th samples are taken.
                counter -= downsample;
                held = s;
            }
            float v = downsample > 1.0 ? held : s;
            if (steps > 0)
                v = (float) (std::round(v * steps) / steps);
            s = v;
        }
    }
}

// Returns only the wet signal, longer than the input by 1.1 times t60; the caller mixes it with
// the dry sound. t60 must be above zero, since the feedback divides by it.
Sound reverberate(const Sound& dry, double t60, double size, double damping, bool stereo, Random& random)
{
    // Four damped combs into two allpasses per side; the right side's delays
    // are offset so the two sides decorrelate.
    const double rate = dry.rate;
    const int outChannels = stereo ? 2 : 1;
    const int tail = framesFor(t60 * 1.1, rate);
    Sound wet(outChannels, dry.frames() + tail, rate);

    static constexpr std::array<double, 4> combMs = {29.7, 37.1, 41.1, 43.7};
    static constexpr std::array<double, 2> allpassMs = {5.0, 1.7};
    // Stretches the comb delays only: size 0 gives 0.35 times the listed times, size 1 gives 1.65
    // times.
    const double scale = 0.35 + 1.3 * size;

    for (int c = 0; c < outChannels; ++c)
    {
        // A mono input feeds both sides of a stereo result.
        const auto& input = dry.channels[std::min((size_t) c, dry.channels.size() - 1)];
        std::vector<float> sum(wet.channels[0].size(), 0.0f);
        for (double ms : combMs)
        {
            const int delay =
                std::max(1, (int) (ms * scale * rate / 1000.0 * (1.0 + 0.03 * c + 0.01 * random.bipolar())));
            // Sets the loss per pass so that every comb falls 60 dB in t60 whatever its length. A
            // 29.7 ms loop with a t60 of 1 s gets 10^-0.089, about 0.81.
            const double feedback = std::pow(10.0, -3.0 * delay / rate / t60);
            std::vector<float> line((size_t) delay, 0.0f);
            double filtered = 0.0;
            for (size_t i = 0, at = 0; i < sum.size(); ++i)
            {
                const float out = line[at];
                // A one-pole low-pass inside the loop makes high frequencies die sooner than low
                // ones. Damping 0 leaves the loop unfiltered; it has to stay below 1 for the
                // signal to get through.
                filtered = out + damping * (filtered - out);
                const float x = i < input.size() ? input[i] : 0.0f;
                line[at] = (float) (x + feedback * filtered);
                sum[i] += out * 0.25f;
                at = at + 1 == line.size() ? 0 : at + 1;
            }
        }
        for (double ms : allpassMs)
        {
            const int delay = std::max(1, (int) (ms * rate / 1000.0 * (1.0 + 0.07 * c)));
            std::vector<float> line((size_t) delay, 0.0f);
            for (size_t i = 0, at = 0; i < sum.size(); ++i)
            {
                const float buffered = line[at];
                const float x = sum[i];
                line[at] = x + buffered * 0.6f;
                sum[i] = buffered - 0.6f * x;
                at = at + 1 == line.size() ? 0 : at + 1;
            }
        }
        wet.channels[(size_t) c] = std::move(sum);
    }
    return wet;
}

void applyColour(Sound& sound, const Colour& colour, Random& random)
{
    if (colour.drive > 1.0001)
    {
        const float before = peakOf(sound);
        if (before > 0.0f)
            for (auto& channel : sound.channels)
                for (auto& s : channel)
                    s = saturate(s / before, colour.drive) * before;
    }
    if (colour.highPass > 0)
        for (auto& channel : sound.channels)
        {
            // Each channel needs its own filter, because the filter carries state from sample to
            // sample.
            Biquad filter;
            filter.highPass(colour.highPass, 0.707, sound.rate);
            for (auto& s : channel)
                s = filter.process(s);
        }
    if (colour.lowPass > 0)
        for (auto& channel : sound.channels)
        {
            Biquad filter;
            filter.lowPass(colour.lowPass, 0.707, sound.rate);
            for (auto& s : channel)
                s = filter.process(s);
        }
    if (colour.crushBits > 0 || colour.downsample > 1.0)
    {
        // Crush at full level so the bit depth means what it says.
        normalisePeak(sound, 0.0);
        crush(sound, colour.crushBits, colour.downsample);
    }
    if (colour.room > 0)
    {
        // The room amount is relative to the dry peak: at 0.3, a wet signal of any level is scaled
        // to peak at 0.3 times the dry one. The channels are lengthened first so that the reverb
        // tail has somewhere to go.
        const float level = peakOf(sound);
        auto wet =
            reverberate(sound, 0.25 + 1.2 * colour.roomSize, colour.roomSize, 0.35, sound.channels.size() > 1, random);
        const float wetPeak = peakOf(wet);
        for (auto& channel : sound.channels)
            channel.resize(wet.channels[0].size(), 0.0f);
        if (wetPeak > 0.0f)
            mixInto(sound, wet, colour.room * level / wetPeak);
    }
}

// The offset goes first because it would count towards the peak, and normalising comes last so
// that the earlier steps cannot move the final level.
void finish(Sound& sound, double trimDb)
{
    removeDc(sound);
    trimTail(sound, trimDb, 4096);
    normalisePeak(sound, -1.0);
}
} // namespace TQ::SampleGen
