#pragma once

// Copying MIDI between the buffers of one block without allocating, as long
// as the destination has room reserved.

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstddef>
#include <cstdint>

namespace TQ::Audio::Midi
{
// Adds the source's messages at sample positions [start, end) to the
// destination, each moved by shift: what addEvent gives them one by one.
// When all of them fall at or after the destination's last message, each
// would go to the end, and the run of their stored bytes is appended at once
// instead of each message's place being searched for.
void addRange(juce::MidiBuffer& destination, const juce::MidiBuffer& source, int start, std::int64_t end, int shift);

// Every message at or after sample 0, as addEvents(source, 0, -1, shift)
// takes them.
inline void addAll(juce::MidiBuffer& destination, const juce::MidiBuffer& source, int shift)
{
    addRange(destination, source, 0, INT64_MAX, shift);
}

// What destination.addEvent(data, maxBytes, sample) gives where no message
// of the destination lies after sample (the caller knows it does not): a
// channel message goes to the end without its place being searched for and
// the storage opened there. Other messages take addEvent.
void appendEvent(juce::MidiBuffer& destination, const std::uint8_t* data, int maxBytes, int sample);

// Clears the destination, then adds every message of the source at its
// sample position.
void copyBuffer(juce::MidiBuffer& destination, const juce::MidiBuffer& source);

// What destination.addEvents(source, 0, -1, offset) gives the destination.
// Where that would copy the source as it is (the destination empty, offset
// 0, no message before sample 0), the two buffers swap instead, and the
// source is left with the destination's old, empty storage. For buffers that
// keep the same room reserved, so that either can take what the other held.
void takeEvents(juce::MidiBuffer& destination, juce::MidiBuffer& source, int offset);

// Adds every message of a raw MidiBuffer block (its data: per message a
// 32-bit sample position, a 16-bit size and the bytes) at its sample
// position plus the offset. A truncated last message is ignored.
void addEventsWithOffset(juce::MidiBuffer& destination, const std::uint8_t* data, std::size_t numBytes, int offset);
} // namespace TQ::Audio::Midi
