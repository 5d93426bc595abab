#pragma once

// The processor rendering blocks of about real-time length on a thread of its
// own, as a host's audio thread would, while the test drives the editor on the
// message thread. Each block's record holds where the transport stood around
// it and the note-ons it sent; only the rendering thread touches the records
// until stop() has joined it.

#include "support/TestSupport.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace TQ::Test::EditorSupport
{
template <class Processor> class BlockRenderer
{
public:
    struct NoteOn
    {
        int offset;
        int note;
    };
    struct Block
    {
        // Playing before or after the block: play may start between these
        // reads and the processor's own.
        bool playing = false;
        double beatBefore = 0.0;
        double beatAfter = 0.0;
        std::vector<NoteOn> noteOns;
    };

    static constexpr int blockSize = 512;
    static constexpr double sampleRate = 48000.0;

    explicit BlockRenderer(Processor& p) : processor(p) {}
    ~BlockRenderer() { stop(); }

    void start()
    {
        processor.prepareToPlay(sampleRate, blockSize);
        blocks.reserve(20000);
        thread = std::thread(
            [this]
            {
                juce::AudioBuffer<float> buffer(processor.getTotalNumOutputChannels(), blockSize);
                juce::MidiBuffer midi;
                auto& t = processor.getState().sequencer.live.transport;
                while (running.load() && blocks.size() < blocks.capacity())
                {
                    midi.clear();
                    Block block;
                    block.playing = t.playing.load();
                    block.beatBefore = t.beatPosition.load();
                    processor.processBlock(buffer, midi);
                    block.playing = block.playing || t.playing.load();
                    block.beatAfter = t.beatPosition.load();
                    for (const auto meta : midi)
                        if (meta.getMessage().isNoteOn())
                            block.noteOns.push_back({meta.samplePosition, meta.getMessage().getNoteNumber()});
                    blocks.push_back(std::move(block));
                    rendered.store((int) blocks.size());
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            });
    }
    void stop()
    {
        running.store(false);
        if (thread.joinable())
            thread.join();
    }
    // Waits until `more` blocks have been rendered after this call.
    bool renderMore(int more)
    {
        const int target = rendered.load() + more;
        return pumpUntil([&] { return rendered.load() >= target; }, 5000);
    }

    std::vector<Block> blocks;

private:
    Processor& processor;
    std::thread thread;
    std::atomic<bool> running{true};
    std::atomic<int> rendered{0};
};
} // namespace TQ::Test::EditorSupport
