#include "editor/sound/SoundsBack.h"

#include "gui/skins/Skins.h"
#include "sampler/kit/Pad.h"

namespace TQ::GUI::Plugins::Tambrix
{
namespace
{
std::unique_ptr<juce::Component> panel(const std::string& colourId, bool outlined)
{
    if (outlined)
        return std::make_unique<TXSolidFillStroke>(colourId);
    return std::make_unique<Generic::SolidFill>(colourId);
}
} // namespace

SoundsBack::SoundsBack(Audio::DrumSampler::Pad& pad, int drumIndex)
    : colourStrip(getDrumColourName(drumIndex).toStdString()), glow(pad.playback->postStrip, drumIndex)
{
    // Pictures and fills lie under the controls: they take no clicks.
    gradient.setInterceptsMouseClicks(false, false);
    colourStrip.setInterceptsMouseClicks(false, false);
}

juce::Component& SoundsBack::section(std::unique_ptr<juce::Component> p, const std::string& entry)
{
    p->setInterceptsMouseClicks(false, false);
    sections.emplace_back(std::move(p), entry);
    return *sections.back().first;
}

void SoundsBack::addInOrder(std::initializer_list<juce::Component*> panelsInOrder,
                            std::initializer_list<juce::Component*> above)
{
    addAndMakeVisible(panels);
    for (auto* c : panelsInOrder)
        panels.addAndMakeVisible(*c);
    for (auto* c : above)
        addAndMakeVisible(*c);
}

void SoundsBack::resized()
{
    // The panels' entries are laid out against this whole area.
    panels.setBounds(getLocalBounds());
    for (auto& [c, entry] : sections)
        place(*c, entry);
    if (gradientShown)
        place(gradient, "SoundsGradient");
    place(colourStrip, "SampleColor");
    place(glow, "SampleSectionBack");
}

DesktopSoundsBackBase::DesktopSoundsBackBase(Audio::DrumSampler::Pad& pad, int drumIndex, bool outlined)
    : SoundsBack(pad, drumIndex)
{
    gradientShown = !Skins::isDarkMode();
    auto& envelope = section(panel("AttackDecayBack", outlined), "AttackDecayBack");
    auto& pitch = section(panel("PitchFineBack", outlined), "PitchFineBack");
    auto& effects = section(panel("FXSectionBack", outlined), "FXSectionBack");
    auto& sends = section(panel("ReverbRoomBack", outlined), "ReverbRoomBack");
    auto& ground = section(panel("SoundsModule", false), "SoundsModuleBack");
    auto& header = section(panel("SoundsHeader", false), "SoundsHeader");
    auto& sample = section(panel("SampleSectionBack", false), "SampleSectionBack");
    auto& volume = section(panel("VolumeBack", outlined), "VolumeBack");
    auto& frame = section(panel("SampleAreaStroke", outlined), "SampleAreaStroke");
    addInOrder({&ground, &sample, &frame, &pitch, &envelope, &effects, &sends, &volume, &gradient, &colourStrip},
               {&glow, &header});
}

MobileSoundsBack::MobileSoundsBack(Audio::DrumSampler::Pad& pad, int drumIndex)
    : SoundsBack(pad, drumIndex), mono(Parameters::Connector(pad.params->mono))
{
    auto& sends = section(panel("ReverbRoomBack", true), "ReverbRoomBack");
    auto& ground = section(panel("SoundsModule", false), "SoundsModuleBack");
    auto& header = section(panel("SoundsHeader", false), "SoundsHeader");
    auto& sample = section(panel("SampleSectionBack", false), "SampleSectionBack");
    addInOrder({&ground, &sample, &sends, &gradient, &colourStrip, &header}, {&glow, &mono});
}

void MobileSoundsBack::resized()
{
    SoundsBack::resized();
    place(mono, "MonoDrum");
}
} // namespace TQ::GUI::Plugins::Tambrix
