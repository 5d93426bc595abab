#pragma once

#include "sampler/samples/StreamingThread.h"
#include "sampler/voices/PadChainLanes.h"
#include "sampler/voices/PadVoice.h"

#include <array>
#include <cstdint>
#include <vector>

namespace TQ::Audio::DrumSampler
{
namespace Detail
{
// The streaming thread must outlive the voices, whose streams unregister
// from it when they go; as a base listed first it is built first and
// destroyed last.
struct StreamingThreadMember
{
    TQ::Audio::Sampler::StreamingThread streamingThread;
};
} // namespace Detail

// The top level of the drum sampler: 24 pad voices, and a note starts one of
// them for every enabled pad whose "Note" it is. Each pad voice's layers
// stream through the "Streaming Thread" that this class owns; every layer
// voice of every pad voice has its own stream, made here.
//
// Before each block the owner points it at the block's pad list; the voices
// keep the address of that pointer, so they always read the current list.
// For every piece of process the pads' meters are zeroed and the pads'
// values read afresh (PadValues); for every sub-block each pad's window of
// its per-pad buffer starts from silence: the first voice of the pad writes
// it whole where it can, else it is cleared; the pad voices add into those
// windows, and the output gets the sum of every pad (unless only the pads'
// blocks are wanted: setMixesVoices).
//
// Threads: construction and destruction on the owner's thread (the streaming
// thread is stopped, waiting at most a second, before any voice goes);
// everything else on the audio thread, without allocating.
class PadsSynth : private Detail::StreamingThreadMember, public MPESynth<PadVoice, DefaultVoiceStealer>
{
public:
    static constexpr int numPadVoices = 24;

    PadsSynth();
    ~PadsSynth() override;

    // Starts the streaming thread (once every stream exists).
    void startStreaming();

    void setPadList(const Pads* pads) noexcept { currentPads = pads; }
    const Pads* getPadList() const noexcept { return currentPads; }

    void noteAdded(juce::MPENote newNote) override;
    void renderNextSubBlock(juce::AudioBuffer<float>& output, int startSample, int numSamples) override;
    using MPESynth::renderNextSubBlock;
    void prepare(int numChannels, double sampleRate, int blockSize) override;

    // A note-off whose every hit is on a one-shot pad splits no sub-block:
    // such a hit and its layers play on as they would without it, so the
    // note-off is taken where the sub-block it falls in starts.
    bool startsSubBlock(const juce::MidiMessage& message) noexcept override;

    TQ::Audio::Sampler::StreamingThread& getStreamingThread() noexcept { return streamingThread; }

    // Whether the pad voices are also summed into the output of process
    // (each pad's own block is written either way). A caller that uses only
    // the pads' blocks turns it off; process then leaves the output as it
    // was. On by default; audio thread or before.
    void setMixesVoices(bool shouldMix) noexcept { mixesVoices = shouldMix; }
    bool getMixesVoices() const noexcept { return mixesVoices; }

protected:
    // Only the audio thread touches the pad voices: no lock, and the
    // sub-blocks startsSubBlock allows.
    void renderProcessPiece(juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, int startSample,
                            int numSamples) override;

private:
    void renderPadVoices(juce::AudioBuffer<float>& output, int startSample, int numSamples) noexcept;

    const Pads* currentPads = nullptr;
    PadValues padValues;
    // Each pad voice's own block, so that the filters of all of them can run
    // together between the two halves of their renders.
    juce::AudioBuffer<float> voiceBlocks;
    std::array<juce::AudioBuffer<float>, numPadVoices> voiceViews;
    // The sub-block's chains that settle after their high-pass (kept here,
    // so that a sub-block sets up only those it uses).
    std::array<PadChainLanes::Chain, numPadVoices> settledChains;
    std::vector<int> matchedPads;
    // Each pad's note as the last hit found it, with the pad's parameters it
    // came from (none: not read) and the parameter count taken before: kept
    // while no parameter is written (each a cache miss, every pad at every
    // hit). Pads past the table are read at every hit.
    static constexpr int maxKeptNotes = 64;
    struct KeptNotes
    {
        std::uint32_t writes = 0;
        std::array<const void*, maxKeptNotes> from{};
        std::array<int, maxKeptNotes> notes{};
    };
    KeptNotes keptNotes;
    // Per pad of the sub-block: its block is still to be cleared (the first
    // voice of the pad writes it whole instead where it can). Pads past the
    // table are cleared at once.
    static constexpr int maxPadsToClear = 64;
    std::array<bool, maxPadsToClear> padsToClear{};
    int numPadsToClear = 0;
    juce::AudioBuffer<float> noChannels;
    bool mixesVoices = true;
};
} // namespace TQ::Audio::DrumSampler
