#include "editor/sound/SoundsModule.h"

#include "editor/sound/SoundAreas.h"
#include "editor/sound/SoundsBack.h"
#include "editor/toolbar/widgets/Shapes.h"

#include "foundation/files/DevFolder.h"
#include "gui/skins/Skins.h"
#include "instrument/state/State.h"

namespace TQ::GUI::Plugins::Tambrix
{
namespace
{
Audio::DrumSampler::LiveEnable& stagesOf(Audio::Plugins::Tambrix::State& state)
{
    return *state.kit.samplerState.liveEnable.pointer;
}

void cover(OptionalComp& slot, bool covered)
{
    if (covered)
        slot.setComp(std::make_unique<Shapes::BypassModuleOverlay>());
    else if (slot.getComp() != nullptr)
        slot.clearComp();
    // The slot itself lets clicks through where it holds nothing.
    slot.setInterceptsMouseClicks(false, true);
}
} // namespace

SoundsModule::SoundsModule(Audio::Plugins::Tambrix::State& s, Audio::DrumSampler::Pads& p, int drum,
                           Midi::NoteQueue& queue, Sequencer::UIState::State& uiState,
                           Audio::DrumSampler::SamplerParams& kit)
    : state(s), pads(p), drumIndex(drum), pad(p[drum]), header(p[drum].name), sampleArea(p[drum], drum),
      modulePlayer(p, drum, queue, *this, uiState), samplePlayer(p, drum, queue, sampleArea, uiState)
{
    soundsListener.callback = [this] { soundsOverlayListener(); };
    state.overlays.broadcaster.add(soundsListener);
    soundsOverlayListener();
    auxListener.callback = [this] { auxOverlayListener(); };
    state.overlays.broadcaster.add(auxListener);
    auxOverlayListener();

    setInterceptsMouseClicks(true, true);
    for (auto* c : std::initializer_list<juce::Component*>{&background, &header, &sampleArea, &envelope, &pitch,
                                                            &effects, &sends, &volume, &soundsOverlay, &auxOverlay})
        addAndMakeVisible(*c);
    for (auto* slot : {&background, &envelope, &pitch, &effects, &sends, &volume})
        slot->setInterceptsMouseClicks(false, true);

    auto& params = *pad.params;
    if (DevFolder::isMobileForced())
    {
        envelope.setComp(std::make_unique<MobileEnvelopeArea>(params));
        pitch.setComp(std::make_unique<MobilePitchArea>(params));
        effects.setComp(std::make_unique<MobileEffectsArea>(params));
        sends.setComp(std::make_unique<MobileSendsArea>(params, kit));
        volume.setComp(std::make_unique<MobileVolumeArea>(pads, pad));
        background.setComp(std::make_unique<MobileSoundsBack>(pad, drumIndex));
    }
    else
    {
        envelope.setComp(std::make_unique<DesktopEnvelopeArea>(params));
        pitch.setComp(std::make_unique<DesktopPitchArea>(params));
        effects.setComp(std::make_unique<DesktopEffectsArea>(params));
        sends.setComp(std::make_unique<DesktopSendsArea>(params, kit));
        volume.setComp(std::make_unique<DesktopVolumeArea>(pads, pad));
        if (Skins::isDarkMode())
            background.setComp(std::make_unique<DesktopDarkModeSoundsBack>(pad, drumIndex));
        else
            background.setComp(std::make_unique<DesktopSoundsBack>(pad, drumIndex));
    }
}

SoundsModule::~SoundsModule()
{
    auxListener.detach();
    soundsListener.detach();
    auxOverlay.clearComp();
    soundsOverlay.clearComp();
}

void SoundsModule::soundsOverlayListener()
{
    cover(soundsOverlay, !stagesOf(state).sampler.load());
}

void SoundsModule::auxOverlayListener()
{
    const auto& stages = stagesOf(state);
    cover(auxOverlay, stages.sampler.load() && !stages.aux.load());
}

void SoundsModule::resized()
{
    place(header, "SoundsLabel");
    background.setBounds(getLocalBounds());
    place(soundsOverlay, "SoundsOverlay");
    place(auxOverlay, "AuxOverlay");
    if (DevFolder::isMobileForced())
    {
        place(sampleArea, "MobileSampleArea");
        place(envelope, "EnvelopeArea");
        place(pitch, "PitchArea");
        place(effects, "EffectsArea");
        place(sends, "SendsArea");
        place(volume, "VolumeArea");
        return;
    }
    for (auto* c : std::initializer_list<juce::Component*>{&sampleArea, &envelope, &pitch, &effects, &sends, &volume})
        c->setBounds(getLocalBounds());
}

// ---- Holder ----

SoundsModuleHolder::SoundsModuleHolder(Audio::Plugins::Tambrix::State& s) : state(s)
{
    slot.setInterceptsMouseClicks(false, true);
    listener = std::make_unique<Parameters::Listener>(Parameters::Connector(state.kit.samplerState.pads.selected),
                                                      [this] { selectedListener(); }, true);
    addAndMakeVisible(slot);
}

SoundsModuleHolder::~SoundsModuleHolder()
{
    listener.reset();
    slot.clearComp();
}

void SoundsModuleHolder::selectedListener()
{
    auto& samplerState = state.kit.samplerState;
    const int drum = juce::jlimit(0, Audio::DrumSampler::Pads::numPads - 1, samplerState.pads.selected.getIntValue());
    ++modulesBuilt;
    slot.setComp(std::make_unique<SoundsModule>(state, samplerState.pads, drum, samplerState.noteQueue, state.uiState,
                                                samplerState.params));
}

void SoundsModuleHolder::resized()
{
    slot.setBounds(getLocalBounds());
}
} // namespace TQ::GUI::Plugins::Tambrix
