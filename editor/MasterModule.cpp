#include "editor/MasterModule.h"

#include "editor/EditorRules.h"

#include "foundation/singletons/AppFunctions.h"
#include "gui/base/layout/Layout.h"
#include "gui/skins/Skins.h"
#include "gui/skins/SolidFill.h"
#include "instrument/processor/Processor.h"
#include "instrument/state/State.h"

namespace TQ::GUI::Plugins::Tambrix
{
namespace
{
void placeIn(juce::Component& c, float x, float y, float w, float h)
{
    auto* parent = c.getParentComponent();
    if (parent == nullptr)
        return;
    Utils::placeWithin(c, {0.0f, 0.0f}, parent->getLocalBounds().getBottomRight().toFloat(), {x, y}, {w, h},
                       Utils::stretchToFit, 1.0);
}

// The processor's output meter; a spare silent one without a processor.
Audio::LevelMeterSource& getLevels(Audio::Plugins::Tambrix::State& state)
{
    if (auto* p = dynamic_cast<Audio::Plugins::Tambrix::Processor*>(state.processor))
        return const_cast<Audio::LevelMeterSource&>(p->getOutputMeter());
    static Audio::LevelMeterSource silent;
    return silent;
}

bool isStandalone(Audio::Plugins::Tambrix::State& state)
{
    if (auto* p = dynamic_cast<Audio::Plugins::Tambrix::Processor*>(state.processor))
        return p->isStandaloneProgram();
    return false;
}
} // namespace

bool isMasterOverlayShown(Audio::Plugins::Tambrix::State& state)
{
    auto& stages = *state.kit.samplerState.liveEnable.pointer;
    return isMasterDimmed(stages.sampler.load(), stages.master.load());
}

MasterSliderNoLabel::MasterSliderNoLabel(const Parameters::Connector& volume, Audio::LevelMeterSource& levels)
    : connector(volume), slider(volume), leftMeter(levels), rightMeter(levels),
      handleListener(volume, [this] { resized(); })
{
    background.setImage(Skins::isDarkMode() ? "DarkModeMasterSliderBack.svg" : "MasterSliderBack.svg");
    handleImage.setInterceptsMouseClicks(false, false);
    for (auto* c : std::initializer_list<juce::Component*>{&background, &leftMeter, &rightMeter, &handleImage, &slider})
        addAndMakeVisible(*c);
}

MasterSliderNoLabel::~MasterSliderNoLabel() = default;

void MasterSliderNoLabel::resized()
{
    placeIn(background, 0.0f, 0.3f, 1.0f, 0.6f);
    placeIn(slider, 0.0f, 0.0f, 1.0f, 1.0f);
    placeIn(leftMeter, 0.0f, 0.3f, 0.45f, 0.6f);
    placeIn(rightMeter, 0.55f, 0.3f, 0.45f, 0.6f);
    // The handle travels the drawn band: its top at 0.3 for the maximum and at
    // 0.9 less its height for the minimum.
    const float handleHeight = 0.06f;
    const float top = 0.3f + (1.0f - connector.getValue()) * (0.6f - handleHeight);
    placeIn(handleImage, 0.0f, top, 1.0f, handleHeight);
}

MasterHeader::MasterHeader(Audio::Plugins::Tambrix::State& state) : standalone(isStandalone(state))
{
    if (standalone)
    {
        auto button = std::make_unique<PictureToggle>(
            [] {
                const auto f = AppFunctions::Manager::getInstance()->getFunction("Show Plugin Audio Settings");
                f();
            });
        button->setImages({"SettingsButtonOff.svg", "SettingsButtonOff.svg", "", "", "SettingsButtonOn.svg",
                           "SettingsButtonOn.svg"});
        option.setComp(std::move(button));
    }
    else
    {
        auto toggle = std::make_unique<PictureToggle>([] {});
        toggle->bind(Parameters::Connector(state.kit.samplerState.params.multiOut));
        toggle->setImages({"StereoMultiToggleOn.svg", "StereoMultiToggleOff.svg", "StereoMultiToggleOn.svg",
                           "StereoMultiToggleOff.svg", "StereoMultiToggleOn.svg", "StereoMultiToggleOff.svg"});
        option.setComp(std::move(toggle));
    }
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
    place(option, standalone ? "SettingsButton" : "StereoMultiToggle");
}

DesktopMasterModule::Knob::Knob(const Parameters::Connector& c, const juce::String& label)
    : connector(c), slider(c), caption(label), listener(c, [this] { repaint(); })
{
    caption.relativeHeight = 0.02f;
    addAndMakeVisible(caption);
    addAndMakeVisible(slider);
}

void DesktopMasterModule::Knob::resized()
{
    slider.setBounds(getLocalBounds());
    caption.setBounds(getLocalBounds().removeFromBottom(getHeight() / 4));
}

void DesktopMasterModule::Knob::paint(juce::Graphics& g)
{
    // A ring from -135 to +135 degrees with the value's arc lit.
    auto area = getLocalBounds().toFloat();
    area = area.withTrimmedBottom(area.getHeight() / 4).reduced(4.0f);
    const float size = juce::jmin(area.getWidth(), area.getHeight());
    const auto ring = area.withSizeKeepingCentre(size, size);
    const float start = -juce::MathConstants<float>::pi * 0.75f;
    const float end = juce::MathConstants<float>::pi * 0.75f;
    const float value = start + connector.getValue() * (end - start);
    juce::Path track, lit;
    track.addCentredArc(ring.getCentreX(), ring.getCentreY(), size / 2 - 3, size / 2 - 3, 0, start, end, true);
    lit.addCentredArc(ring.getCentreX(), ring.getCentreY(), size / 2 - 3, size / 2 - 3, 0, start, value, true);
    const juce::PathStrokeType stroke(3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    g.setColour(juce::Colour(0xff50508c));
    g.strokePath(track, stroke);
    g.setColour(juce::Colour(0xffd7dbf6));
    g.strokePath(lit, stroke);
    const auto tip = ring.getCentre().getPointOnCircumference(size / 2 - 10, value);
    g.drawLine({ring.getCentre(), tip}, 2.0f);
}

DesktopMasterModule::DesktopMasterModule(Audio::Plugins::Tambrix::State& s)
    : state(s), header(s),
      volume(Parameters::Connector(s.kit.samplerState.params.master), getLevels(s))
{
    auto& params = state.kit.samplerState.params;
    knobs[0] = std::make_unique<Knob>(Parameters::Connector(params.filter.cutoff), "Cutoff");
    knobs[1] = std::make_unique<Knob>(Parameters::Connector(params.filter.reso), "Reso");
    knobs[2] = std::make_unique<Knob>(Parameters::Connector(params.masterCrush), "Crush");
    knobs[3] = std::make_unique<Knob>(Parameters::Connector(params.masterComp), "Comp");

    overlayListener.callback = [this] { overlayChanged(); };
    state.overlays.broadcaster.add(overlayListener);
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
    addAndMakeVisible(overlay);
}

DesktopMasterModule::~DesktopMasterModule()
{
    overlayListener.detach();
}

void DesktopMasterModule::overlayChanged()
{
    if (isMasterOverlayShown(state))
    {
        overlay.setComp(std::make_unique<BypassModuleOverlay>());
        // The overlay takes the clicks meant for the controls below it.
        overlay.setInterceptsMouseClicks(false, true);
    }
    else
        overlay.clearComp();
}

void DesktopMasterModule::resized()
{
    gradient.setVisible(!Skins::isDarkMode());
    if (!Skins::isDarkMode())
        place(gradient, "MasterGradient");
    Utils::fillParent(background);
    place(overlay, "MasterOverlay");
    place(header, "MasterHeader");
    const char* entries[] = {"MasterCutoff", "MasterReso", "MasterCrush", "MasterComp"};
    for (int i = 0; i < 4; ++i)
        place(*knobs[std::size_t(i)], entries[i]);
    place(volume, "MasterVolume");
    place(volumeCaption, "MasterVolumeLabel");
}
} // namespace TQ::GUI::Plugins::Tambrix
