#pragma once

#include "sampler/samples/Stream.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <vector>

namespace TQ::Audio::Sampler
{
// The "Streaming Thread": every millisecond it gives each registered stream
// one refill, so that playing streams gain a chunk per pass and idle ones
// close their readers.
//
// The list of streams is not locked: streams register before the thread
// starts and unregister only after it has stopped (the sampler stops it
// before its voices go).
class StreamingThread : public juce::Thread
{
public:
    StreamingThread();
    ~StreamingThread() override;

    void run() override;

    // Stops the thread, waiting at most timeoutMs.
    void stop(int timeoutMs = 1000) { stopThread(timeoutMs); }

    // One pass over every stream, as the thread makes it.
    void servicePass();

    // For offline rendering, which runs faster than real time: returns at
    // once when no playing stream lacks what the next piece of hostFrames
    // reads (Stream::lacksFramesFor); otherwise wakes the thread and blocks
    // until its passes have loaded that, at most timeoutMs. False when the
    // thread is not running or the time ran out. One waiter at a time (the
    // audio thread).
    bool waitForNextPiece(int hostFrames, int timeoutMs);

    int getNumStreams() const noexcept { return (int) streams.size(); }
    Stream* getStream(int index) const noexcept { return streams[(size_t) index]; }

private:
    friend class Stream;

    void add(Stream& stream);
    void remove(Stream& stream);

    std::vector<Stream*> streams;
    juce::AudioBuffer<float> scratch; // the chunk being read, streaming thread only
    std::atomic<std::uint64_t> passes{0};
    // Set while a waiter blocks; every pass then signals passDone.
    std::atomic<bool> waiting{false};
    juce::WaitableEvent passDone;
};
} // namespace TQ::Audio::Sampler
