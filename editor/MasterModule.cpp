/*
 * Builds the master controls on the kit's sampler parameters and lays them out by named entries,
 * except inside the volume widget, which uses fractions of its own size. The processor behind the
 * state decides two things: the header's option and the source of the meter levels. Bypass changes
 * arrive through the overlay broadcaster. A value label's bounds are worked out from its control's
 * size, so resized() places the controls first.
 */
#include "editor/MasterModule.h"

#include "editor/EditorRules.h"

#include "gui/base/layout/Layout.h"
#include "gui/skins/Skins.h"
#include "instrument/processor/Processor.h"
#include "instrument/state/State.h"

namespace TQ::GUI::Plugins::Tambrix
{
namespace
{
// Places c by fractions of its parent's size and does nothing without a parent. In a parent of 40
// by 200, {0.55, 0.3} and {0.45, 0.6} give x 22, y 60, width 18, height 120.
void placeIn(juce::Component& c, float x, float y, float w, float h)
{
    auto* parent = c.getParentComponent();
    if (parent == nullptr)
        return;
    Utils::placeWithin(c, {0.0f, 0.0f}, parent->getLocalBounds().getBottomRight().toFloat(), {x, y}, {w, h},
                       Utils::stretchToFit, 1.0);
}

bool isStandalone(Audio::Plugins::Tambrix::State& state)
{
    // A state with no processor, or with one of another class, fails the cast and counts as a
    // plug-in.
    if (auto* p = dynamic_cast<Audio::Plugins::Tambrix::Processor*>(state.processor))
        return p->isStandaloneProgram();
    return false;
}

Binaries::Resource picture(const char* name)
{
    return {name, "BinaryData"};
}

struct KnobRow
{
    const char* caption;
    const char* entry;
    const char* valueEntry;
};

// Row order is shared with knobParameter(): row i captions and places the knob bound to case i
// there, so both must change together.
constexpr KnobRow knobRows[DesktopMasterModule::numKnobs] = {
    {"Cutoff", "MasterCutoff", "MasterCutoffValue"},
    {"Reso", "MasterReso", "MasterResoValue"},
    {"Crush", "MasterCrush", "MasterCrushValue"},
    {"Comp", "MasterComp", "MasterCompValue"},
};

// The kit parameters of the knobs, in the order of the rows.
Audio::ParamHolderBase& knobParameter(Audio::DrumSampler::SamplerParams& params, int knob)
{
    switch (knob)
    {
    case 0: return params.filter.cutoff;
    case 1: return params.filter.reso;
    case 2: return params.masterCrush;
    default: return params.masterComp;
    }
}
} // namespace

Audio::LevelMeterSource& getMasterLevels(Audio::Plugins::Tambrix::State& state)
{
    // The cast drops const because the volume widget takes a plain reference. The static fallback
    // lives until the program exits, so a meter may keep the reference.
    if (auto* p = dynamic_cast<Audio::Plugins::Tambrix::Processor*>(state.processor))
        return const_cast<Audio::LevelMeterSource&>(p->getOutputMeter());
    static Audio::LevelMeterSource silent;
    return silent;
}

bool isMasterOverlayShown(Audio::Plugins::Tambrix::State& state)
{
    auto& stages = *state.kit.samplerState.liveEnable.pointer;
    return isMasterDimmed(stages.sampler.load(), stages.master.load());
}

// Members are built in declaration order, so connector and levels must stay declared ahead of the
// handle, slider and meters made from them.
MasterSliderNoLabel::MasterSliderNoLabel(const Parameters::Connector& volume, Audio::LevelMeterSource& source)
    : connector(volume), levels(source), handle(connector, picture("MasterSliderHandle.svg")), slider(connector),
      leftMeter(levels, 0), rightMeter(levels, 1)
{
    background.setImage(Skins::isDarkMode() ? "DarkModeMasterSliderBack.svg" : "MasterSliderBack.svg");
    background.setInterceptsMouseClicks(false, false);
    // The slider goes in last and so lies on top, where it gets the mouse before the handle and
    // meters.
    for (auto* c : std::initializer_list<juce::Component*>{&background, &leftMeter, &rightMeter, &handle, &slider})
        addAndMakeVisible(*c);
}

MasterSliderNoLabel::~MasterSliderNoLabel() = default;

void MasterSliderNoLabel::resized()
{
    // The drawn rail takes the band from 30 % to 90 % of the height; the
    // slider takes the mouse over all of it.
    placeIn(background, 0.0f, 0.3f, 1.0f, 0.6f);
    placeIn(handle, 0.0f, 0.3f, 1.0f, 0.6f);
    placeIn(slider, 0.0f, 0.0f, 1.0f, 1.0f);
    // Each meter takes 45 % of the width, which leaves the middle 10 % free between them.
    placeIn(leftMeter, 0.0f, 0.3f, 0.45f, 0.6f);
    placeIn(rightMeter, 0.55f, 0.3f, 0.45f, 0.6f);
}

MasterHeader::MasterHeader(Audio::Plugins::Tambrix::State& state) : standalone(isStandalone(state))
{
    if (standalone)
        option.setComp(std::make_unique<SettingsButton>());
    else
        option.setComp(
            std::make_unique<StereoMultiToggle>(Parameters::Connector(state.kit.samplerState.params.multiOut)));
    title.justification = juce::Justification::centredLeft;
    addAndMakeVisible(background);
    addAndMakeVisible(title);
    addAndMakeVisible(option);
    background.setSolidFill("MasterHeader");
}

MasterHeader::~MasterHeader() = default;

void MasterHeader::resized()
{
    Utils::fillParent(background);
    place(title, "MasterLabel");
    // The flag that chose the option in the constructor also picks its entry, so the two stay
    // matched.
    place(option, standalone ? "SettingsButton" : "StereoMultiToggle");
}

DesktopMasterModule::DesktopMasterModule(Audio::Plugins::Tambrix::State& s)
    : state(s), header(s), volume(Parameters::Connector(s.kit.samplerState.params.master), getMasterLevels(s)),
      volumeValue(volume, Parameters::Connector(s.kit.samplerState.params.master))
{
    auto& params = state.kit.samplerState.params;
    for (int i = 0; i < numKnobs; ++i)
    {
        auto& parameter = knobParameter(params, i);
        knobs[(size_t) i] = std::make_unique<KnobLabel2>(Parameters::Connector(parameter), knobRows[i].caption);
        knobValues[(size_t) i] = std::make_unique<ToolTips::Label>(*knobs[(size_t) i], Parameters::Connector(parameter));
        knobValues[(size_t) i]->placedByParent = true;
    }
    volumeValue.placedByParent = true;

    overlayListener.callback = [this] { overlayChanged(); };
    state.overlays.broadcaster.add(overlayListener);
    // Called once by hand, so that a module opened in the bypassed state starts with its overlay.
    overlayChanged();

    if (Skins::isDarkMode())
        background.setSolidFill("MasterModule");
    else
        background.setComp(std::make_unique<TXSolidFillStroke>("MasterModule"));

    gradient.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(background);
    addAndMakeVisible(gradient);
    addAndMakeVisible(header);
    addAndMakeVisible(volume);
    addAndMakeVisible(volumeCaption);
    for (auto& k : knobs)
        addAndMakeVisible(*k);
    // Last in, so the overlay covers the header, the knobs and the volume.
    addAndMakeVisible(overlay);
}

DesktopMasterModule::~DesktopMasterModule()
{
    // The callback captures this and must not run once the members start to go.
    overlayListener.detach();
}

void DesktopMasterModule::overlayChanged()
{
    if (isMasterOverlayShown(state))
    {
        overlay.setComp(std::make_unique<Shapes::BypassModuleOverlay>());
        // The overlay takes the clicks meant for the controls below it.
        overlay.setInterceptsMouseClicks(false, true);
    }
    else
        overlay.clearComp();
}

// Scales the entry's fractions by the control's size, then converts the result to the popup's
// parent. For a control of 80 by 100, fractions {0.25, 0.4, 0.5, 0.2} give {20, 40, 40, 20} inside
// the control. A popup with no parent is left alone.
void DesktopMasterModule::placeValueLabel(ToolTips::Label& label, juce::Component& control, const char* entryName)
{
    auto& popup = label.getPopup();
    auto* parent = popup.getParentComponent();
    if (parent == nullptr)
        return;
    // The entry is in the design coordinates of the control's entry: its
    // fractions of the control, wherever the popup itself lives (while shown,
    // in the editor).
    const auto fractions = scheme.entry(entryName).getRelative();
    const auto size = control.getLocalBounds().toFloat();
    const juce::Rectangle<float> inControl{fractions.getX() * size.getWidth(), fractions.getY() * size.getHeight(),
                                           fractions.getWidth() * size.getWidth(),
                                           fractions.getHeight() * size.getHeight()};
    Utils::setBoundsExact(popup, parent->getLocalArea(&control, inControl));
}

void DesktopMasterModule::resized()
{
    // The constructor makes the gradient visible in both skins; here it is hidden again in dark
    // mode.
    gradient.setVisible(!Skins::isDarkMode());
    if (!Skins::isDarkMode())
        place(gradient, "MasterGradient");
    Utils::fillParent(background);
    place(overlay, "MasterOverlay");
    place(header, "MasterHeader");
    for (int i = 0; i < numKnobs; ++i)
        place(*knobs[(size_t) i], knobRows[i].entry);
    place(volume, "MasterVolume");
    place(volumeCaption, "MasterVolumeLabel");

    // Runs after the controls are placed: sizes from an earlier layout would put the labels in the
    // wrong spot.
    for (int i = 0; i < numKnobs; ++i)
        placeValueLabel(*knobValues[(size_t) i], *knobs[(size_t) i], knobRows[i].valueEntry);
    placeValueLabel(volumeValue, volume, "MasterVolumeValue");
}
} // namespace TQ::GUI::Plugins::Tambrix
