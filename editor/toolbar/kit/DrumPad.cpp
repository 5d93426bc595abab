/*
 * Builds one pad of the kit, whose click and dimming change meaning with the brush in effect.
 * Normally a click selects the pad's drum, and the overlay dims a pad that is switched off. With
 * the randomize brush a click adds the drum to possibleNotes or removes it, and the overlay dims
 * drums outside that list. The parameter objects make this choice from a shared DrumPadRef, so the
 * pad's listeners only show or hide parts in its slots.
 */
#include "editor/toolbar/kit/DrumPad.h"

#include "editor/toolbar/widgets/Sliders.h"

#include "gui/skins/Skins.h"
#include "instrument/state/PadMappingParam.h"
#include "instrument/state/State.h"
#include "sequencer/random/StepRandomize.h"

#include "foundation/files/DevFolder.h"

#include <algorithm>

namespace TQ::GUI::Plugins::Tambrix
{
namespace
{
// The forced mobile look is tested first and so wins over dark mode.
Buttons::ImageSet padImages()
{
    const auto r = [](const char* name) { return Binaries::Resource{name, "BinaryData"}; };
    // Entries left empty fall back to the normal picture of their value.
    if (DevFolder::isMobileForced())
        // A touch shows the selected face at once.
        return {r("MobilePadSelected.svg"), r("MobilePadBack.svg"), {}, r("MobilePadSelected.svg"), {}, {}};
    if (Skins::isDarkMode())
        return {r("DarkModePadSelected.svg"), r("DarkModePadBack.svg"), {}, r("DarkModePadHover.svg"), {}, {}};
    return {r("PadBackSelected.svg"), r("PadBack.svg"), {}, r("PadBackHover.svg"), {}, {}};
}

// The bypass overlay in the pad's own shape; like every part over the pad it
// lets the clicks through, so a dimmed pad still plays and selects.
struct PadDimmer : Shapes::BypassModuleOverlay
{
    // The colour set below has alpha 0x80, 128 of 255, so the pad shows through at about half
    // strength.
    PadDimmer() { setInterceptsMouseClicks(false, false); }
    void paint(juce::Graphics& g) override
    {
        g.setColour(juce::Colour(0x80000000));
        fillPadShape(g, getLocalBounds());
    }
};

// Bends an index outside the kit to the nearest pad: with 16 pads, 20 gives pad 15 and -1 gives
// pad 0. The kit must hold at least one pad, or the clamp would have an upper bound below its
// lower one.
Audio::DrumSampler::Pad& padOf(Audio::DrumSampler::Pads& pads, int index)
{
    return pads[std::clamp(index, 0, pads.size() - 1)];
}
} // namespace

bool DrumPadRef::randomizing() const
{
    return uiState.getCurrentMode() == Sequencer::UIState::randomize;
}

// Without a randomizer no drum counts as selected, so in randomize mode each pad then shows
// unselected and dimmed.
bool DrumPadRef::inRandomizerSelection() const
{
    if (uiState.randomizer == nullptr)
        return false;
    const auto& drums = uiState.randomizer->possibleNotes;
    return std::find(drums.begin(), drums.end(), drumIndex) != drums.end();
}

// In randomize mode several pads can be lit at once; otherwise only the one whose drum is the
// selected one.
float DrumPadSelectedParam::getValue() const
{
    if (ref.randomizing())
        return ref.inRandomizerSelection() ? 1.0f : 0.0f;
    return ref.pads.selected.getIntValue() == ref.drumIndex ? 1.0f : 0.0f;
}

void DrumPadSelectedParam::setValueNotifyingHost(float x)
{
    if (ref.randomizing())
    {
        if (ref.uiState.randomizer == nullptr)
            return;
        auto& drums = ref.uiState.randomizer->possibleNotes;
        if (x > 0.0f)
        {
            // Keeps the drum in the list once at most, however often the value is set.
            if (!ref.inRandomizerSelection())
                drums.push_back(ref.drumIndex);
        }
        else
            drums.erase(std::remove(drums.begin(), drums.end(), ref.drumIndex), drums.end());
        // Leaves here so that picking drums for the randomizer does not change the selected pad.
        return;
    }
    // A zero is ignored: a pad loses the selection only when another one takes it, so one drum
    // stays selected.
    if (x > 0.0f)
        ref.pads.selected.setIntValue(std::clamp(ref.drumIndex, 0, 15));
}

// The value is 1 when the pad is to be dimmed, the reverse of being enabled or picked.
float DrumOverlayParam::getValue() const
{
    if (ref.randomizing())
        return ref.inRandomizerSelection() ? 0.0f : 1.0f;
    return padOf(ref.pads, ref.drumIndex).playback->enabled.load() ? 0.0f : 1.0f;
}

DrumPad::DrumPad(Audio::Plugins::Tambrix::State& s, Audio::DrumSampler::Pads& p, Sequencer::UIState::State& ui,
                 int index)
    : ref{s, p, ui, index}, drumIndex(index), select(Parameters::Connector(selectedParam)),
      icon(getDrumIconName(index), "BinaryData"), colourMark(getDrumColourName(index).toStdString()),
      player(p, index, s.kit.samplerState.noteQueue, select.toggle, ui),
      meter(padOf(p, index).playback->postStrip, index)
{
    // Reacts to the press instead of waiting for the release.
    select.toggle.clickOnDown = true;
    select.display.setImages(padImages());
    if (DevFolder::isMobileForced())
        icon.setPlacement(juce::RectanglePlacement::centred);

    Helpers::initFileDrag(*this, padOf(p, index));

    // Every click on the pad reaches the select toggle; only the note editor
    // takes its own.
    for (juce::Component* c : {static_cast<juce::Component*>(&icon), static_cast<juce::Component*>(&colourMark),
                               static_cast<juce::Component*>(&meter), static_cast<juce::Component*>(&overlaySlot)})
        c->setInterceptsMouseClicks(false, false);
    // The slot itself lets clicks through to the toggle, but a child inside it, the note editor,
    // still receives them.
    midiMapSlot.setInterceptsMouseClicks(false, true);

    // The order is also the stacking order, back to front: the overlay comes last so that it dims
    // all the other parts.
    for (juce::Component* c : {static_cast<juce::Component*>(&select), static_cast<juce::Component*>(&icon),
                               static_cast<juce::Component*>(&colourMark), static_cast<juce::Component*>(&meter),
                               static_cast<juce::Component*>(&midiMapSlot),
                               static_cast<juce::Component*>(&overlaySlot)})
        addAndMakeVisible(c);

    midiMapListener = std::make_unique<Parameters::Listener>(
        Parameters::Connector(ui.midiMapParam), [this] { midiMapChanged(); }, true);
    padOnOffListener = std::make_unique<Parameters::Listener>(
        Parameters::Connector(overlayParam), [this] { padOnOffChanged(); }, true);
}

DrumPad::~DrumPad()
{
    // The listeners go first: no poll may reach a half-destroyed pad.
    midiMapListener.reset();
    padOnOffListener.reset();
}

bool DrumPad::isShowingMidiPad() const
{
    // An empty slot gives a null pointer, and the cast of null is null, so no separate test is
    // needed.
    return dynamic_cast<MidiPad*>(midiMapSlot.getComp()) != nullptr;
}

bool DrumPad::isShowingOverlay() const
{
    // PadDimmer derives from the overlay type named here, so the cast finds it as well.
    return dynamic_cast<Shapes::BypassModuleOverlay*>(overlaySlot.getComp()) != nullptr;
}

void DrumPad::midiMapChanged()
{
    // Entering map mode puts a fresh editor in the slot, bound to the mapping record of this drum;
    // for drum 3 that is entry 39.
    if (ref.uiState.midiMapMode)
    {
        // Record 36 + k of the note mapping holds the note that plays pad k.
        auto& record = ref.state.sequencer.mapping[36 + drumIndex];
        Parameters::Connector note(new Audio::Plugins::Tambrix::PadMappingParam(record.number));
        midiMapSlot.setComp(std::make_unique<MidiPad>(note));
    }
    else if (isShowingMidiPad())
        midiMapSlot.clearComp();
    // A pad still being built finds its layout once it joins the panel.
    if (getParentComponent() != nullptr)
        resized();
}

void DrumPad::padOnOffChanged()
{
    if (overlayParam.getValue() > 0.5f)
    {
        // A dimmer already in place is kept, so a repeated notification does not rebuild it.
        if (!isShowingOverlay())
        {
            overlaySlot.setComp(std::make_unique<PadDimmer>());
        }
    }
    else
        overlaySlot.clearComp();
    overlaySlot.compChanged();
}

void DrumPad::resized()
{
    const auto all = getLocalBounds();
    for (juce::Component* c : {static_cast<juce::Component*>(&select), static_cast<juce::Component*>(&meter),
                               static_cast<juce::Component*>(&midiMapSlot),
                               static_cast<juce::Component*>(&overlaySlot)})
        c->setBounds(all);
    place(colourMark, "DrumCircleSize");
    // The mobile look gives the icon its own layout entry; otherwise it is stretched over the
    // whole pad like the other parts.
    if (DevFolder::isMobileForced())
        place(icon, "KitDrumIcon");
    else
        icon.setBounds(all);
}

void DrumPad::paintOverChildren(juce::Graphics& g)
{
    Widget::paintOverChildren(g);
    // Painted after the children, so the half-transparent white lies over the icon and the overlay
    // too while a drag is on.
    if (dragging)
    {
        g.setColour(juce::Colour(0x80ffffff));
        fillPadShape(g, getLocalBounds());
    }
}
} // namespace TQ::GUI::Plugins::Tambrix
