/*
 * Keeps the two view fields in step: parameters write them through lambdas, and a brush listener
 * moves topView with the editing mode.
 */
#include "instrument/state/UIFlags.h"

namespace TQ::Audio::Plugins::Tambrix
{
UIFlags::UIFlags(Sequencer::UIState::State& editingState) : uiState(editingState)
{
    brushListener = std::make_unique<Parameters::Listener>(
        Parameters::Connector(new Sequencer::UIState::BrushParam(uiState)), [this] { brushChanged(); }, true);
}

Parameters::Connector UIFlags::getModeParam()
{
    return Parameters::Connector(
        new Parameters::BoolFunc([this] { return sequencerScreen; }, [this](bool on) { setSequencerScreen(on); }));
}

Parameters::Connector UIFlags::getPatternParam()
{
    // The incoming value is ignored. From the randomizer panel (0) one set gives 1, the next gives
    // 2, not 0 again.
    return Parameters::Connector(
        new Parameters::BoolFunc([this] { return topView == patternMenuView; },
                                 [this](bool) { topView = topView == patternMenuView ? noTopView : patternMenuView; }));
}

void UIFlags::setSequencerScreen(bool on)
{
    sequencerScreen = on;
    topView = noTopView;
    if (on)
        return;
    // The sounds screen has no step display to paint on.
    if (uiState.getBrush() != Sequencer::UIState::drum)
        uiState.setBrush(Sequencer::UIState::drum);
    // Runs even when the brush was drum already, so the mode is set either way.
    uiState.setMode(Sequencer::UIState::drum);
}

void UIFlags::brushChanged()
{
    // Randomize mode replaces an open pattern menu; any other mode closes only the randomizer
    // panel, so a topView of 1 stays.
    if (uiState.getCurrentMode() == Sequencer::UIState::randomize)
        topView = randomizerView;
    else if (topView == randomizerView)
        topView = noTopView;
}
} // namespace TQ::Audio::Plugins::Tambrix
