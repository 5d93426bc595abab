#include "plugin/midi/NoteQueue.h"

#include <algorithm>
#include <cmath>

namespace TQ::Midi
{
std::uint8_t NoteQueue::velocityByte(float velocity)
{
    // The default rounding mode rounds halves to even (63.5 gives 64).
    const float v = std::nearbyint(velocity * 127.0f);
    if (!(v > 0.0f))
        return 0;
    return std::uint8_t(std::min(v, 127.0f));
}

bool NoteQueue::addNoteOn(int note, float velocity)
{
    const int n = note & 0x7F;
    // A note-on of velocity 0 is a note-off to every MIDI reader, so the
    // quietest audition still sounds (at 1) instead of silencing the pad.
    const auto byte = std::max<std::uint8_t>(1, velocityByte(velocity));
    return add(juce::MidiMessage(0x90, n, byte, 0.0), n, true);
}

bool NoteQueue::addNoteOff(int note)
{
    const int n = note & 0x7F;
    return add(juce::MidiMessage(0x80, n, 0, 0.0), n, false);
}

bool NoteQueue::add(const juce::MidiMessage& message, int note, bool isNoteOn)
{
    while (lock.exchange(1, std::memory_order_acquire) != 0)
    {
    }

    bool added = false;
    auto& pending = pendingOffs[std::size_t(note)];
    if (isNoteOn)
    {
        // The note-on and, later, its note-off.
        if (count + reserved + 2 <= capacity)
        {
            ++pending;
            ++reserved;
            added = true;
        }
    }
    else if (pending > 0)
    {
        // Its room was kept.
        --pending;
        --reserved;
        added = true;
    }
    else
    {
        added = count + reserved + 1 <= capacity;
    }

    if (added)
        messages[std::size_t(count++)] = message;

    lock.store(0, std::memory_order_release);
    return added;
}

bool NoteQueue::tryDrainInto(juce::MidiBuffer& block, int samplePosition)
{
    return tryDrain([&](const juce::MidiMessage& m) { block.addEvent(m, samplePosition); });
}
} // namespace TQ::Midi
