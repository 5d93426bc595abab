#pragma once

// A pattern written as a Standard MIDI File (type 1, 960 ticks per quarter
// note): a tempo track with the pattern's name, tempo and time signatures,
// and a note track with what the note player plays in one pass of the
// pattern at 44100 Hz, through the same swing, note mapping and MIDI
// channel as live playback. Notes still sounding at the end of the pass end
// with the file.
//
// The pass is rendered in blocks of a fixed size, so a very slow tempo or a
// long pattern costs time but never more memory than one block.
//
// Threads: message thread. Everything it renders with is private to the
// call; it only reads the pattern, the transport's tempo and swing and the
// mapping.

#include "sequencer/lanes/LoopFitter.h"

#include "plugin/midi/NoteMapper.h"
#include "plugin/transport/TransportControl.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

namespace TQ::Sequencer::MidiExport
{
inline constexpr int ticksPerQuarterNote = 960;
inline constexpr double exportSampleRate = 44100.0;
inline constexpr int blockSize = 8192;

struct Settings
{
    // Tempo and swing.
    const TransportControl& transport;
    const Midi::NoteMapper::State& mapping;
    // 0: every lane's own channel; 1…16: all on that one.
    int midiChannel = 0;
    // The chance and velocity draws; random when not given.
    std::optional<juce::int64> seed;
};

// The file's two tracks.
juce::MidiFile createMidiFile(const Modifiers::LoopFitter& pattern, const juce::String& name, const Settings& settings);

// Writes the file to the stream; false when writing failed.
bool writeMidiFile(const Modifiers::LoopFitter& pattern, const juce::String& name, const Settings& settings,
                   juce::OutputStream& out);

// Replaces the file's whole content (a longer old file leaves nothing
// behind); the old file stays as it was when writing fails.
bool writeMidiFile(const Modifiers::LoopFitter& pattern, const juce::String& name, const Settings& settings,
                   const juce::File& file);
} // namespace TQ::Sequencer::MidiExport
