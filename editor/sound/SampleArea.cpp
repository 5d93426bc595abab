/*
 * Shows what one pad plays and lets the user change it. The pad's layers are sorted into four
 * cases, and the selector builds the view that fits; the area around it adds the load button, the
 * one-shot switch and a mix control that exists only from two layers up. Both the selector and the
 * area listen to the pad's playback broadcaster, so code that changes the layers has to trigger it
 * afterwards. The sample views are built from the layers themselves, which is why they are
 * replaced on a change and not updated.
 */
#include "editor/sound/SampleArea.h"

#include "editor/sound/ControlArea.h"

#include "editor/toolbar/kit/CustomSampleLoad.h"
#include "editor/toolbar/kit/PadAudition.h"
#include "editor/toolbar/widgets/Captions.h"
#include "editor/toolbar/widgets/Sliders.h"
#include "editor/toolbar/widgets/ValueBars.h"

#include "foundation/files/DevFolder.h"
#include "gui/base/undo/UndoLookup.h"
#include "gui/helpers/Helpers.h"
#include "gui/popups/PopupContainer.h"
#include "gui/skins/Skins.h"
#include "sampler/kit/Pad.h"
#include "sampler/samples/SampleSources.h"

namespace TQ::GUI::Plugins::Tambrix
{
namespace
{
using Connector = Parameters::Connector;

// Non-null only for a pad with exactly one layer whose source is a FileBuffer, the same condition
// under which getSampleView answers custom.
const Audio::DrumSampler::Sample::FileBuffer* userSample(const Audio::DrumSampler::Pad& pad)
{
    if (pad.layers.size() != 1)
        return nullptr;
    return dynamic_cast<const Audio::DrumSampler::Sample::FileBuffer*>(pad.layers[0].sample.sample.get().get());
}

// The height passed in counts only on desktop; the forced mobile layout uses 0.023 for every name.
// Clicks pass through the label to what lies behind it.
void styleSampleName(CustomLabel& label, float desktopHeight)
{
    label.font = getControlTypeface();
    label.colour = juce::Colour(0xffd7dbf6);
    label.relativeHeight = DevFolder::isMobileForced() ? 0.023f : desktopHeight;
    label.setInterceptsMouseClicks(false, false);
}

// The search starts at the component itself, so a T passed in is returned as its own ancestor.
template <class T> juce::Component* findAncestor(juce::Component* c)
{
    for (; c != nullptr; c = c->getParentComponent())
        if (dynamic_cast<T*>(c) != nullptr)
            return c;
    return nullptr;
}

} // namespace

void loadChosenSample(juce::Component* area, juce::Component* fallback, Audio::DrumSampler::Pad& pad,
                      const juce::File& file)
{
    // The area is preferred while it exists. With both pointers null the file is dropped and the
    // pad stays as it was.
    if (auto* view = area != nullptr ? area : fallback)
        CustomSample::load(*view, pad, file);
}

// The layer count decides before the kind of source: two or more layers give dual even if one of
// them holds a user file. Only a lone layer is told apart by its source's type.
SampleView getSampleView(const Audio::DrumSampler::Pad& pad)
{
    const auto n = pad.layers.size();
    if (n == 0)
        return SampleView::none;
    if (n >= 2)
        return SampleView::dual;
    // A null source fails both casts and ends as none, so no separate check is needed.
    const auto* source = pad.layers[0].sample.sample.get().get();
    if (dynamic_cast<const Audio::DrumSampler::Sample::Binary*>(source) != nullptr)
        return SampleView::single;
    if (dynamic_cast<const Audio::DrumSampler::Sample::FileBuffer*>(source) != nullptr)
        return SampleView::custom;
    return SampleView::none;
}

// ---- Views ----

SingleSampleKnob::SingleSampleKnob(Audio::DrumSampler::Pad& pad, int drumIndex)
    : sampleParam(pad.layers[0], this), selector(Connector(sampleParam)),
      icon(getDrumIconName(drumIndex), "BinaryData"), name(Connector(sampleParam))
{
    styleSampleName(name, 0.017f);
    // Icon and name are added after the selector and so lie in front of it; letting clicks through
    // keeps the selector usable beneath them.
    icon.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(selector);
    addAndMakeVisible(icon);
    addAndMakeVisible(name);
}

void SingleSampleKnob::resized()
{
    place(selector, "SampleKnob");
    place(icon, "DrumIcon");
    place(name, "SampleName");
}

// Needs a pad with at least two layers, since layers 0 and 1 are read unchecked. A third layer
// would get no selector here.
DualSampleKnob::DualSampleKnob(Audio::DrumSampler::Pad& pad, int drumIndex)
    : leftParam(pad.layers[0], this), rightParam(pad.layers[1], this), leftSelector(Connector(leftParam)),
      rightSelector(Connector(rightParam)), icon(getDrumIconName(drumIndex), "BinaryData"),
      leftName(Connector(leftParam)), rightName(Connector(rightParam))
{
    styleSampleName(leftName, 0.016f);
    styleSampleName(rightName, 0.016f);
    icon.setInterceptsMouseClicks(false, false);
    for (auto* c : std::initializer_list<juce::Component*>{&leftSelector, &icon, &rightSelector, &leftName, &rightName})
        addAndMakeVisible(*c);
}

void DualSampleKnob::resized()
{
    place(leftSelector, "LeftSampleKnob");
    place(rightSelector, "RightSampleKnob");
    place(icon, "DualDrumIcon");
    place(leftName, "LeftSample");
    place(rightName, "RightSample");
}

CustomSampleView::CustomSampleView(Audio::DrumSampler::Pad& p, const Audio::DrumSampler::Sample::FileBuffer& sample)
    : pad(p), name(sample.name), closeButton([this] { closeClicked(); })
{
    name.relativeHeight = DevFolder::isMobileForced() ? 0.023f : 0.019f;
    name.setInterceptsMouseClicks(false, false);
    const Binaries::Resource hover{"DeleteButtonHover.svg"}, off{"DeleteButtonOff.svg"};
    closeButton.display.setImages({hover, off, hover, hover, off, hover});
    icon.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(name);
    addAndMakeVisible(closeButton);
    addAndMakeVisible(icon);
}

void CustomSampleView::resized()
{
    place(name, "CustomSampleName");
    place(closeButton, "CustomSampleClose");
    place(icon, "CustomDrumIcon");
}

void CustomSampleView::closeClicked()
{
    // The reset deletes this view, so it runs after the click; the undo step
    // keeps a later undo from silently bringing the user sample back.
    auto* padRecord = &pad;
    Undo::performAsyncAction(Ref<juce::Component>(this), "Reset Sample",
                             [padRecord]
                             {
                                 padRecord->initPadFunc(*padRecord);
                                 // The trigger makes the selector and the area rebuild from the
                                 // reset layers. It has to follow initPadFunc, or they would read
                                 // the old ones.
                                 padRecord->playback->broadcaster.trigger();
                             });
}

// ---- Selector ----

SampleSelector::SampleSelector(Audio::DrumSampler::Pad& p, int drum) : pad(p), drumIndex(drum)
{
    backdrop.setInterceptsMouseClicks(false, false);
    padListener.callback = [this] { listener(); };
    pad.playback->broadcaster.add(padListener);
    // The broadcaster reports only later changes, so the first view is built by hand.
    listener();
    if (!Skins::isDarkMode())
        addAndMakeVisible(backdrop);
    // Added after the backdrop, so the view stays in front of it.
    addAndMakeVisible(viewSlot);
}

SampleSelector::~SampleSelector()
{
    // The callback captures this, so it must be detached before the members it uses are destroyed.
    padListener.detach();
}

void SampleSelector::listener()
{
    // The old view goes before a new one is made. For none nothing follows, and the slot stays
    // empty.
    viewSlot.clearComp();
    switch (getSampleView(pad))
    {
    case SampleView::single: viewSlot.setComp(std::make_unique<SingleSampleKnob>(pad, drumIndex)); break;
    case SampleView::dual: viewSlot.setComp(std::make_unique<DualSampleKnob>(pad, drumIndex)); break;
    // The dereference holds because custom implies one layer with a FileBuffer, which is when
    // userSample finds it.
    case SampleView::custom: viewSlot.setComp(std::make_unique<CustomSampleView>(pad, *userSample(pad))); break;
    case SampleView::none: break;
    }
}

void SampleSelector::resized()
{
    backdrop.setBounds(getLocalBounds());
    viewSlot.setBounds(getLocalBounds());
}

// ---- Area ----

SampleArea::SampleArea(Audio::DrumSampler::Pad& p, int drum)
    : pad(p), drumIndex(drum), loadSample([this] { loadSampleToPad(); }), selector(p, drum),
      mixValue(mixSlot, Connector(p.params->layerMix)), oneShot(Connector(p.params->oneShot))
{
    // The label is attached to the slot and not to the mix control, so it outlives each rebuild of
    // that control.
    mixValue.placedByParent = true;
    padListener.callback = [this] { listener(); };
    pad.playback->broadcaster.add(padListener);
    // This first call also runs resized, but the area has no parent yet, so placeValuePopup
    // returns early and the pop-up waits for a later layout.
    listener();
    Helpers::initFileDrag(*this, pad);
    setInterceptsMouseClicks(true, true);
    for (auto* c : std::initializer_list<juce::Component*>{&loadSample, &selector, &mixSlot, &mixLabelSlot, &oneShot})
        addAndMakeVisible(*c);
}

SampleArea::~SampleArea()
{
    padListener.detach();
}

void SampleArea::listener()
{
    if (pad.layers.size() < 2)
    {
        mixSlot.clearComp();
        mixLabelSlot.clearComp();
    }
    else
    {
        const Connector mix(pad.params->layerMix);
        if (DevFolder::isMobileForced())
            mixSlot.setComp(std::make_unique<BipolarPowerBar>(mix));
        else
            mixSlot.setComp(std::make_unique<MiniSlider>(mix));
        mixLabelSlot.setComp(std::make_unique<ControlLabel>("Mix"));
    }
    // The area's own bounds have not changed, so no layout would follow by itself; the new mix
    // control and the one-shot switch, whose entry depends on the layer count, need one.
    resized();
}

void SampleArea::loadSampleToPad()
{
    auto* chooserParent = findAncestor<PopupContainer>(this);
    // Either component may be deleted while the chooser is open. Safe pointers then turn null, and
    // loadChosenSample picks whichever is left.
    juce::Component::SafePointer<juce::Component> area(this), parent(chooserParent);
    auto* padRecord = &pad;
    // The chooser's parent is the editor: its result is dropped when the
    // editor closed, while the pad, which lives in the state, is still there.
    GUI::Helpers::launchFileBrowser(
        [area, parent, padRecord](juce::File file)
        { loadChosenSample(area.getComponent(), parent.getComponent(), *padRecord, file); },
        juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
        Ref<juce::Component>(chooserParent != nullptr ? chooserParent : this), "Load Custom Sample", juce::File(),
        "*.wav;*.aiff;*.flac");
}

void SampleArea::resized()
{
    place(loadSample, "LoadSample");
    place(selector, "LayerKnob");
    place(mixSlot, "LayerMix");
    place(mixLabelSlot, "LayerMixLabel");
    // One layer uses OneShotSingle and two use OneShot, the same limit of two that decides whether
    // the mix control exists.
    place(oneShot, pad.layers.size() < 2 ? "OneShotSingle" : "OneShot");
    placeValuePopup(*this, mixValue, "MixValue");
}

void SampleArea::paintOverChildren(juce::Graphics& g)
{
    Widget::paintOverChildren(g);
    // Drawn over the children, so the whole area lightens during a drag: alpha 0x80 is 128 of 255,
    // about half white.
    if (dragging)
        g.fillAll(juce::Colour(0x80ffffff));
}
} // namespace TQ::GUI::Plugins::Tambrix
