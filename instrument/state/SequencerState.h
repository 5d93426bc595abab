#pragma once

// The sequencer part of the instrument state: the live state (playback slots
// with their shared live record, the transport, a broadcaster the processor
// follows to publish new slots), the pattern list and the step randomizer's
// settings. It saves and loads as the state document's "Seq" child:
//
//   {"Seq": {"Transport": {"BPM", "Swing", "SwingRef"},
//            "Slots": {"Slots": [...], "Live": {"enable", "quantize"}}},   (full state only)
//    "Patterns": {"Patterns": [...]},
//    "MidiMapping": null,                                                  (not while the kit is locked)
//    "Randomize": {header, "Randomize": {...}}}                            (full state only)
//
// A load renders the playback slots once, at its end; edits ask the state's
// re-render timer instead (PatternListener).
//
// Threads: message thread. The audio thread sees the slots only through the
// processor's snapshot ring, and the live record through its atomics.

#include "instrument/presets/RandomizerPreset.h"
#include "instrument/state/SharedState.h"

#include "sequencer/patternlist/Patterns.h"
#include "sequencer/playback/PlaybackSlots.h"

#include "plugin/midi/NoteMapper.h"
#include "plugin/parameters/ParamListener.h"
#include "plugin/transport/TransportControl.h"

#include "foundation/events/Broadcaster.h"

#include <memory>

namespace TQ::Sequencer
{
// What plays: the rendered slots, the transport and the broadcaster that
// announces new slots.
struct LiveState
{
    PlaybackSlots slots;
    TransportControl transport;
    Events::Broadcaster broadcaster;
};
} // namespace TQ::Sequencer

namespace TQ::Audio::Plugins::Tambrix
{
class Params;

class SequencerState
{
public:
    SequencerState(Midi::NoteMapper::State& noteMapping, SharedState& sharedState, Params& stateParams);
    ~SequencerState();

    // The "Seq" child (see the header comment).
    void reflect(Reflector& r);

    // Renders the pattern list into the playback slots with the current
    // swing, then announces them.
    void rebuildSlots();

    // Pattern i as a Standard MIDI File named `name`, written to the stream,
    // as the instrument plays it (swing, note mapping, MIDI output channel);
    // nothing (false) for an index that names no pattern; false when writing
    // failed.
    bool createMidiFile(int pattern, const juce::String& name, juce::OutputStream& out);

    Midi::NoteMapper::State& mapping;
    SharedState& shared;
    Params& params;

    Sequencer::LiveState live;
    Patterns patterns;
    Randomizer::Preset randomizer;

private:
    // The inner "Seq": the transport and, in the full state, the slots.
    void reflectLive(Reflector& r, bool fullState);

    // Tells the pattern list's followers when the playing (or edited) slot
    // changes.
    std::unique_ptr<Parameters::IntListener> currentListener;
};
} // namespace TQ::Audio::Plugins::Tambrix
