/*
 * Ties the brush buttons to the one current brush kept in the UI state. The buttons do not know
 * each other: each reads and writes that shared value, so storing one brush takes the light from
 * the others. The slice popup is driven by a display flag instead of direct calls: sliceListener
 * sees the flag change and opens or closes the popup, and a popup that closes writes the flag
 * back.
 */
#include "editor/toolbar/brushes/BrushesArea.h"

#include "editor/toolbar/widgets/ButtonSkins.h"
#include "editor/toolbar/widgets/Captions.h"

#include "gui/base/layout/PlaceInParent.h"
#include "gui/base/undo/UndoLookup.h"
#include "instrument/state/State.h"
#include "plugin/sequencer/UIState.h"

namespace TQ::GUI::Plugins::Tambrix
{
namespace UI = Sequencer::UIState;

const char* getDrumColourId(int drum)
{
    // Static, so the returned pointer stays valid for the whole run and callers may keep it. The
    // position in the table is the drum number: 4 gives "HiHatColor".
    static const char* const ids[16] = {
        "KickColor",   "SnareColor", "RimColor",  "ClapColor", "HiHatColor",  "OpenHatColor",  "CrashColor", "RideColor",
        "Crash2Color", "Tom1Color",  "Tom2Color", "Tom3Color", "ShakerColor", "TriangleColor", "FX1Color",   "FX2Color"};
    return drum >= 0 && drum < 16 ? ids[drum] : "";
}

// The button is built from the member brush, which must therefore stay declared before it. The
// same number is passed for both values, so a click on a lit button stores its brush again instead
// of switching it off.
BrushButton::BrushButton(UI::State& uiState, int brushToSelect, const char* skinClass)
    : brush(brushToSelect), button(Parameters::Connector(new UI::BrushParam(uiState)), brush, brush)
{
    button.image.display.setImages(getImageSet(*ButtonSkins::find(skinClass)));
    addAndMakeVisible(button);
}

BrushButton::~BrushButton() = default;

void BrushButton::resized()
{
    Utils::placeInParent(button, 0, 0, 1, 1);
}

OnOffBrush::OnOffBrush(UI::State& s) : OnOffBrush(s, "OnOffBrush", "BrushDrumColor") {}

// The timer callback reads uiState and dot. It is declared after both, so it is built last and
// destroyed first, and no tick can meet a dot that is gone.
OnOffBrush::OnOffBrush(UI::State& s, const char* skinClass, std::string dotEntryName)
    : BrushButton(s, UI::drum, skinClass), uiState(s), dotEntry(std::move(dotEntryName)),
      timer(*Events::SharedTimer::getInstance(), [this] { dot.setColourId(getDrumColourId(uiState.getNoteNum())); })
{
    dot.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(dot);
}

OnOffBrush::~OnOffBrush() = default;

void OnOffBrush::resized()
{
    BrushButton::resized();
    place(dot, dotEntry);
}

VelocityBrush::VelocityBrush(UI::State& s) : BrushButton(s, UI::velocity, "VelocityBrush") {}

SlicerBrush::SlicerBrush(UI::State& s) : BrushButton(s, UI::slice, "SlicerBrush") {}

RandomizeBrush::RandomizeBrush(UI::State& s) : toggle("RandomizeBrush", createRandomizerParam(s))
{
    addAndMakeVisible(toggle);
}

RandomizeBrush::~RandomizeBrush() = default;

void RandomizeBrush::resized()
{
    Utils::placeInParent(toggle, 0, 0, 1, 1);
}

// Both functions keep a reference to the UI state, so the state must outlive every connector made
// here.
Parameters::Connector RandomizeBrush::createRandomizerParam(UI::State& s)
{
    // Storing goes through BrushParam, which refreshes the cursors when the
    // brush in effect changes.
    return Parameters::Connector(new Parameters::BoolFunc(
        [&s] { return s.getCurrentMode() == UI::randomize; },
        [&s](bool on) { UI::BrushParam(s).setInt(on ? UI::randomize : UI::drum); }));
}

// Slider and label share one connector, so a dragged value and a typed one are the same parameter.
VelocityBrushSlider::VelocityBrushSlider(const Parameters::Connector& velocity)
    : connector(velocity), slider(connector), label(connector),
      paramListener(connector,
                    [this]
                    {
                        // The widget may sit outside any update container, in which case the
                        // change asks for nothing.
                        if (auto* container = findUpdateContainer(this))
                            container->update();
                    })
{
    label.setInterceptsMouseClicks(false, false);
    label.createEditorFunc = [this]
    {
        auto* editor = label.createEditor();
        editor->setInputRestrictions(3, "01234567890");
        return editor;
    };
    addAndMakeVisible(slider);
    addAndMakeVisible(label);
    // The slider covers the widget: its double clicks must reach the widget,
    // or the value could never be typed.
    slider.addMouseListener(this, false);
}

VelocityBrushSlider::~VelocityBrushSlider()
{
    // Undoes the registration made in the constructor while the slider member still exists;
    // members are destroyed only after this body.
    slider.removeMouseListener(this);
}

void VelocityBrushSlider::mouseDoubleClick(const juce::MouseEvent&)
{
    // A double click during typing must not open the editor again over the text being entered.
    if (!label.isEditing())
        label.showTextEditor();
}

void VelocityBrushSlider::resized()
{
    Utils::placeInParent(slider, 0, 0, 1, 1);
    Utils::placeInParent(label, 0, 0, 1, 1);
    label.relativeHeight = 0.017f;
    label.repaint();
    label.font = getControlTypeface();
    label.repaint();
    label.colour = juce::Colour(0xffd7dbf6);
    label.repaint();
}

BrushesArea::BrushesArea(Audio::Plugins::Tambrix::State& s)
    : state(s), uiState(s.uiState), params(s.params), onOffBrush(uiState), velocityBrush(uiState),
      velocitySlider(Parameters::Connector(uiState.velocityParam)), slicerBrush(uiState), randomizeBrush(uiState),
      dropDown(Parameters::Connector(uiState.sliceParam), Parameters::Connector(params.getDisplayFlag(2))),
      slicePopup(*this, juce::Colour(backdropColour)),
      sliceListener(Parameters::Connector(params.getDisplayFlag(2)), [this] { sliceFlagChanged(); })
{
    // Children added later lie in front. The drop-down comes after the popup, so it stays above it
    // and can take the second click that closes it.
    addAndMakeVisible(slicerBrush);
    addAndMakeVisible(onOffBrush);
    addAndMakeVisible(velocityBrush);
    addAndMakeVisible(randomizeBrush);
    addAndMakeVisible(velocitySlider);
    addAndMakeVisible(slicePopup);
    addAndMakeVisible(dropDown);
}

BrushesArea::~BrushesArea() = default;

// Runs on each change of the flag that sliceListener has not been told to take as seen, so it
// handles both directions from the flag's present value.
void BrushesArea::sliceFlagChanged()
{
    auto& flag = params.getDisplayFlag(2);
    if (flag.getBool())
    {
        slicePopup.open(Parameters::Connector(uiState.sliceParam));
        // The close is this area's own change: taken as seen, so that a
        // reopening before the next poll is still a change that opens.
        slicePopup.onClose = [this, closing = Parameters::Connector(flag)]() mutable
        {
            closing.setBool(false);
            sliceListener.markSeen();
        };
    }
    else if (slicePopup.getContent() != nullptr)
    {
        // Reached when something else cleared the flag while the popup was open. The content test
        // above skips a popup that is closed already.
        slicePopup.close();
    }
}

void BrushesArea::resized()
{
    place(slicerBrush, "SlicerBrush");
    place(velocityBrush, "VelocityBrush");
    place(onOffBrush, "NoteOnOffBrush");
    place(randomizeBrush, "RandomizeBrush");
    place(slicePopup, "SlicePopUp");
    place(dropDown, "SliceNumDropDown");
    place(velocitySlider, "VelocityBrushSlider");
}
} // namespace TQ::GUI::Plugins::Tambrix
