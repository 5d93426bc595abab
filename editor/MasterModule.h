#pragma once

// The desktop master module: filter cutoff and resonance, crusher and
// compressor amounts, the master volume with a stereo level meter, and a
// header holding the audio-settings button (standalone program) or the
// stereo/multi-output switch (plug-ins). A bypass overlay dims the module
// (and takes its clicks) while the sampler stage runs and the master stage
// is off. While a control is pressed its value shows in a label over it,
// placed by the control's value entry ("MasterCutoffValue" and so on, in the
// design coordinates of the control's own entry).
//
// Threads: message thread.

#include "editor/toolbar/widgets/Captions.h"
#include "editor/toolbar/widgets/Shapes.h"
#include "editor/toolbar/widgets/Sliders.h"

#include "gui/base/components/OptionalComp.h"
#include "gui/skins/SolidFill.h"
#include "gui/images/Images.h"
#include "gui/meters/MeterBar.h"
#include "gui/sliders/Knobs.h"
#include "gui/sliders/TransparentSlider.h"
#include "gui/tooltips/ToolTips.h"
#include "gui/widgets/Widget.h"

#include <array>
#include <memory>

namespace TQ::Audio::Plugins::Tambrix
{
class State;
}

namespace TQ::GUI::Plugins::Tambrix
{
// The master volume: a handle over a rail picture, the left and right
// output levels between them, and an invisible slider over the whole widget
// (the top 30 % above the rail included).
class MasterSliderNoLabel : public Widget
{
public:
    MasterSliderNoLabel(const Parameters::Connector& volume, Audio::LevelMeterSource& levels);
    ~MasterSliderNoLabel() override;
    void resized() override;

    Parameters::Connector connector;
    Audio::LevelMeterSource& levels;
    OptionalComp background;
    VerticalSliderHandle handle;
    TransparentSlider slider;
    Visualizers::MeterBar leftMeter;
    Visualizers::MeterBar rightMeter;
};

class MasterHeader : public Widget
{
public:
    explicit MasterHeader(Audio::Plugins::Tambrix::State& state);
    ~MasterHeader() override;
    void resized() override;

    OptionalComp background;
    HeaderLabel title{"Master"};
    // A SettingsButton in the standalone program, else a StereoMultiToggle.
    OptionalComp option;
    bool standalone;
};

class DesktopMasterModule : public Widget
{
public:
    static constexpr int numKnobs = 4;

    explicit DesktopMasterModule(Audio::Plugins::Tambrix::State& state);
    ~DesktopMasterModule() override;
    void resized() override;

    Audio::Plugins::Tambrix::State& state;
    MasterHeader header;
    OptionalComp background;
    SVGImage gradient{"GradientLayer.svg", "BinaryData"};
    // Cutoff, Reso, Crush, Comp; each value label after its knob, so it lets
    // go of the knob first.
    std::array<std::unique_ptr<KnobLabel2>, numKnobs> knobs;
    std::array<std::unique_ptr<ToolTips::Label>, numKnobs> knobValues;
    ControlLabel volumeCaption{"Master"};
    MasterSliderNoLabel volume;
    ToolTips::Label volumeValue;
    OptionalComp overlay;

private:
    void overlayChanged();
    // The value label's popup, by the entry, over its control.
    void placeValueLabel(ToolTips::Label& label, juce::Component& control, const char* entry);
    Events::Listener overlayListener;
};

// The stage flags' rule as the module applies it.
bool isMasterOverlayShown(Audio::Plugins::Tambrix::State& state);

// The processor's output meter; a spare silent one without a processor.
Audio::LevelMeterSource& getMasterLevels(Audio::Plugins::Tambrix::State& state);
} // namespace TQ::GUI::Plugins::Tambrix
