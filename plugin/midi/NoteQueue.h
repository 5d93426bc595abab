#pragma once

// Notes played from the editor (pads of the kit panel, finger-drum keys) on
// their way from the message thread to the audio thread, which adds them to
// its next block. At most 200 three-byte messages wait at a time.
//
// Threads: producers on the message thread spin on the byte lock, which is
// only ever held for a copy of at most 200 small messages. The audio thread
// never waits for it: when the lock is busy it takes nothing and the messages
// stay for the next block. Room is kept for the note-off of every note-on
// that got in, so a full queue drops new notes but never leaves one hanging.
// Nothing allocates under the lock.

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <cstdint>

namespace TQ::Midi
{
class NoteQueue
{
public:
    static constexpr int capacity = 200;

    // Channel 1; the velocity 0..1 becomes 0..127, rounded half to even.
    // False when the note was dropped (the queue is full).
    bool addNoteOn(int note, float velocity);
    bool addNoteOff(int note);

    // Audio thread: hands every queued message (time stamp 0) to take, in
    // order, and empties the queue; false, with nothing taken, when the lock
    // is busy.
    template <class Take> bool tryDrain(Take&& take)
    {
        if (lock.exchange(1, std::memory_order_acquire) != 0)
            return false;
        for (int i = 0; i < count; ++i)
            take(messages[std::size_t(i)]);
        count = 0;
        lock.store(0, std::memory_order_release);
        return true;
    }

    // Adds the queued messages to the block at the sample position. The
    // buffer should have room reserved, as for every block's MIDI.
    bool tryDrainInto(juce::MidiBuffer& block, int samplePosition = 0);

    static std::uint8_t velocityByte(float velocity);

private:
    bool add(const juce::MidiMessage& message, int note, bool isNoteOn);

    std::atomic<std::uint8_t> lock{0};
    int count = 0;
    std::array<juce::MidiMessage, capacity> messages;

    // Note-ons let in whose note-off has not been queued yet, per note and in
    // all; the room their note-offs will need stays free.
    std::array<int, 128> pendingOffs{};
    int reserved = 0;
};
} // namespace TQ::Midi
