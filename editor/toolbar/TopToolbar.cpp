#include "editor/toolbar/TopToolbar.h"

#include "editor/toolbar/brushes/BrushesArea.h"
#include "editor/toolbar/transport/TransportArea.h"

#include "foundation/files/DevFolder.h"
#include "gui/presets/PresetMenu.h"
#include "gui/skins/SolidFill.h"
#include "instrument/state/State.h"

namespace TQ::GUI::Plugins::Tambrix
{
TopToolbar::TopToolbar(Audio::Plugins::Tambrix::State& s)
    : state(s), uiFlags(&s.uiFlags), tablet(DevFolder::isMobileForced()),
      transport(std::make_unique<TransportArea>(s.sequencer.live.transport)), savePreset([this] { saveClicked(); }),
      presetArrows(s), presetName(s)
{
    presetName.debugOutline = tablet;

    // Later children lie above earlier ones; the transport sits low so that a
    // right click where no control is reaches its swing menu.
    for (auto* c : std::initializer_list<juce::Component*>{&background, &presetBack, transport.get(), &brushes, &logo,
                                                           &secondLogo, &savePreset, &presetName, &presetArrows,
                                                           &undoRedo, &patternFlag, &randomize})
        addAndMakeVisible(*c);
    for (auto& divider : dividers)
        addAndMakeVisible(divider);

    presetName.name.label.relativeHeight = 0.024f;
    presetName.name.label.repaint();
    // Alone in its place: its face may grow for the glyph to read.
    savePreset.faceGrowsToGlyphFloor = true;

    background.setSolidFill("TopToolbarBackground");
    if (tablet)
    {
        logo.setComp(std::make_unique<CorvaneMobileLogoButton>());
        secondLogo.setComp(std::make_unique<ModeSwitch>(uiFlags->getModeParam()));
        presetBack.setImage("MobilePresetBack.svg");
        patternFlag.setComp(std::make_unique<PatternFlagButton>(uiFlags->getPatternParam()));
        randomize.setComp(std::make_unique<RandomizeBrush>(state.uiState));
    }
    else
    {
        logo.setComp(std::make_unique<CorvaneLogoButton>(Parameters::Connector(state.params.getDisplayFlag(1))));
        secondLogo.setComp(std::make_unique<TambrixLogoButton>());
        brushes.setComp(std::make_unique<BrushesArea>(state));
    }
}

TopToolbar::~TopToolbar() = default;

void TopToolbar::saveClicked()
{
    PresetControls::getDialogHolder(state, this);
}

void TopToolbar::resized()
{
    for (auto* c : std::initializer_list<juce::Component*>{&background, transport.get(), &brushes})
        c->setBounds(getLocalBounds());

    place(logo, tablet ? "CorvaneMobileLogo" : "CorvaneLogo");
    place(secondLogo, "TambrixLogo");
    place(savePreset, "SavePreset");
    place(presetArrows, "PresetNavigation");
    place(presetName, "PresetName");
    place(dividers[0], "Devider1");
    place(dividers[1], "Devider2");
    place(dividers[2], "Devider3");
    place(undoRedo, "UndoRedoWidget");
    // The desktop leaves these slots empty and its layout has no entries
    // for them: looking them up would only report the names as missing.
    if (tablet)
    {
        place(presetBack, "MobilePresetBack");
        place(patternFlag, "PatternFlag");
        place(randomize, "MobileRandomizeBrush");
    }
}
} // namespace TQ::GUI::Plugins::Tambrix
