#pragma once

// What the tablet layout shows: the sequencer screen or the sounds screen,
// and which add-on panel sits on top (the randomizer panel, the pattern menu
// or none). The toolbar's mode switch and pattern button edit them through
// two parameters; the randomizer panel follows the brush in effect, so that
// holding or selecting the randomize brush shows it.
//
// Threads: message thread; the main views poll the fields.

#include "plugin/parameters/Connector.h"
#include "plugin/parameters/ParamListener.h"
#include "plugin/sequencer/UIState.h"

#include <memory>

namespace TQ::Audio::Plugins::Tambrix
{
enum MobileTopViews : int
{
    randomizerView = 0,
    patternMenuView = 1,
    noTopView = 2
};

class UIFlags
{
public:
    // Starts on the sequencer screen with no add-on panel, and follows the
    // editing state's brush from now on.
    explicit UIFlags(Sequencer::UIState::State& editingState);

    // The sequencer-screen flag. Setting it hides any add-on panel; going to
    // the sounds screen also puts the drum brush back.
    Parameters::Connector getModeParam();

    // On while the pattern menu shows; setting it either way toggles the menu.
    Parameters::Connector getPatternParam();

    Sequencer::UIState::State& uiState;
    int topView = noTopView;
    bool sequencerScreen = true;

private:
    void brushChanged();
    void setSequencerScreen(bool on);

    std::unique_ptr<Parameters::Listener> brushListener;
};
} // namespace TQ::Audio::Plugins::Tambrix
