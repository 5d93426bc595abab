/*
 * Ties the pattern list to the slots that play it. A load reads the transport, slots and patterns
 * in turn, then rebuildSlots renders the patterns with the transport's swing and triggers the live
 * broadcaster. A change of the current slot reaches followers through the pattern list's own
 * broadcaster, and MIDI export reads the same patterns and transport.
 */
#include "instrument/state/SequencerState.h"

#include "instrument/state/Params.h"

#include "sequencer/export/MidiFileExport.h"

namespace TQ::Audio::Plugins::Tambrix
{
SequencerState::SequencerState(Midi::NoteMapper::State& noteMapping, SharedState& sharedState, Params& stateParams)
    : mapping(noteMapping), shared(sharedState), params(stateParams)
{
    // Until the first render: one slot playing an empty clip for a 4/4 bar.
    live.slots.slots.emplace_back();

    patterns.live = live.slots.live.get();
    patterns.createMidiFile = [this](int i, juce::String name, juce::OutputStream& out)
    { return createMidiFile(i, name, out); };
    currentListener = std::make_unique<Parameters::IntListener>(live.slots.live->createCurrentParam(),
                                                                [this] { patterns.broadcaster.trigger(); });
    // The list starts with one pattern, inserted once the hooks above are in place.
    patterns.insertPattern(0);
}

SequencerState::~SequencerState()
{
    // Stopped first, since its callback triggers a broadcaster inside patterns.
    currentListener.reset();
}

void SequencerState::reflect(Reflector& r)
{
    // Mode 1 is the full state; the other modes leave out the slots and the randomizer's settings.
    const bool fullState = r.getOptions().mode == 1;

    r.addChildWith("Seq", [&](Reflector& seq) { reflectLive(seq, fullState); });

    r.addChild("Patterns", patterns);

    if (!shared.kitLocked)
    {
        // Older documents kept the note mapping here; it is read, never written.
        auto* legacy = r.getChild("MidiMapping");
        if (legacy != nullptr && r.isLoading())
            mapping.reflect(*legacy);
    }

    // The randomizer's settings are edited without undo steps: an undo or
    // redo of another step keeps them.
    if (fullState && r.getOptions().carriesSettings())
        r.addChildWith("Randomize", [this](Reflector& c) { randomizer.serialize(c); });

    // Stays last, because the render needs both the patterns and the swing read above.
    if (r.isLoading())
        rebuildSlots();
}

void SequencerState::reflectLive(Reflector& r, bool fullState)
{
    r.addChild("Transport", live.transport);
    if (fullState)
        r.addChild("Slots", live.slots);
    if (r.isLoading())
        live.broadcaster.trigger();
}

void SequencerState::rebuildSlots()
{
    live.slots.rebuild(patterns.patterns, Sequencer::SwingWarp::fromTransport(live.transport));
    live.broadcaster.trigger();
}

bool SequencerState::createMidiFile(int pattern, const juce::String& name, juce::OutputStream& out)
{
    // Checked before anything is written, so a bad index leaves the stream untouched.
    if (pattern < 0 || pattern >= patterns.size())
        return false;
    const Sequencer::MidiExport::Settings settings{live.transport, mapping, params.midiChannel.load(), std::nullopt};
    return Sequencer::MidiExport::writeMidiFile(*patterns.patterns[(size_t) pattern], name, settings, out);
}
} // namespace TQ::Audio::Plugins::Tambrix
