#pragma once

// Copying MIDI between the buffers of one block without allocating, as long
// as the destination has room reserved.

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstddef>
#include <cstdint>

namespace TQ::Audio::Midi
{
// Clears the destination, then adds every message of the source at its
// sample position.
void copyBuffer(juce::MidiBuffer& destination, const juce::MidiBuffer& source);

// Adds every message of a raw MidiBuffer block (its data: per message a
// 32-bit sample position, a 16-bit size and the bytes) at its sample
// position plus the offset. A truncated last message is ignored.
void addEventsWithOffset(juce::MidiBuffer& destination, const std::uint8_t* data, std::size_t numBytes, int offset);
} // namespace TQ::Audio::Midi
