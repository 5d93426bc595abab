#pragma once

// One of the kit panel's 16 drum pads: the drum's pad picture, icon and
// colour mark, a glow with the pad's output level, a press that plays and
// selects the drum, and a drop target for sample files. Three editing modes
// change what it shows: the randomize brush (membership in the randomizer's
// drum selection), the MIDI-map mode (an editor of the pad's trigger note)
// and muted or not-soloed pads (dimmed).
//
// Threads: message thread.

#include "gui/input/FileDragger.h"
#include "gui/widgets/Widget.h"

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
class DrumPad : public Widget, public FileDragger
{
public:
    DrumPad(Audio::Plugins::Tambrix::State& state, Audio::DrumSampler::Pads& pads,
            Sequencer::UIState::State& uiState, int drumIndex);
    ~DrumPad() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    const int drumIndex;

private:
    Audio::Plugins::Tambrix::State& state;
    Audio::DrumSampler::Pads& pads;
    Sequencer::UIState::State& uiState;
};
} // namespace TQ::GUI::Plugins::Tambrix
