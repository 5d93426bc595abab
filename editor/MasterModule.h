#pragma once

// The desktop master module: filter cutoff and resonance, crusher and
// compressor amounts, the master volume with a stereo level meter, and a
// header holding the audio-settings button (standalone program) or the
// stereo/multi-output switch (plug-ins). A bypass overlay dims the module
// (and takes its clicks) while the sampler stage runs and the master stage
// is off.
//
// Threads: message thread.

#include "editor/Placeholder.h"
#include "editor/Seams.h"
#include "editor/toolbar/widgets/Captions.h"

#include "gui/base/components/OptionalComp.h"
#include "gui/images/Images.h"
#include "gui/meters/MeterBar.h"
#include "gui/sliders/TransparentSlider.h"
#include "gui/widgets/Widget.h"

#include <array>
#include <memory>

namespace TQ::Audio::Plugins::Tambrix
{
class State;
}

namespace TQ::GUI::Plugins::Tambrix
{
// Fills its bounds with black at alpha 0x80 and eats every click.
class BypassModuleOverlay : public juce::Component
{
public:
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colour(0x80000000)); }
};

class MasterSliderNoLabel : public Widget
{
public:
    MasterSliderNoLabel(const Parameters::Connector& volume, Audio::LevelMeterSource& levels);
    ~MasterSliderNoLabel() override;
    void resized() override;

    Parameters::Connector connector;
    OptionalComp background;
    SVGImage handleImage{"MasterSliderHandle.svg", "BinaryData"};
    TransparentSlider slider;
    Visualizers::MeterBar leftMeter;
    Visualizers::MeterBar rightMeter;

private:
    Parameters::Listener handleListener;
};

class MasterHeader : public Widget
{
public:
    explicit MasterHeader(Audio::Plugins::Tambrix::State& state);
    ~MasterHeader() override;
    void resized() override;

    OptionalComp background;
    HeaderLabel title{"Master"};
    OptionalComp option;
    bool standalone;
};

class DesktopMasterModule : public Widget
{
public:
    explicit DesktopMasterModule(Audio::Plugins::Tambrix::State& state);
    ~DesktopMasterModule() override;
    void resized() override;

    // A knob with its caption: the stand-in of the kit's labelled knob.
    struct Knob : juce::Component
    {
        Knob(const Parameters::Connector& c, const juce::String& label);
        void paint(juce::Graphics& g) override;
        void resized() override;
        Parameters::Connector connector;
        TransparentSlider slider;
        HeaderLabel caption;
        Parameters::Listener listener;
    };

    Audio::Plugins::Tambrix::State& state;
    MasterHeader header;
    OptionalComp background;
    SVGImage gradient{"GradientLayer.svg", "BinaryData"};
    std::array<std::unique_ptr<Knob>, 4> knobs;
    HeaderLabel volumeCaption{"Master"};
    MasterSliderNoLabel volume;
    OptionalComp overlay;

private:
    void overlayChanged();
    Events::Listener overlayListener;
};

// The stage flags' rule as the module applies it.
bool isMasterOverlayShown(Audio::Plugins::Tambrix::State& state);
} // namespace TQ::GUI::Plugins::Tambrix
