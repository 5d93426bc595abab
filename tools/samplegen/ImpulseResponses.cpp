#include "ImpulseResponses.h"

#include <algorithm>

namespace TQ::SampleGen
{
namespace
{
// Diffuse decay: noise in three bands, each with its own decay time, so highs
// die first the way air and walls make them.
void addDiffuseTail(std::vector<float>& out, double rate, double start, double buildUp, double lowT60, double midT60,
                    double highT60, double highLevel, double level, Random& random)
{
    Biquad low, midLow, midHigh, high;
    low.lowPass(500, 0.707, rate);
    midLow.highPass(500, 0.707, rate);
    midHigh.lowPass(4500, 0.707, rate);
    high.highPass(4500, 0.707, rate);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = (double) i / rate - start;
        if (t < 0)
            continue;
        const double onset = 1.0 - std::exp(-t / buildUp);
        const float n = (float) (random.bipolar() + random.bipolar() + random.bipolar()) * 0.577f;
        const double lows = low.process(n) * decay(t, lowT60);
        const double mids = midHigh.process(midLow.process(n)) * decay(t, midT60);
        const double highs = high.process(n) * decay(t, highT60);
        out[i] += (float) (level * onset * (1.4 * lows + mids + highLevel * highs));
    }
}

void fadeTail(Sound& sound, double seconds)
{
    fadeOut(sound, framesFor(seconds, sound.rate));
}
} // namespace

Sound smallRoom()
{
    const double rate = 48000.0;
    Sound room(2, 18892, rate);
    Random random(hashText("small room"));

    for (int c = 0; c < 2; ++c)
    {
        auto& out = room[(size_t) c];
        // Early reflections off nearby walls: sparse taps, each slightly smeared.
        double t = 0.0022 + 0.0006 * c;
        for (int tap = 0; tap < 16 && t < 0.04; ++tap)
        {
            const double gain =
                0.85 * std::exp(-t / 0.03) * (random.uniform() < 0.5 ? -1.0 : 1.0) * random.range(0.6, 1.0);
            const int at = (int) (t * rate);
            const float smear[] = {0.25f, 1.0f, 0.45f, 0.15f};
            for (int k = 0; k < 4; ++k)
                if (at + k < (int) out.size())
                    out[(size_t) (at + k)] += (float) gain * smear[k];
            t += random.range(0.0012, 0.0035);
        }
        addDiffuseTail(out, rate, 0.006, 0.012, 0.45, 0.4, 0.24, 0.2, 0.22, random);
    }
    fadeTail(room, 0.03);
    normalisePeak(room, -1.0);
    return room;
}

Sound longPlate()
{
    const double rate = 48000.0;
    Sound plate(2, 101808, rate);
    Random random(hashText("long plate"));

    for (int c = 0; c < 2; ++c)
    {
        auto& out = plate[(size_t) c];
        // A plate is dense almost at once and bright; its lows are thin.
        addDiffuseTail(out, rate, 0.004 + 0.0007 * c, 0.006, 2.3, 2.1, 1.4, 0.35, 1.0, random);
        Biquad lowCut;
        lowCut.highPass(110, 0.6, rate);
        for (auto& s : out)
            s = lowCut.process(s);
    }
    fadeTail(plate, 0.12);
    normalisePeak(plate, -1.0);
    return plate;
}

Sound driveTone()
{
    const double rate = 96000.0;
    Sound tone(2, 32, rate);
    for (int c = 0; c < 2; ++c)
    {
        // A gentle presence lift and a soft top: the colour of a driven output stage.
        Biquad presence, top;
        presence.peak(5000, 0.7, 3.0, rate);
        top.lowPass(c == 0 ? 14000 : 13500, 0.6, rate);
        auto& out = tone[(size_t) c];
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = top.process(presence.process(i == 0 ? 1.0f : 0.0f));
        for (int i = 0; i < 12; ++i) // half-Hann window over the last samples
            out[out.size() - 1 - (size_t) i] *= (float) (0.5 - 0.5 * std::cos(pi * (i + 0.5) / 12.0));
    }
    normalisePeak(tone, -1.0);
    return tone;
}

std::vector<ImpulseResponse> impulseResponses()
{
    return {{"New Room 2.wav", smallRoom()}, {"PlateIRLong.wav", longPlate()}, {"TX_DRIVE_SSLIR.wav", driveTone()}};
}
} // namespace TQ::SampleGen
