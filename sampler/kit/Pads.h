#pragma once

// The kit's pad list: always exactly 16 pads, the playback record they share
// with every snapshot, the pad selected in the editor and a spare toggle.
// Preparing brings every layer's playable buffer to the host's rate and
// block size and sizes the pads' buffers.
//
// Threads: the live list changes on the message thread; preparing runs there
// or on the host's prepare thread, under the sampler state's structure lock
// (SamplerState.h). Copies go to the audio thread only through the pad ring.

#include "sampler/kit/Pad.h"

#include "foundation/serializing/ChildContainerSerializer.h"
#include "plugin/parameters/Kinds.h"

#include <memory>
#include <vector>

namespace TQ::Audio::DrumSampler
{
struct PadsPlayback
{
    Atomic<int32_t> lastTriggeredPad{0}; // written by the pad synthesiser
    Atomic<double> sampleRate{0.0};      // as last prepared
    Atomic<int32_t> blockSize{0};
    Atomic<int32_t> channelCount{2};
};

// The selected pad, 0 to 15; asking for more than 15 selects 0 and less
// than 0 selects 15.
class SelectedParam : public Parameters::DefaultInt
{
public:
    juce::NormalisableRange<float> getRange() const override { return {0.0f, 15.0f, 1.0f}; }
    int getIntValue() const override { return index; }
    void setIntValue(int v) override { index = v > 15 ? 0 : (v < 0 ? 15 : v); }

private:
    int32_t index = 0;
};

class Pads
{
public:
    static constexpr int numPads = 16;

    // 16 pads named "Pad 0" to "Pad 15" with notes 48 to 63, one silent
    // layer each.
    Pads();

    Pads(const Pads&) = delete;
    Pads& operator=(const Pads&) = delete;

    // Makes this list a snapshot of the live one: the pads copied (sharing
    // their records), the playback record shared, the selection and the
    // toggle copied with their gesture flags.
    void copyFrom(const Pads& live);

    // Exactly 16 pads: surplus ones go from the end, new ones are appended.
    void resizeTo16();

    // Stores the three values in the shared record and in every pad, brings
    // each layer's buffer to the rate (when above 0) and block size, and sizes
    // every pad's buffer to channels x block size.
    void prepare(int numChannels, double rate, int maxBlockSize);

    // The kit document's "Pads": a child whose member "Pads" lists the pads.
    // A document with fewer pads loads into the first ones and leaves the
    // others as they are; one with more loads the first 16.
    void reflect(Reflector& r);

    Pad& operator[](int index) { return pads[size_t(index)]; }
    const Pad& operator[](int index) const { return pads[size_t(index)]; }
    int size() const { return int(pads.size()); }

    std::vector<Pad> pads;
    std::shared_ptr<PadsPlayback> playback;
    SelectedParam selected;
    Parameters::Utility<Parameters::DefaultBool> toggle;
};
} // namespace TQ::Audio::DrumSampler

namespace TQ::ReflectorHelpers
{
// The pad list keeps its 16 pads through a load.
template <> struct ContainerAccess<Audio::DrumSampler::Pads>
{
    using Slot = Audio::DrumSampler::Pad;

    static int size(const Audio::DrumSampler::Pads& p) { return p.size(); }
    static void clear(Audio::DrumSampler::Pads&) {}
    static void removeLast(Audio::DrumSampler::Pads&) {}
    static void append(Audio::DrumSampler::Pads&, Slot&&) {}
    static Slot& at(Audio::DrumSampler::Pads& p, int index) { return p[index]; }
};
} // namespace TQ::ReflectorHelpers
