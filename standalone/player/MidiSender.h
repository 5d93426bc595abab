#pragma once

// Carries the processor's MIDI output from the audio thread to a MIDI output
// device. Sending to a device may block and JUCE's own timed sending
// allocates, so the audio thread only copies each message into a ring of
// preallocated events; a thread of its own takes them from there and sends
// each at its time. Messages longer than three bytes (system exclusive) are
// not carried; when the ring is full, the newest messages are dropped.
//
// Threads: push on the audio thread (lock-free, no allocation); setOutput on
// the message thread; the sending thread sends. The output is swapped under a
// lock that only the message thread and the sending thread take.

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace TQ::Standalone
{
class MidiSender : private juce::Thread
{
public:
    using Output = std::function<void(const juce::MidiMessage&)>;
    static constexpr int capacity = 4096;

    MidiSender();
    ~MidiSender() override;

    // Message thread. An empty output sends nothing; once this returns, the
    // previous output is no longer called.
    void setOutput(Output newOutput);
    bool hasOutput() const noexcept { return active.load(std::memory_order_acquire); }

    // Audio thread: every message of the buffer, due at blockStartMs plus its
    // sample position (plus offset) at the sample rate.
    void push(const juce::MidiBuffer& midi, int offset, double blockStartMs, double sampleRate) noexcept;

    // Messages not carried because the ring was full or they were too long.
    int getNumDropped() const noexcept { return dropped.load(std::memory_order_relaxed); }

private:
    struct Event
    {
        double timeMs = 0.0;
        int size = 0;
        juce::uint8 data[3] = {};
    };

    void run() override;

    juce::AbstractFifo fifo{capacity};
    std::array<Event, capacity> ring;
    std::atomic<bool> active{false};
    std::atomic<int> dropped{0};

    std::mutex outputLock;
    Output output;
    std::vector<Event> pending; // the sending thread's
};
} // namespace TQ::Standalone
