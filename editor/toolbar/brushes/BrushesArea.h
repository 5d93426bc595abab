#pragma once

// The step-edit brush selectors of the desktop top toolbar: the drum brush
// with a dot in the selected drum's colour, the velocity brush with the brush
// velocity beside it, the slicer brush with the slice-count drop-down and its
// popup of number pads, and the randomize brush. Every button is lit while
// its brush is in effect (keys held down included) and a click stores its
// brush; none of this is an undo step. The tablet toolbar builds the
// randomize brush alone.
//
// The slice popup follows the state's slice-popup flag: open while it is
// true; closing it any way (outside click, second click on the drop-down, a
// new count) clears the flag.
//
// Threads: message thread; the buttons, the dot and the flag are polled on
// the shared 10 ms timer.

#include "editor/toolbar/widgets/ImageButtons.h"
#include "editor/toolbar/widgets/NumPads.h"
#include "editor/toolbar/widgets/Shapes.h"

#include "gui/buttons/FixedValueImage.h"
#include "gui/labels/CustomLabel.h"
#include "gui/popups/PopupComp.h"
#include "gui/sliders/TransparentSlider.h"
#include "gui/widgets/Widget.h"

#include "foundation/events/Broadcaster.h"
#include "plugin/parameters/Connector.h"
#include "plugin/parameters/ParamListener.h"

namespace TQ::Sequencer::UIState
{
class State;
}

namespace TQ::Audio::Plugins::Tambrix
{
class Params;
class State;
} // namespace TQ::Audio::Plugins::Tambrix

namespace TQ::GUI::Plugins::Tambrix
{
// The colour id of a drum ("KickColor" … "FX2Color"); empty outside 0 … 15.
const char* getDrumColourId(int drum);

// One brush selector: lit while the brush is in effect, a click stores it
// (also when lit: nothing is toggled off).
class BrushButton : public Widget
{
public:
    // skinClass names the row of the button skin table with its pictures.
    BrushButton(Sequencer::UIState::State& uiState, int brush, const char* skinClass);
    ~BrushButton() override;

    void resized() override;

    const int brush;
    Buttons::FixedValueImage button;
};

// The drum brush, with the selected drum's colour dot over it. The dot takes
// no clicks: a click on it selects the brush.
class OnOffBrush : public BrushButton
{
public:
    explicit OnOffBrush(Sequencer::UIState::State& uiState);
    // Another look of the same button: its skin class and the entry of its dot.
    OnOffBrush(Sequencer::UIState::State& uiState, const char* skinClass, std::string dotEntry);
    ~OnOffBrush() override;

    void resized() override;

    Sequencer::UIState::State& uiState;
    const std::string dotEntry;
    Shapes::FilledCircle dot{""};
    Events::Listener timer;
};

struct VelocityBrush : BrushButton
{
    explicit VelocityBrush(Sequencer::UIState::State& uiState);
};

struct SlicerBrush : BrushButton
{
    explicit SlicerBrush(Sequencer::UIState::State& uiState);
};

// Lit while brush 8 is in effect; a click stores 8, or 0 (the drum brush)
// when it was lit.
class RandomizeBrush : public Widget
{
public:
    explicit RandomizeBrush(Sequencer::UIState::State& uiState);
    ~RandomizeBrush() override;

    void resized() override;

    static Parameters::Connector createRandomizerParam(Sequencer::UIState::State& uiState);

    ImageButton toggle;
};

// The brush velocity (15 … 127): dragged up and down, typed after a double
// click (three digits at most). Every change, from anywhere, asks the editor
// for an update.
class VelocityBrushSlider : public Widget
{
public:
    explicit VelocityBrushSlider(const Parameters::Connector& velocity);
    ~VelocityBrushSlider() override;

    void resized() override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;

    Parameters::Connector connector;
    TransparentSlider slider;
    Labels::ParamValue label;
    Parameters::Listener paramListener;
};

class BrushesArea : public Widget
{
public:
    static constexpr std::uint32_t backdropColour = 0x80000000;

    explicit BrushesArea(Audio::Plugins::Tambrix::State& state);
    ~BrushesArea() override;

    void resized() override;

    Audio::Plugins::Tambrix::State& state;
    Sequencer::UIState::State& uiState;
    Audio::Plugins::Tambrix::Params& params;

    OnOffBrush onOffBrush;
    VelocityBrush velocityBrush;
    VelocityBrushSlider velocitySlider;
    SlicerBrush slicerBrush;
    RandomizeBrush randomizeBrush;
    NumDropDown dropDown;
    Popup<SliceNumPad> slicePopup;
    Parameters::Listener sliceListener;

private:
    void sliceFlagChanged();
};
} // namespace TQ::GUI::Plugins::Tambrix
