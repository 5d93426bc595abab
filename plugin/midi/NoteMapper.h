#pragma once

// The note mapper sends each incoming note to another note number or turns it
// into a MIDI controller. The mapping list (State) belongs to the kit and is
// saved with it; ActiveNotes applies it to a block of MIDI and remembers what
// every held note became, so that its note-off releases exactly that note or
// controller even when the mapping changed in between.
//
// Threads: the list always holds exactly 128 records and is never resized, so
// the audio thread may index it while the editor or a load writes single
// fields (each an independent atomic: a reader may see a new number with an
// old type or the reverse). An ActiveNotes table belongs to one thread (the
// audio thread for the processor's, the export's own thread for its one) and
// allocates nothing in process once its output buffer has grown to the
// largest block.

#include "foundation/serializing/Reflector.h"
#include "foundation/types/Atomic.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <memory>

namespace TQ::Midi::NoteMapper
{
struct Mapping
{
    Atomic<int> number{0}; // the target note, or the controller number
    Atomic<int> type{0};   // 0: play note `number`; anything else: controller `number`

    // "number" and "type"; a loaded number is clamped to 0..127.
    void reflect(Reflector& r);
};

class State
{
public:
    static constexpr int numNotes = 128;

    // Every note maps to itself.
    State();

    // The list as the child "Mappings" of elements "Mapping". A stored list
    // of another length overwrites the records it has and ignores the rest.
    void reflect(Reflector& r);

    // Record n for an incoming note n (clamped to 0..127).
    Mapping& operator[](int note);
    const Mapping& operator[](int note) const;

    void set(int note, int number, int type);

private:
    std::array<Mapping, numNotes> mappings;
};

class ActiveNotes
{
public:
    ActiveNotes();

    // Maps the block's events in place by the list: other events pass
    // unchanged; a note-on becomes its note or controller and is remembered
    // per (channel, incoming note); a note-off (or note-on of velocity 0)
    // releases what was remembered, and disappears when nothing was.
    void process(juce::MidiBuffer& block, const State& mapping);

private:
    static constexpr int numChannels = 16;

    juce::MidiMessage& slot(int channel, int note);

    // The default message (F0 F7) means that nothing is held. Out of line
    // (48 kB), so that it does not lie between its owner's fields.
    using Held = std::array<juce::MidiMessage, numChannels * State::numNotes>;
    std::unique_ptr<Held> held = std::make_unique<Held>();
    juce::MidiBuffer output;
};
} // namespace TQ::Midi::NoteMapper
