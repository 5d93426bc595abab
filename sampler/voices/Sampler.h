#pragma once

// The drum sampler: turns the notes of an audio block into one signal per
// pad. Its pad synthesiser (PadsSynth) starts pad voices for the pads a note
// is mapped to; each pad voice plays the pad's sample layers (LayerVoice,
// streamed by the "Streaming Thread") through the pad chain into the pad's
// own buffer. The processor then runs the 16 pad strips, which pan,
// compress, level and send each pad into the mix and the aux buses, and the
// aux and master stages; the strips and buses live here, beside the voices.
//
// A block:
//     sampler.setPadList(snapshot);          // the newest pad-list snapshot
//     for each pad: playback->soundedThisBlock = false;
//     sampler.process(mainBus, notes);       // notes start on their sample
//     strip k: sampler.getStrip(k).process(view of getStripScratch(k), pad k ...)
//
// (or, to run the strips' compressors together: begin for every strip, each
// on its own scratch, Compressor::processTogether, then finish for every one).
//
// The aux buses, the send effects and the master chain are SendStages and
// MasterStages (sampler/master); the processor runs them after the strips.
//
// Threads: built and destroyed on the processor's thread; prepare and
// process on the audio thread. Nothing allocates after prepare, as long as
// process gets no more channels than it was prepared for. A block longer
// than the prepared size is rendered in prepared-size pieces; the per-pad
// buffers then hold its last piece only, so the processor hands blocks of at
// most the prepared size when it reads them.

#include "sampler/master/MasterStages.h"
#include "sampler/master/SendStages.h"
#include "sampler/voices/NoteBalancer.h"
#include "sampler/voices/PadStrip.h"
#include "sampler/voices/PadsSynth.h"

#include <array>

namespace TQ::Audio::DrumSampler
{
class Sampler : public PadsSynth
{
public:
    static constexpr int numPads = 16;
    static constexpr int numAuxBuses = SendStages::numBuses;

    // 24 pad voices of 8 layer voices, a stream for each layer voice, and the
    // streaming thread started.
    Sampler();
    ~Sampler() override;

    // Stops every voice, sizes the render, aux and strip buffers and brings
    // every ramp, strip and voice to the rate. No ramp fades in from what it
    // held before: the aux returns start at the send levels (set them
    // first), the master's gain and compressor at masterStartsAt.
    void prepare(int numChannels, double sampleRate, int blockSize, const MasterStages::Values& masterStartsAt);
    void prepare(int numChannels, double sampleRate, int blockSize) override
    {
        prepare(numChannels, sampleRate, blockSize, MasterStages::Values{});
    }

    PadStrip& getStrip(int pad) noexcept { return strips[(size_t) pad]; }
    AuxBus& getAuxBus(int index) noexcept { return sends.getBus(index); }
    PadStrip::AuxBuffers getAuxBuffers() noexcept { return sends.getBuffers(); }
    // Working space for strip `pad` (any strip may use the first one when the
    // strips run one after the other).
    juce::AudioBuffer<float>& getStripScratch(int pad = 0) noexcept { return stripScratch[(size_t) pad]; }
    SendStages& getSends() noexcept { return sends; }
    MasterStages& getMaster() noexcept { return master; }

    // The processor balances every block's notes through this before the
    // sampler plays them.
    NoteBalancer noteBalancer;

private:
    SendStages sends;
    std::array<juce::AudioBuffer<float>, numPads> stripScratch;
    std::array<PadStrip, numPads> strips;
    MasterStages master;
};
} // namespace TQ::Audio::DrumSampler
