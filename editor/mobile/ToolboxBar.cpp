/*
 * Builds the tablet's brush buttons, which reach the same editing state by two routes. Copy,
 * paste, mirror and fill wrap one parameter made by the bar, while the drum, velocity and slicer
 * brushes and the slice pad take the editing state itself. The subclasses choose just the brush
 * and the pictures; the behaviour is in their bases.
 */
#include "editor/mobile/ToolboxBar.h"

#include "editor/toolbar/widgets/ButtonSkins.h"
#include "editor/toolbar/widgets/ImageButtons.h"

#include "gui/base/layout/PlaceInParent.h"
#include "instrument/state/State.h"
#include "plugin/sequencer/UIState.h"

namespace TQ::GUI::Plugins::Tambrix
{
namespace UI = Sequencer::UIState;

// Members start in declaration order: brush, then brushState, which reads it for both of its
// values, then toggle, which refers to brushState. Reordering the declarations would use a member
// before it is built.
SharedBrushButton::SharedBrushButton(const Parameters::Connector& brushParam, int brushToSelect, const char* skinClass)
    : brush(brushToSelect), brushState(brushParam, brush, brush),
      toggle(Parameters::Connector(static_cast<Parameters::Parameter&>(brushState)))
{
    // A new kind of button needs its row in the skin table first, as the lookup result is used
    // directly.
    toggle.display.setImages(getImageSet(*ButtonSkins::find(skinClass)));
    addAndMakeVisible(toggle);
}

SharedBrushButton::~SharedBrushButton() = default;

void SharedBrushButton::resized()
{
    Utils::fillParent(toggle);
}

CopyBrush::CopyBrush(const Parameters::Connector& p) : SharedBrushButton(p, UI::copy, "CopyBrush") {}
PasteBrush::PasteBrush(const Parameters::Connector& p) : SharedBrushButton(p, UI::paste, "PasteBrush") {}
MirrorBrush::MirrorBrush(const Parameters::Connector& p) : SharedBrushButton(p, UI::mirror, "MirrorBrush") {}
FillBrush::FillBrush(const Parameters::Connector& p) : SharedBrushButton(p, UI::fill, "FillBrush") {}

MobileOnOffBrush::MobileOnOffBrush(UI::State& s) : OnOffBrush(s, "MobileOnOffBrush", "MobileBrushDrumColor") {}
MobileVelocityBrush::MobileVelocityBrush(UI::State& s) : BrushButton(s, UI::velocity, "MobileVelocityBrush") {}
MobileSlicerBrush::MobileSlicerBrush(UI::State& s) : BrushButton(s, UI::slice, "MobileSlicerBrush") {}

// brushConnector is declared ahead of the buttons that take it and must stay there. The bar keeps
// a reference and a pointer into the state, which has to outlive it.
ToolboxBar::ToolboxBar(Audio::Plugins::Tambrix::State& s)
    : state(s), uiState(&s.uiState), brushConnector(new UI::BrushParam(s.uiState)), copyBrush(brushConnector),
      pasteBrush(brushConnector), drumBrush(s.uiState), velocityBrush(s.uiState), slicerBrush(s.uiState),
      slicePad(s.uiState), mirrorBrush(brushConnector), fillBrush(brushConnector)
{
    addAndMakeVisible(drumBrush);
    addAndMakeVisible(copyBrush);
    addAndMakeVisible(pasteBrush);
    addAndMakeVisible(velocityBrush);
    addAndMakeVisible(slicePad);
    addAndMakeVisible(slicerBrush);
    addAndMakeVisible(mirrorBrush);
    addAndMakeVisible(fillBrush);
}

ToolboxBar::~ToolboxBar() = default;

void ToolboxBar::resized()
{
    place(drumBrush, "ToolboxDrum");
    place(copyBrush, "ToolboxCopy");
    place(pasteBrush, "ToolboxPaste");
    place(velocityBrush, "ToolboxVelocity");
    place(slicerBrush, "ToolboxSlicer");
    place(slicePad, "SliceNumpad");
    place(mirrorBrush, "ToolboxMirror");
    place(fillBrush, "ToolboxFill");
}
} // namespace TQ::GUI::Plugins::Tambrix
