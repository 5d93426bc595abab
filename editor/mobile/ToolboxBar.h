#pragma once

// The tablet sequence screen's brush bar: one picture button per brush the
// circle display offers on a tablet (drum, fill, velocity, slicer, mirror,
// copy, paste; rotate and randomize have none here) and, in the middle, the
// paged slice-count pad that picks the slicer together with its count. Every
// button is lit while its brush is the one in effect and a click selects it;
// nothing is toggled off and nothing here is an undo step (the brush lives in
// the editing state, outside the history). The drum brush carries a dot in
// the colour of the drum it paints.
//
// Threads: message thread; the buttons and the dot follow the editing state
// on the shared 10 ms timer.

#include "editor/toolbar/brushes/BrushesArea.h"
#include "editor/toolbar/widgets/NumPads.h"

#include "gui/buttons/ImageToggle.h"
#include "gui/widgets/Widget.h"

#include "plugin/parameters/Connector.h"

namespace TQ::Sequencer::UIState
{
class State;
}

namespace TQ::Audio::Plugins::Tambrix
{
class State;
}

namespace TQ::GUI::Plugins::Tambrix
{
// A brush button over a brush parameter it shares with other buttons.
class SharedBrushButton : public Widget
{
public:
    // skinClass names the row of the button skin table with its pictures.
    SharedBrushButton(const Parameters::Connector& brushParam, int brush, const char* skinClass);
    ~SharedBrushButton() override;

    void resized() override;

    const int brush;
    // Equal on and off values: a click on the lit button keeps its brush.
    Parameters::ConnectedState brushState;
    Buttons::ImageToggle toggle;
};

struct CopyBrush : SharedBrushButton
{
    explicit CopyBrush(const Parameters::Connector& brushParam);
};

struct PasteBrush : SharedBrushButton
{
    explicit PasteBrush(const Parameters::Connector& brushParam);
};

struct MirrorBrush : SharedBrushButton
{
    explicit MirrorBrush(const Parameters::Connector& brushParam);
};

struct FillBrush : SharedBrushButton
{
    explicit FillBrush(const Parameters::Connector& brushParam);
};

// The drum brush of the tablet: its own pictures, the dot by its own entry.
struct MobileOnOffBrush : OnOffBrush
{
    explicit MobileOnOffBrush(Sequencer::UIState::State& uiState);
};

struct MobileVelocityBrush : BrushButton
{
    explicit MobileVelocityBrush(Sequencer::UIState::State& uiState);
};

struct MobileSlicerBrush : BrushButton
{
    explicit MobileSlicerBrush(Sequencer::UIState::State& uiState);
};

class ToolboxBar : public Widget
{
public:
    explicit ToolboxBar(Audio::Plugins::Tambrix::State& state);
    ~ToolboxBar() override;

    void resized() override;

    Audio::Plugins::Tambrix::State& state;
    Sequencer::UIState::State* uiState;
    // One brush parameter for the copy, paste, mirror and fill buttons.
    Parameters::Connector brushConnector;
    CopyBrush copyBrush;
    PasteBrush pasteBrush;
    MobileOnOffBrush drumBrush;
    MobileVelocityBrush velocityBrush;
    MobileSlicerBrush slicerBrush;
    MobileSliceNumPad slicePad;
    MirrorBrush mirrorBrush;
    FillBrush fillBrush;
};
} // namespace TQ::GUI::Plugins::Tambrix
