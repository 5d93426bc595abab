#pragma once

// The tablet master module: the master volume with its stereo meters, four
// vertical bars for the master filter cutoff and resonance, crush and
// compressor, a header like the desktop's, and a dimming overlay (which takes
// every touch) while the sampler runs with the master stage off.
//
// While a control is pressed its value shows in a label placed by the
// control's value entry ("MasterCutoffValue" and so on). Those entries name
// the editor's design space ("Plugin") as their parent, so they are measured
// against the editor and not against the small bar they belong to. The module
// hosts the labels itself, over every control and unclipped by any of them.
//
// Threads: message thread.

#include "editor/MasterModule.h"
#include "editor/toolbar/widgets/Captions.h"
#include "editor/toolbar/widgets/ValueBars.h"

#include "gui/base/components/OptionalComp.h"
#include "gui/images/Images.h"
#include "gui/layout/Dimensions.h"
#include "gui/meters/MeterBar.h"
#include "gui/popups/PopupContainer.h"
#include "gui/skins/SolidFill.h"
#include "gui/sliders/TransparentSlider.h"
#include "gui/tooltips/ToolTips.h"
#include "gui/widgets/Widget.h"

#include "foundation/events/Broadcaster.h"

namespace TQ::Audio::Plugins::Tambrix
{
class State;
}

namespace TQ::GUI::Plugins::Tambrix
{
// The master volume: two bars showing the value, the left and right output
// levels over them, and an invisible slider on top that reaches 30 % of the
// height below the control, so that everything from 30 % down drags it.
class MasterSliderPowerBar : public Widget
{
public:
    MasterSliderPowerBar(const Parameters::Connector& volume, Audio::LevelMeterSource& levels);
    ~MasterSliderPowerBar() override;
    void resized() override;

    Parameters::Connector connector;
    Audio::LevelMeterSource& levels;
    PowerBar leftBar;
    PowerBar rightBar;
    TransparentSlider slider;
    Visualizers::MeterBar leftMeter;
    Visualizers::MeterBar rightMeter;
};

class MobileMasterModule : public Widget, public PopupContainer
{
public:
    explicit MobileMasterModule(Audio::Plugins::Tambrix::State& state);
    ~MobileMasterModule() override;
    void resized() override;

    // Menus opened from inside keep the editor's look.
    juce::LookAndFeel& getPopupLookAndFeel() override;

    Audio::Plugins::Tambrix::State& state;
    MasterHeader header;
    TXSolidFillStroke background{"MasterModule"};
    SVGImage gradient{"GradientLayer.svg", "BinaryData"};
    Generic::SolidFill labelBack1{"SoundsLabelHeader"};
    Generic::SolidFill labelBack2{"SoundsLabelHeader"};
    Generic::SolidFill labelBack3{"SoundsLabelHeader"};
    TXSolidFillStroke volumeBack{"VolumeBack"};
    ControlLabel volumeLabel{"Master"};
    MasterSliderPowerBar volume;
    ToolTips::Label volumeValue;
    PowerBar cutoffBar;
    PowerBar resoBar;
    PowerBar crushBar;
    PowerBar compBar;
    // Each after its bar, so it lets go of the bar first.
    ToolTips::Label cutoffValue;
    ToolTips::Label resoValue;
    ToolTips::Label crushValue;
    ToolTips::Label compValue;
    ControlLabel cutoffLabel{"Cutoff"};
    ControlLabel resoLabel{"Reso"};
    ControlLabel crushLabel{"Crush"};
    ControlLabel compLabel{"Comp"};
    OptionalComp overlayHost;

private:
    void overlayChanged();
    void placeValueLabel(ToolTips::Label& label, juce::Component& control, const char* entry);

    Events::Listener overlayListener;
};

// Where a value label's entry puts it, in the coordinates of `target`: an
// entry whose parent is the editor's design space ("Plugin") is taken in the
// nearest bounds reference above the control (the editor), any other entry
// in the control it belongs to.
juce::Rectangle<float> getValueLabelArea(const Dimensions::Entry& entry, juce::Component& control,
                                         juce::Component& target);
} // namespace TQ::GUI::Plugins::Tambrix
