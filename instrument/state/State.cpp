/*
 * Assembles the instrument's state and decides what a load may change. The constructor wires the
 * parts together and ends by registering the host parameters. For a load other than a full state,
 * reflect remembers the master volume and reflectContent puts it back after the kit; the kit lock
 * can keep the kit out of a load and refuse host values.
 */
#include "instrument/state/State.h"

#include "instrument/state/GlobalSettings.h"
#include "instrument/state/ScreenStates.h"

#include "foundation/files/DevFolder.h"

namespace TQ::Audio::Plugins::Tambrix
{
State::State()
{
    GlobalSettings::get();
    if (DevFolder::isMobileForced())
        screen = std::make_unique<MobileScreenState>();
    else
        screen = std::make_unique<ScreenState>();

    connectors = std::make_shared<Connectors>(*this);

    // Evaluated at each call, so it follows the selected pad.
    uiState.getNoteNum = [this] { return kit.samplerState.pads.selected.getIntValue(); };
    uiState.randomizer = &sequencer.randomizer.stepRandomize;

    registerHostParameters();
}

State::~State()
{
    // The connectors poll values of members declared before them.
    connectors.reset();
}

juce::File State::getDefaultPresetFile() const
{
    return getFactoryFolder().getChildFile("Tutorial").getChildFile("This is Tambrix.json");
}

void State::loadDefault()
{
    Presets::Base::loadDefault();
    kit.loadDefault();
    sequencer.randomizer.loadDefault();
}

void State::reflect(Reflector& r)
{
    // Taken before the base class reflects, while the master still has its value from before the
    // load.
    if (r.isLoading() && r.getOptions().mode != 1)
        shared.storedMaster = static_cast<juce::AudioProcessorParameter&>(*kit.samplerState.params.master).getValue();
    CommercialPlugins::StateBase::reflect(r);
}

void State::reflectContent(Reflector& r)
{
    const bool loading = r.isLoading();
    const bool fullState = r.getOptions().mode == 1;

    // The lock keeps the kit through presets and host states; an undo step
    // still puts back the kit it recorded.
    const bool keepKit =
        loading && shared.kitLocked && r.getOptions().purpose != ReflectorOptions::undoSnapshot().purpose;
    if (!keepKit)
        r.addChildWith("Sampler", [this](Reflector& c) { kit.serialize(c); });

    r.addChild("Seq", sequencer);

    // A preset brings a song, not a new master volume.
    if (loading && !fullState)
        kit.samplerState.params.master->setValueNotifyingHost(shared.storedMaster);

    if (fullState && r.getOptions().carriesSettings())
    {
        // The atomic is reflected through a local int, so a loaded number is limited before the
        // audio thread can read it: 20 becomes 16.
        int channel = params.midiChannel.load();
        r.addProperty("Channel", channel);
        if (loading)
            params.midiChannel.exchange(juce::jlimit(0, Params::maxChannel, channel));
    }
}

bool State::acceptsHostValue(const juce::String& hostId) const
{
    // The swing pair belongs to the sequencer, so the host may still move it while the kit is
    // locked.
    return !shared.kitLocked || hostId == "Swing" || hostId == "SwingRef";
}
} // namespace TQ::Audio::Plugins::Tambrix
