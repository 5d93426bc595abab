#pragma once

// The randomizer screen: the randomizer preset's name and arrows over the
// four sections, each dimmed by an overlay while its switch is off. The
// module is its own undo holder with a history that records nothing, so no
// edit made on this screen becomes an undo step. The desktop module fills
// the bottom panel while the randomize brush is in effect; the tablet one
// slides in from the top.
//
// Threads: message thread.

#include "editor/sound/randomizer/RandomizerSections.h"
#include "editor/toolbar/widgets/PresetArrows.h"
#include "editor/toolbar/widgets/PresetButton.h"
#include "editor/toolbar/widgets/Shapes.h"

#include "foundation/undo/UndoInterface.h"
#include "gui/images/Images.h"

namespace TQ::Audio::Plugins::Tambrix::Randomizer
{
class Preset;
}

namespace TQ::GUI::Plugins::Tambrix
{
// What both forms share: the settings, the preset and the four overlays, each
// bound to the flag its section's switch shows.
class RandomizerModuleBase : public Widget, public Undo::DummyHolder
{
public:
    Audio::Plugins::Tambrix::Randomizer::Preset& preset;
    Sequencer::Modifiers::StepRandomize& settings;

protected:
    explicit RandomizerModuleBase(Audio::Plugins::Tambrix::Randomizer::Preset& preset);
    void placeOverlays();

public:
    Shapes::BypassModuleComponent drumOverlay, sliceOverlay, stepOverlay, velocityOverlay;
};

class RandomizerModule : public RandomizerModuleBase
{
public:
    explicit RandomizerModule(Audio::Plugins::Tambrix::Randomizer::Preset& preset);
    void resized() override;

    Generic::SolidFill background{"SoundsModule"};
    SVGImage gradient{"GradientLayer.svg", "BinaryData"};
    Generic::SolidFill header{"SoundsHeader"};
    PresetButton presetName;
    NextPrevKit presetNavigation;
    SliceRandomizerArea slices;
    StepRandomizerArea steps;
    DrumRandomizerArea drums;
    VelocityRandomizerArea velocity;
};

class MobileRandomizerModule : public RandomizerModuleBase
{
public:
    explicit MobileRandomizerModule(Audio::Plugins::Tambrix::Randomizer::Preset& preset);
    void resized() override;

    Generic::SolidFill background{"MobileRandomizerModule"};
    SVGImage presetHeader{"PresetsHeader.svg", "BinaryData"};
    Generic::SolidFill presetBack{"MobileRandomizerPresetBack"};
    PresetButton presetName;
    NextPrevRandomizer presetNavigation;
    MobileSliceRandomizerArea slices;
    MobileStepRandomizerArea steps;
    DrumRandomizerArea drums;
    MobileVelocityRandomizerArea velocity;
};
} // namespace TQ::GUI::Plugins::Tambrix
