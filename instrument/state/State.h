#pragma once

// The instrument state: the one object that holds everything the user makes
// (kit, patterns, transport, randomizer settings, MIDI output channel) and
// everything the editor binds to (parameters, editing state, view flags, key
// bindings). The processor builds exactly one, on the message thread, and
// owns it for its whole life.
//
// The bases come first: the preset framework, the screen, processor and
// bypass of the plug-in state, the key table and keyboard map, then the
// parameter list (Params); the members below are built in their order after
// them, and host parameters are appended to the list last.
//
// It is one preset document: the same reflection writes and reads the host
// state (full state, with "Screen", playback slots, randomizer and "Channel"),
// each undo snapshot and the state presets (file mode: kit and patterns, no
// slots, randomizer, screen or channel; a preset load keeps the master
// volume and starts the live selection at the first pattern).
//
// The kit lock: while it is on, loading a preset or a host state leaves the
// kit ("Sampler": pads, master values, note mapping, stage switches) and the
// legacy "MidiMapping" alone, and a save leaves "MidiMapping" out. The
// state's own "Params" carries no value (see Params.h), so no pad value
// reaches a locked kit through it; and the host parameters of the kit are
// kept out of a host state's exact values too (acceptsHostValue). An undo
// step is no new document: it restores the kit it recorded, lock or not.
//
// Threads: message thread, except what the audio thread reads through
// atomics (channel, live record, stage switches, note mapping) and the rings.

#include "instrument/presets/SamplerPreset.h"
#include "instrument/state/Connectors.h"
#include "instrument/state/FingerDrumming.h"
#include "instrument/state/LinksManager.h"
#include "instrument/state/OverlaysState.h"
#include "instrument/state/Params.h"
#include "instrument/state/PatternListener.h"
#include "instrument/state/SequencerState.h"
#include "instrument/state/SharedState.h"
#include "instrument/state/TransportController.h"
#include "instrument/state/UIFlags.h"

#include "plugin/sequencer/UIState.h"
#include "plugin/state/CommercialState.h"

#include <memory>

namespace TQ::Audio::Plugins::Tambrix
{
class State : public CommercialPlugins::State<Params>
{
public:
    // The version of the oldest state document this program reads.
    static constexpr Version documentVersion{0, 2, 3};

    State();
    ~State() override;

    Version getVersion() const override { return documentVersion; }
    // The factory folder's "Tutorial/This is Tambrix.json".
    juce::File getDefaultPresetFile() const override;
    // The state's default, then the kit's and the randomizer's.
    void loadDefault() override;

    void reflect(Reflector& r) override;
    void reflectContent(Reflector& r) override;

    Links::Manager* getLinks() override { return &links; }

    // Asks for a render of the playback slots at the next 60 Hz tick; any
    // thread. The editor calls it after every edit.
    void requestRender() { patternListener.requestRender(); }

    // Triggered by the editor at the end of every edit, after it asked for a
    // render; message thread.
    Events::Broadcaster changed;

    // Whether a host state's exact value for the host parameter may be set:
    // not for the kit's parameters while the kit is locked.
    bool acceptsHostValue(const juce::String& hostId) const override;

    // Built after the key table, the keyboard map and the parameter list of
    // the bases, which the members below refer to.
    SamplerPreset kit;
    SharedState shared;
    SequencerState sequencer{kit.samplerState.noteMapping, shared, params};
    PatternListener patternListener{sequencer};
    Sequencer::UIState::State uiState{keyboardMap};
    UIFlags uiFlags{uiState};
    FingerDrumming fingerDrumming{kit.samplerState.noteQueue, uiState, kit.samplerState.pads, keys};
    GUI::Plugins::Tambrix::LinksManager links;
    std::shared_ptr<Connectors> connectors;
    Sequencer::TransportController transportKeys{sequencer.live.transport, keys};
    OverlaysState overlays{*sequencer.live.slots.live, *kit.samplerState.liveEnable.pointer, uiState};

private:
    // Appends the host's forwarding parameters to params, in their fixed
    // order, with the default pad names as prefixes; the constructor's last
    // step (see HostParameters.h).
    void registerHostParameters();
};
} // namespace TQ::Audio::Plugins::Tambrix
