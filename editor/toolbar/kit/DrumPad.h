#pragma once

// One of the kit panel's 16 drum pads: the drum's pad picture, icon and
// colour mark, a glow with the pad's output level, a press that plays and
// selects the drum, and a drop target for sample files. Three editing modes
// change what it shows: the randomize brush (membership in the randomizer's
// drum selection), the MIDI-map mode (an editor of the pad's trigger note)
// and muted or not-soloed pads (dimmed).
//
// Threads: message thread. The pads' enabled flags come from the audio
// thread and are seen through the 10 ms poll.

#include "editor/toolbar/kit/PadAudition.h"
#include "editor/toolbar/widgets/Shapes.h"

#include "gui/base/components/OptionalComp.h"
#include "gui/buttons/ImageToggle.h"
#include "gui/images/Images.h"
#include "gui/input/FileDragger.h"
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
}

namespace TQ::Sequencer::UIState
{
class State;
}

namespace TQ::GUI::Plugins::Tambrix
{
// What a pad's parameters work on.
struct DrumPadRef
{
    Audio::Plugins::Tambrix::State& state;
    Audio::DrumSampler::Pads& pads;
    Sequencer::UIState::State& uiState;
    int drumIndex;

    // Under the randomize brush (in effect, held keys included).
    bool randomizing() const;
    // Whether the drum is in the randomizer's drum selection.
    bool inRandomizerSelection() const;
};

// Lit while the pad is the selected one, or, under the randomize brush,
// while its drum is in the randomizer's selection. Setting it on selects the
// pad (off does nothing, so a click keeps the selected pad selected); under
// the randomize brush on adds the drum to the selection and off removes it.
// Not undoable.
class DrumPadSelectedParam : public Parameters::Parameter
{
public:
    explicit DrumPadSelectedParam(const DrumPadRef& r) : ref(r) {}

    float getValue() const override;
    void setValueNotifyingHost(float x) override;

private:
    DrumPadRef ref;
};

// 1 while the pad is dimmed: outside the randomizer's selection under the
// randomize brush, otherwise while the pad is disabled (muted, or not soloed
// while another pad is). Read only.
class DrumOverlayParam : public Parameters::Parameter
{
public:
    explicit DrumOverlayParam(const DrumPadRef& r) : ref(r) {}

    float getValue() const override;
    void setValueNotifyingHost(float) override {}

private:
    DrumPadRef ref;
};

class DrumPad : public Widget, public FileDragger
{
public:
    DrumPad(Audio::Plugins::Tambrix::State& state, Audio::DrumSampler::Pads& pads,
            Sequencer::UIState::State& uiState, int drumIndex);
    ~DrumPad() override;

    void resized() override;
    // The drop highlight while a file hovers.
    void paintOverChildren(juce::Graphics& g) override;

    const DrumPadRef ref;
    const int drumIndex;

    DrumPadSelectedParam selectedParam{ref};
    DrumOverlayParam overlayParam{ref};

    Buttons::ImageToggle select;
    SVGImage icon;
    Shapes::FilledRect colourMark;
    DrumMousePlayer player;
    PadMeter meter;
    OptionalComp midiMapSlot;
    OptionalComp overlaySlot;

    bool isShowingMidiPad() const;
    bool isShowingOverlay() const;

private:
    void midiMapChanged();
    void padOnOffChanged();

    std::unique_ptr<Parameters::Listener> midiMapListener;
    std::unique_ptr<Parameters::Listener> padOnOffListener;
};
} // namespace TQ::GUI::Plugins::Tambrix
