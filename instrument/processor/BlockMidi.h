#pragma once

// The MIDI steps of the processor's block: keeping only the host's notes and
// sorting them into notes for the pads and notes for the sequencer path,
// copying a range of events with a shift (the pieces of a long host block and
// the assembly of the output), and the event storage every buffer of the
// block path reserves up front.
//
// Threads: the audio thread, on buffers the processor owns. Nothing here
// allocates as long as the destination has room.

#include "plugin/midi/MidiReserve.h"
#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace TQ::Audio::Plugins::Tambrix::BlockMidi
{
// (The 1504 bytes asked of these buffers hold about 160 notes.)
inline constexpr int reservedBytes = TQ::Midi::blockReserveBytes;

inline void reserve(juce::MidiBuffer& buffer)
{
    buffer.ensureSize((size_t) reservedBytes);
}

// The note numbers of the 16 pads for this block; -1 marks a pad without one.
using PadNotes = std::array<int, 16>;

// Appends each note of input to padNotes when a pad plays its note and to
// hostNotes otherwise, at its own position; every other event is dropped.
void split(const juce::MidiBuffer& input, const PadNotes& pads, juce::MidiBuffer& padNotes,
           juce::MidiBuffer& hostNotes);

// Adds the events of source at positions [start, end) to destination, each
// moved by shift.
void addRange(juce::MidiBuffer& destination, const juce::MidiBuffer& source, int start, int end, int shift);
} // namespace TQ::Audio::Plugins::Tambrix::BlockMidi
