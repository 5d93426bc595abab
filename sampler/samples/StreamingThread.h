#pragma once

#include "sampler/samples/Stream.h"
#include "sampler/samples/WakeSignal.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <vector>

namespace TQ::Audio::Sampler
{
// The "Streaming Thread": it gives each registered stream a refill, pass
// after pass, for as long as some stream has work (a chunk to load, a
// sample to decode); then it sleeps until the audio thread signals that a
// stream started or that a voice came near the end of what is loaded. While
// idle streams count towards giving back their memory it also wakes when the
// first of them is due to, and each pass counts the milliseconds since the
// last one as that many passes; otherwise it sleeps until signalled. (Waking
// at a fixed short period instead cost a pass over every stream ten times a
// second for as long as anything played.)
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
    void stop(int timeoutMs = 1000);

    // Any thread, the audio thread included: there is work for the thread.
    void wake() noexcept { wakeSignal.signal(); }

    struct PassResult
    {
        bool worked = false;       // some stream loaded or decoded something
        bool countingIdle = false; // some idle stream has not given back its memory yet
        // Of those, the fewest passes one still has to count (while countingIdle).
        int idlePassesLeft = 0;
    };

    // One pass over every stream, as the thread makes it; elapsedPasses is
    // how many passes of about 1 ms it stands for.
    PassResult servicePass(int elapsedPasses = 1);

    // For offline rendering, which runs faster than real time: returns at
    // once when no playing stream lacks what the next piece of hostFrames
    // reads (Stream::lacksFramesFor); otherwise wakes the thread and blocks
    // until its passes have loaded that, at most timeoutMs. False when the
    // thread is not running or the time ran out. One waiter at a time (the
    // audio thread).
    bool waitForNextPiece(int hostFrames, int timeoutMs);

    // Passes made so far (for benchmarks).
    std::uint64_t getPasses() const noexcept { return passes.load(); }

    // Any thread but the audio thread: makes the head of every stream of the
    // process resident (Stream::makeHeadResident), and of every stream made
    // from now on. Called before a buffer whose sample streams into the
    // streams' own memory publishes its head; until then their memory stays
    // untouched, which is most of what an instance playing only decoded
    // samples would otherwise hold.
    static void makeStreamHeadsResident();
    static bool areStreamHeadsWanted() noexcept;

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
    WakeSignal wakeSignal;
};
} // namespace TQ::Audio::Sampler
