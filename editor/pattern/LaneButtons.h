#pragma once

// The column of lane boxes at the left of the lane grid, one per lane of the
// shown pattern, level with the lane's row of circles. While a brush that
// acts on a whole lane is in effect (selected or held by its key) a box shows
// its operate face, whose click applies that brush to every beat of the lane
// as one undo step; otherwise it shows solo, mute, delete-lane and add-lane,
// as many as its height allows. The wheel over the column zooms (Ctrl) or
// scrolls the grid.
//
// The boxes are rebuilt when the lane count changes; every action finds its
// lane again when it runs, and the solo and mute switches look the lane up on
// every access, so a box that outlives its lane by one poll touches nothing.
//
// Threads: message thread.

#include "editor/pattern/CountListener.h"
#include "editor/toolbar/actions/EditTargets.h"

#include "gui/base/components/OptionalComp.h"
#include "gui/containers/Animated.h"
#include "gui/widgets/Widget.h"
#include "plugin/parameters/ParamListener.h"
#include "plugin/sequencer/UIState.h"

#include <memory>
#include <vector>

namespace TQ::GUI::Plugins::Tambrix
{
class LaneContents : public Widget
{
public:
    LaneContents(const PatternRef& pattern, TQ::Sequencer::Modifiers::EventsContainer& container, int laneIndex);
    void update();
    void resized() override;

    PatternRef pattern;
    TQ::Sequencer::Modifiers::EventsContainer& container;
    const int laneIndex;
    OptionalComp addHolder, soloHolder, muteHolder, deleteHolder;
    int sizeMode = 0;
};

class LaneBox : public Widget
{
public:
    LaneBox(const PatternRef& pattern, TQ::Sequencer::Modifiers::EventsContainer& container, int laneIndex);
    ~LaneBox() override;
    void resized() override;

    // The height its column gives every lane, unrounded (0: its own height):
    // the boxes' heights differ by a rounded pixel, and one that lands across
    // a size step would show its buttons at another size than its neighbours.
    float rowHeight = 0.0f;

    std::unique_ptr<juce::Component> background;
    LaneContents contents;
};

class LaneBoxSwitch : public Widget
{
public:
    LaneBoxSwitch(TQ::Sequencer::UIState::State& uiState, const PatternRef& pattern,
                  TQ::Sequencer::Modifiers::EventsContainer& container, int laneIndex);
    ~LaneBoxSwitch() override;
    // The face for the brush in effect now.
    void update();
    // What a click on the operate face does.
    void applyBrushToLane();
    void resized() override;
    bool showsOperateFace() const { return operateFace; }
    // The column's even lane height, handed to the lane box (LaneBox::rowHeight).
    void setRowHeight(float height);

    TQ::Sequencer::UIState::State& uiState;
    PatternRef pattern;
    TQ::Sequencer::Modifiers::EventsContainer& container;
    const int laneIndex;
    OptionalComp content;

private:
    bool operateFace = false;
    float rowHeight = 0.0f;
    std::unique_ptr<Parameters::Listener> brushListener;
};

class LaneButtons : public Widget
{
public:
    LaneButtons(TQ::Sequencer::UIState::State& uiState, const PatternRef& pattern,
                TQ::Sequencer::Modifiers::EventsContainer& container);
    ~LaneButtons() override;
    void rebuild();
    void resized() override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    TQ::Sequencer::UIState::State& uiState;
    PatternRef pattern;
    TQ::Sequencer::Modifiers::EventsContainer& container;
    std::vector<std::unique_ptr<PaddedComp<LaneBoxSwitch>>> boxes;

private:
    CountListener laneCount;
};

// Applies a lane brush to lane `lane` of the container, recording one undo
// step on the component's history: the slice brush splits every beat into
// the stored slice count (1 … 45), rotate, mirror and randomize post the lane
// actions, fill clears a lane with any step on and fills it otherwise. Other
// brushes do nothing.
void applyLaneBrush(TQ::Sequencer::UIState::State& uiState, const PatternRef& pattern, int lane, int brush,
                    juce::Component* component);
} // namespace TQ::GUI::Plugins::Tambrix
