#pragma once

// The sample part of the sound editor for one pad: what the pad plays and how
// to change it. The selector shows one factory sample with its arrows and
// list, two of them for a two-layer pad, or the user's own sample with a
// button that puts the pad's default sound back. The load button and a drop
// make a file the pad's sound; the layer mix shows while the pad has two
// layers, and the one-shot switch moves with the layer count. Both the area
// and its selector rebuild their variable parts whenever the pad says that
// its layers changed.
//
// Threads: message thread.

#include "editor/toolbar/widgets/Composites.h"
#include "editor/toolbar/widgets/ImageButtons.h"

#include "foundation/events/Broadcaster.h"
#include "gui/base/components/OptionalComp.h"
#include "gui/buttons/ImageToggle.h"
#include "gui/images/Images.h"
#include "gui/input/FileDragger.h"
#include "gui/labels/CustomLabel.h"
#include "gui/skins/SolidFill.h"
#include "gui/tooltips/ToolTips.h"
#include "gui/widgets/Widget.h"
#include "sampler/samples/SampleParam.h"

#include <memory>

namespace TQ::Audio::DrumSampler
{
class Pad;
class PadParams;
namespace Sample
{
class FileBuffer;
}
} // namespace TQ::Audio::DrumSampler

namespace TQ::GUI::Plugins::Tambrix
{
// What the selector shows for the pad as it is now.
enum class SampleView
{
    none,
    single,
    dual,
    custom
};
SampleView getSampleView(const Audio::DrumSampler::Pad& pad);

// What the load button's chooser does with the chosen file: the drop's road,
// so the load decodes on the pool, refuses and records ("Load Custom Sample")
// as a drop on a pad does. When the area went while the chooser was open
// (another pad selected), the fallback (the chooser's parent, inside the
// editor) finds the history and the pad still takes the file.
void loadChosenSample(juce::Component* area, juce::Component* fallback, Audio::DrumSampler::Pad& pad,
                      const juce::File& file);

class SingleSampleKnob : public Widget
{
public:
    SingleSampleKnob(Audio::DrumSampler::Pad& pad, int drumIndex);
    void resized() override;

    Audio::DrumSampler::SampleParam sampleParam;
    NextPrevOSCWidget selector;
    SVGImage icon;
    Labels::ParamValue name;
};

class DualSampleKnob : public Widget
{
public:
    DualSampleKnob(Audio::DrumSampler::Pad& pad, int drumIndex);
    void resized() override;

    Audio::DrumSampler::SampleParam leftParam, rightParam;
    NextPrevOSCWidget leftSelector, rightSelector;
    SVGImage icon;
    Labels::ParamValue leftName, rightName;
};

class CustomSampleView : public Widget
{
public:
    CustomSampleView(Audio::DrumSampler::Pad& pad, const Audio::DrumSampler::Sample::FileBuffer& sample);
    void resized() override;

    // Puts the pad's default sound back, after the click that asked for it
    // (the view goes with the old layers): one undo step, "Reset Sample".
    void closeClicked();

    Audio::DrumSampler::Pad& pad;
    CustomLabel name;
    Buttons::ImageFuncToggle closeButton;
    SVGImage icon{"UserSampleIcon.svg", "BinaryData"};
};

class SampleSelector : public Widget
{
public:
    SampleSelector(Audio::DrumSampler::Pad& pad, int drumIndex);
    ~SampleSelector() override;
    void resized() override;

    // Builds the view for the pad's layers now, whatever was shown.
    void listener();

    juce::Component* getView() const { return viewSlot.getComp(); }

    Audio::DrumSampler::Pad& pad;
    const int drumIndex;
    OptionalComp viewSlot;
    // Only its outline shows in the light skin ("Placer" is transparent).
    TXSolidFillStroke backdrop{"Placer"};

private:
    Events::Listener padListener;
};

class SampleArea : public Widget, public FileDragger
{
public:
    SampleArea(Audio::DrumSampler::Pad& pad, int drumIndex);
    ~SampleArea() override;
    void resized() override;
    void paintOverChildren(juce::Graphics& g) override;

    // The mix control and its caption follow the layer count.
    void listener();
    // Opens the chooser; a chosen file becomes the pad's sample as a drop does.
    void loadSampleToPad();

    juce::Component* getMixControl() const { return mixSlot.getComp(); }

    Audio::DrumSampler::Pad& pad;
    const int drumIndex;
    LoadButton loadSample;
    SampleSelector selector;
    OptionalComp mixSlot, mixLabelSlot;
    ToolTips::Label mixValue;
    OneShotButton oneShot;

private:
    Events::Listener padListener;
};
} // namespace TQ::GUI::Plugins::Tambrix
