#include "editor/sound/randomizer/RandomizerModule.h"

#include "gui/skins/Skins.h"
#include "instrument/presets/RandomizerPreset.h"

namespace TQ::GUI::Plugins::Tambrix
{
namespace
{
void addAll(juce::Component& parent, std::initializer_list<juce::Component*> children)
{
    for (auto* c : children)
        parent.addAndMakeVisible(*c);
}
} // namespace

RandomizerModuleBase::RandomizerModuleBase(Audio::Plugins::Tambrix::Randomizer::Preset& p)
    : preset(p), settings(p.stepRandomize), drumOverlay(Parameters::Connector(settings.noteNumbers)),
      sliceOverlay(Parameters::Connector(settings.slice)), stepOverlay(Parameters::Connector(settings.noteOnOff)),
      velocityOverlay(Parameters::Connector(settings.velocity))
{
}

void RandomizerModuleBase::placeOverlays()
{
    place(sliceOverlay, "SliceOverlay");
    place(drumOverlay, "DrumOverlay");
    place(stepOverlay, "StepOverlay");
    place(velocityOverlay, "VelocityOverlay");
}

RandomizerModule::RandomizerModule(Audio::Plugins::Tambrix::Randomizer::Preset& p)
    : RandomizerModuleBase(p), presetName(p), presetNavigation(p), slices(settings), steps(settings), drums(settings),
      velocity(settings)
{
    for (auto* c : std::initializer_list<juce::Component*>{&background, &gradient, &header})
        c->setInterceptsMouseClicks(false, false);
    addAll(*this, {&background, &gradient, &slices, &steps, &drums, &velocity, &header, &presetNavigation, &presetName,
                   &drumOverlay, &sliceOverlay, &stepOverlay, &velocityOverlay});
}

void RandomizerModule::resized()
{
    if (!Skins::isDarkMode())
        place(gradient, "SoundsGradient");
    place(background, "SoundsModuleBack");
    place(header, "SoundsHeader");
    place(presetNavigation, "RandomizerPresetNav");
    place(presetName, "RandomizerLabel");
    place(slices, "SliceRandomizerArea");
    placeOverlays();
    place(steps, "StepRandomizerArea");
    place(drums, "DrumRandomizerArea");
    place(velocity, "VelocityRandomizerArea");
}

MobileRandomizerModule::MobileRandomizerModule(Audio::Plugins::Tambrix::Randomizer::Preset& p)
    : RandomizerModuleBase(p), presetName(p), presetNavigation(p), slices(settings), steps(settings), drums(settings),
      velocity(settings)
{
    for (auto* c : std::initializer_list<juce::Component*>{&background, &presetHeader, &presetBack})
        c->setInterceptsMouseClicks(false, false);
    addAll(*this, {&background, &presetBack, &presetHeader, &slices, &steps, &drums, &velocity, &presetNavigation,
                   &presetName, &drumOverlay, &sliceOverlay, &stepOverlay, &velocityOverlay});
    presetName.name.label.relativeHeight = 0.023f;
    presetName.name.label.repaint();
}

void MobileRandomizerModule::resized()
{
    place(background, "RandomizerModuleback");
    place(presetBack, "MobileRandomizerPresetBack");
    place(presetHeader, "MobileRandomizerPresetHeader");
    place(presetNavigation, "MobileRandomizerPresetNav");
    place(presetName, "RandomizerLabel");
    place(slices, "SliceRandomizerArea");
    placeOverlays();
    place(steps, "StepRandomizerArea");
    place(drums, "DrumRandomizerArea");
    place(velocity, "VelocityRandomizerArea");
}
} // namespace TQ::GUI::Plugins::Tambrix
