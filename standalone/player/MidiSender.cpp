/*
 * Passes short MIDI messages from one writing thread to a sending thread through a ring. push
 * stamps each event with its due time, run moves the events to a private list and sends those that
 * are due, and the active flag lets push skip the work while there is no output.
 */
#include "standalone/player/MidiSender.h"

namespace TQ::Standalone
{
MidiSender::MidiSender() : juce::Thread("Tambrix MIDI Out")
{
    pending.reserve((size_t) capacity);
}

MidiSender::~MidiSender()
{
    // Stops push first, then waits for run to end while the ring and the list it uses still exist.
    active.store(false, std::memory_order_release);
    stopThread(2000);
}

void MidiSender::setOutput(Output newOutput)
{
    const bool has = static_cast<bool>(newOutput);
    {
        const std::lock_guard<std::mutex> guard(outputLock);
        output = std::move(newOutput);
        active.store(has, std::memory_order_release);
    }
    if (has && !isThreadRunning())
        startThread();
}

void MidiSender::push(const juce::MidiBuffer& midi, int offset, double blockStartMs, double sampleRate) noexcept
{
    if (!active.load(std::memory_order_acquire) || sampleRate <= 0.0)
        return;
    for (const auto metadata : midi)
    {
        if (metadata.numBytes <= 0 || metadata.numBytes > 3)
        {
            dropped.fetch_add(1, std::memory_order_relaxed);
            continue;
        }
        // The slot is published when this scope ends, after the event is filled in, so the reader
        // cannot see half an event.
        const auto scope = fifo.write(1);
        if (scope.blockSize1 + scope.blockSize2 == 0)
        {
            dropped.fetch_add(1, std::memory_order_relaxed);
            continue;
        }
        auto& e = ring[(size_t) (scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2)];
        // With a block start of 1000 ms, offset 512, position 448 and 48000 Hz, the event is due
        // at 1020 ms.
        e.timeMs = blockStartMs + 1000.0 * (double) (metadata.samplePosition + offset) / sampleRate;
        e.size = metadata.numBytes;
        for (int i = 0; i < metadata.numBytes; ++i)
            e.data[i] = metadata.data[i];
    }
}

void MidiSender::run()
{
    while (!threadShouldExit())
    {
        {
            const auto scope = fifo.read(fifo.getNumReady());
            for (int i = 0; i < scope.blockSize1; ++i)
                pending.push_back(ring[(size_t) (scope.startIndex1 + i)]);
            for (int i = 0; i < scope.blockSize2; ++i)
                pending.push_back(ring[(size_t) (scope.startIndex2 + i)]);
        }
        {
            const std::lock_guard<std::mutex> guard(outputLock);
            // Also keeps the loop below from calling an empty function.
            if (!output)
                pending.clear();
            const double now = juce::Time::getMillisecondCounterHiRes();
            size_t sent = 0;
            // Stops at the first event not yet due, so events leave in the order they were pushed.
            while (sent < pending.size() && pending[sent].timeMs <= now)
            {
                const auto& e = pending[sent++];
                output(juce::MidiMessage(e.data, e.size, e.timeMs * 0.001));
            }
            pending.erase(pending.begin(), pending.begin() + (std::ptrdiff_t) sent);
        }
        wait(1);
    }
}
} // namespace TQ::Standalone
