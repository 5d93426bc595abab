#pragma once

#include "sampler/kit/PadParams.h"
#include "sampler/voices/PadChain.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace TQ::Audio::DrumSampler
{
class Pad;

// The pitch ratio of a tune and fine pair, worked out again only when one of
// the two values moved (inline: they seldom do).
struct PitchRatioCache
{
    int tune = 0;
    float fine = std::numeric_limits<float>::quiet_NaN();
    double ratio = 1.0;

    double of(const PitchParams& pitch) noexcept
    {
        const int t = pitch.tune->get();
        const float f = pitch.fine->get();
        if (t != tune || ! (f == fine))
            update(t, f, *pitch.fine);
        return ratio;
    }

private:
    void update(int t, float f, const juce::AudioParameterFloat& fineParameter) noexcept;
};

// A float parameter's normalised value, worked out again only when its
// value moved (a skewed range costs a power function per reading).
struct NormalisedCache
{
    float value = std::numeric_limits<float>::quiet_NaN();
    float normalised = 0.0f;

    float of(const juce::AudioParameterFloat& parameter) noexcept;
};

// The few parameter values that the voices of a pad read in every block: its
// chain's values, its pitch ratio and each layer's pitch ratio and volume.
// Read once per pad and block, through the same holders, and shared by the
// pad's voices (about fifty layer voices and two dozen pad voices reading
// their own copies cost a cache miss per value each).
//
// The pads synthesiser starts every piece it renders with nextBlock; the first voice
// of a pad to ask then takes that pad's values: those it read before while no
// parameter has been written or made since (parameterWrites) and the pad
// still has the same parameters, else it reads them now (each a cache miss,
// the parameters lying apart in memory). Audio thread only; the constructor
// is the only call that allocates.
class PadValues
{
public:
    static constexpr int maxPads = 64;
    static constexpr int maxLayers = 16;

    struct Layer
    {
        double ratio = 1.0;
        float volume = 1.0f;
    };

    struct Values
    {
        PadChain::Values chain;
        double ratio = 1.0;
        int numLayers = 0; // the layers read, at most maxLayers
        std::array<Layer, maxLayers> layers;
    };

    // What the voices read only as a note of the pad starts or stops: its
    // chain's start (every stage's value), its envelope, one-shot and length,
    // and each layer's envelope.
    struct LayerStart
    {
        float attack = 0.0f, decay = 0.0f, sustain = 1.0f;
    };
    struct Starts
    {
        PadChain::Values chain;
        float attack = 0.0f, decay = 0.0f, sustain = 1.0f, release = 0.0f;
        bool oneShot = false;
        float length = 0.0f;
        std::array<LayerStart, maxLayers> layers;
    };

    PadValues();

    void nextBlock() noexcept;

    // The values of the pad at `index` of the block's list, read now if no
    // voice has asked for them in this block; null for an index past the table.
    // Inline: most asks find the values read.
    const Values* of(const Pad& pad, int index) noexcept
    {
        if (! juce::isPositiveAndBelow(index, maxPads))
            return nullptr;
        auto& e = entries[(size_t) index];
        return e.block == block ? &e.values : take(pad, e);
    }

    // The start values of the pad at `index`, with the block's values (as of
    // gives them): read at the first start since those were read, so that a
    // block without a start reads none of them. Null past the table.
    const Starts* startsOf(const Pad& pad, int index) noexcept;
    // The start values read now, of the first numLayers layers (at most
    // maxLayers; the pad must have them).
    static Starts readStarts(const Pad& pad, int numLayers) noexcept;

private:
    // The block's number and the values first: every voice's ask reads them,
    // from the entry's first lines.
    struct Entry
    {
        std::uint32_t block = 0;
        Values values;
        // What the values were read from: the parameter count taken before,
        // and the pad's and its layers' parameters (none yet: never read).
        std::uint32_t writes = 0;
        const void* padParams = nullptr;
        std::array<const void*, maxLayers> layerParams{};
        PitchRatioCache padRatio;
        NormalisedCache drive;
        std::array<PitchRatioCache, maxLayers> layerRatios;
        // The start values are those of the values read (false: they are
        // read at the next start).
        bool startsRead = false;
    };

    const Values* take(const Pad& pad, Entry& e) noexcept;
    const Values* read(const Pad& pad, Entry& e) noexcept;

    std::vector<Entry> entries;
    // Apart from the entries, which every block reads, so that those lie on
    // as few pages as before.
    std::vector<Starts> starts;
    std::uint32_t block = 1;
};
} // namespace TQ::Audio::DrumSampler
