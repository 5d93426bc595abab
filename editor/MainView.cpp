/*
 * Keeps the desktop view in step with the state through three listeners: on the about flag, the
 * pattern list and the randomize brush. Each ends in a private method that reads the state afresh
 * and fills or clears a holder, so the callbacks pass nothing along. The constructor sets up the
 * listeners before it shows the children, and resized() places the children by layout entry.
 */
#include "editor/MainView.h"

#include "editor/About.h"
#include "editor/pattern/PatternModule.h"
#include "editor/pattern/RightSideMenu.h"
#include "editor/sound/SoundsModule.h"
#include "editor/sound/randomizer/RandomizerModule.h"
#include "editor/toolbar/actions/LaneHelpers.h"

#include "gui/skins/Skins.h"
#include "instrument/state/State.h"
#include "plugin/sequencer/UIState.h"

namespace TQ::GUI::Plugins::Tambrix
{
void Main::addLane()
{
    auto& patterns = state.sequencer.patterns;
    // An empty list is ruled out first, since no index into it would be valid.
    if (patterns.size() == 0)
        return;
    const int index = getEditedPatternIndex(*state.sequencer.live.slots.live, patterns.size());
    LaneHelpers::addLane(PatternRef(patterns, index), -1, this);
}

Main::Main(Audio::Plugins::Tambrix::State& s)
    : state(s), topToolbar(s), kitModule(s), masterModule(s), newLane([this] { addLane(); }), aboutPopup(*this, juce::Colour(0x80000000))
{
    // Closing goes through the flag: onClose writes 0, and the listener then clears the popup in
    // aboutChanged(), the same path as when something else changes the flag.
    auto& aboutFlag = state.params.getDisplayFlag(1);
    aboutPopup.onClose = [&aboutFlag] { aboutFlag.setValueNotifyingHost(0.0f); };
    aboutListener = std::make_unique<Parameters::Listener>(Parameters::Connector(aboutFlag),
                                                           [this] { aboutChanged(); }, true);

    patternListener.callback = [this] { patternsChanged(); };
    state.sequencer.patterns.broadcaster.add(patternListener);
    patternsChanged();

    randomizeBrushListener = std::make_unique<Parameters::Listener>(
        Parameters::Connector(new Sequencer::UIState::BrushParam(state.uiState)), [this] { brushChanged(); }, true);

    // Later children lie in front of earlier ones, so the background goes first and the About
    // popup after the modules it covers.
    for (auto* c : std::initializer_list<juce::Component*>{&bottomBackground, &topToolbar, &sideMenuHolder, &kitModule,
                                                            &soundHolder, &masterModule, &patternHolder, &newLane,
                                                            &aboutPopup, &resizeArrowHolder})
        addAndMakeVisible(*c);
}

Main::~Main()
{
    // The callbacks capture this, so they are cut off before the views they fill are destroyed.
    randomizeBrushListener.reset();
    patternListener.detach();
    aboutListener.reset();
    aboutPopup.clearComp();
}

void Main::resized()
{
    place(topToolbar, "TopToolbar_Background");
    place(sideMenuHolder, "RightSideMenu");
    place(kitModule, "KitModule");
    place(soundHolder, "SoundsModule");
    place(masterModule, "MasterModule");
    place(patternHolder, "SequencerArea");
    place(newLane, "NewLaneButton");
    place(aboutPopup, "AboutWindow");
    place(bottomBackground, "BottomModules");
    place(resizeArrowHolder, "ResizeArrow");
}

void Main::aboutChanged()
{
    auto& aboutFlag = state.params.getDisplayFlag(1);
    if (aboutFlag.getBool())
    {
        // An About panel already open stays as it is when the flag reports true again.
        if (dynamic_cast<About*>(aboutPopup.getComp()) == nullptr)
            aboutPopup.setComp(std::make_unique<About>(Parameters::Connector(aboutFlag), *state.getLinks()));
    }
    else
        aboutPopup.clearComp();
}

void Main::patternsChanged()
{
    // The new views first, then the old ones go: nothing shown refers to a
    // pattern that just left the list.
    auto menu = std::make_unique<RightSideMenu>(state);
    auto module = PatternModule::create(state);
    sideMenuHolder.setComp(std::move(menu));
    patternHolder.setComp(std::move(module));
}

void Main::brushChanged()
{
    // Only a change of kind builds a new panel: held Shift, Ctrl, Alt or
    // arrows change the brush in effect, and a panel rebuilt under a fine
    // drag would delete the knob being dragged.
    const auto kind = getBottomPanel(state.uiState.getCurrentMode());
    // On the first call bottomPanel already holds sounds, its initial value, so the test for an
    // empty holder is what gets the first sound editor built.
    if (soundHolder.getComp() != nullptr && kind == bottomPanel)
        return;
    bottomPanel = kind;
    ++bottomPanelsBuilt;
    if (kind == BottomPanel::randomizer)
        soundHolder.show<RandomizerModule>(state.sequencer.randomizer);
    else
        soundHolder.show<SoundsModuleHolder>(state);
    soundHolder.stop();
    soundHolder.resized();
}
} // namespace TQ::GUI::Plugins::Tambrix
