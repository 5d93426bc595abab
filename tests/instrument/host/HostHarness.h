#pragma once

// A small in-process host for the instrument: a play head it moves on by
// every block, fixed-size blocks, the MIDI it sends and what comes back.
// The processor's streaming thread is stopped and serviced after every
// block, so that renders are the same on every run.

#include "instrument/processor/Processor.h"
#include "support/HostPlayHead.h"

#include <functional>
#include <memory>
#include <vector>

namespace TQ::Test
{
struct MidiEvent
{
    juce::int64 sample; // from the first rendered sample
    juce::MidiMessage message;
};

struct Rendered
{
    juce::AudioBuffer<float> audio; // every output channel, all blocks
    std::vector<MidiEvent> midi;

    float peak(int channel, juce::int64 from = 0, juce::int64 to = -1) const;
    // The note-ons (or note-offs) of the output, in order.
    std::vector<MidiEvent> noteOns() const;
};

class Host
{
public:
    using Processor = Audio::Plugins::Tambrix::Processor;
    // Called before each block with the block index, to add input MIDI.
    using Feed = std::function<void(int block, juce::MidiBuffer& midi)>;

    explicit Host(bool standalone = false, double sampleRate = 48000.0, int blockSize = 512);
    ~Host();

    // Prepares again for the current layout (after enabling buses).
    void prepare();

    // Renders blocks of the given size (the prepared size by default).
    Rendered render(int numBlocks, const Feed& feed = {}, int hostBlockSize = 0);
    // Renders one block of each size, in order, as one stream.
    Rendered render(const std::vector<int>& blockSizes, const Feed& feed = {});

    Processor& processor() { return *instance; }
    Audio::Plugins::Tambrix::State& state() { return instance->getState(); }
    Audio::DrumSampler::SamplerState& kit() { return state().kit.samplerState; }

    // Without a play head the processor runs its own clock.
    void usePlayHead(bool use) { instance->setPlayHead(use ? &head : nullptr); }

    HostPlayHead head;
    double sampleRate;
    int blockSize;

private:
    std::unique_ptr<Processor> instance;
};

// Sets the wrapper type a plug-in client would set, for the life of the object.
class AsStandalone
{
public:
    AsStandalone();
    ~AsStandalone();

private:
    juce::AudioProcessor::WrapperType previous;
};
} // namespace TQ::Test
