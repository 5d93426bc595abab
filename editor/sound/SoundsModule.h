#pragma once

// The sound editor of one drum (SoundsModule) and its holder, which follows
// the kit's selected pad and builds a whole new module for every other pad.
// The module frames the sample area and the five control areas with a back
// widget chosen by layout and skin, shows the pad's kit name, auditions the
// drum on a click on its free background, and covers itself while the
// sampler stage is off, or only its sends while the aux stage is off.
//
// Threads: message thread.

#include "editor/sound/SampleArea.h"
#include "editor/toolbar/kit/PadAudition.h"
#include "editor/toolbar/widgets/Captions.h"

#include "foundation/events/Broadcaster.h"
#include "gui/base/components/OptionalComp.h"
#include "gui/widgets/Widget.h"
#include "plugin/parameters/ParamListener.h"

#include <memory>

namespace TQ::Audio::Plugins::Tambrix
{
class State;
}

namespace TQ::Audio::DrumSampler
{
class Pads;
class Pad;
class PadParams;
class SamplerParams;
}

namespace TQ::Midi
{
class NoteQueue;
}

namespace TQ::Sequencer::UIState
{
class State;
}

namespace TQ::GUI::Plugins::Tambrix
{
class SoundsModule : public Widget
{
public:
    SoundsModule(Audio::Plugins::Tambrix::State& state, Audio::DrumSampler::Pads& pads, int drumIndex,
                 Midi::NoteQueue& queue, Sequencer::UIState::State& uiState, Audio::DrumSampler::SamplerParams& kit);
    ~SoundsModule() override;
    void resized() override;

    void soundsOverlayListener();
    void auxOverlayListener();

    bool isSoundsCovered() const { return soundsOverlay.getComp() != nullptr; }
    bool isAuxCovered() const { return auxOverlay.getComp() != nullptr; }

    Audio::Plugins::Tambrix::State& state;
    Audio::DrumSampler::Pads& pads;
    const int drumIndex;
    Audio::DrumSampler::Pad& pad;
    HeaderLabel header;
    OptionalComp background;
    OptionalComp envelope, pitch, effects, sends, volume;
    SampleArea sampleArea;

private:
    // The module's own clicks and the sample area's: a click that no control
    // took plays the drum, once.
    DrumMousePlayer modulePlayer, samplePlayer;

public:
    OptionalComp soundsOverlay, auxOverlay;

private:
    Events::Listener soundsListener, auxListener;
};

class SoundsModuleHolder : public Widget
{
public:
    explicit SoundsModuleHolder(Audio::Plugins::Tambrix::State& state);
    ~SoundsModuleHolder() override;
    void resized() override;

    void selectedListener();

    SoundsModule* getModule() const { return dynamic_cast<SoundsModule*>(slot.getComp()); }

    Audio::Plugins::Tambrix::State& state;
    OptionalComp slot;
    // Modules built so far; for seeing that one selection builds one.
    int modulesBuilt = 0;

private:
    std::unique_ptr<Parameters::Listener> listener;
};
} // namespace TQ::GUI::Plugins::Tambrix
