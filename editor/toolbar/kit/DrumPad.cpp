#include "editor/toolbar/kit/DrumPad.h"

namespace TQ::GUI::Plugins::Tambrix
{
DrumPad::DrumPad(Audio::Plugins::Tambrix::State& s, Audio::DrumSampler::Pads& p,
                 Sequencer::UIState::State& ui, int index)
    : drumIndex(index), state(s), pads(p), uiState(ui)
{
}

DrumPad::~DrumPad() = default;

// A plain fill until the pad's parts are drawn.
void DrumPad::paint(juce::Graphics& g) { g.fillAll(juce::Colour(0xff2a2a4a)); }

void DrumPad::resized() {}
} // namespace TQ::GUI::Plugins::Tambrix
