#pragma once

// The editor of the shown pattern: the lane grid with the bar headers above
// it, the lane boxes at its left, a timeline of bar and beat lines over it,
// scroll bars, zoom controls and, while the sequencer is switched off, a
// cover that blocks everything but the four zoom buttons. A module shows one
// pattern for its whole life; its owner builds a new one whenever the pattern
// list notifies. Zoom and scroll live in the editing state, so the new module
// shows the grid as the old one did.
//
// The grid is the rows of beat circles; pinches on it measure against the
// module, as made by create(). (The circles' header is kept out of this one:
// its GUI namespace named like the model's would hide the model from every
// file that includes this.)
//
// Threads: message thread.

#include "editor/pattern/BarHeaders.h"
#include "editor/pattern/LaneButtons.h"
#include "editor/pattern/ScrollBars.h"
#include "editor/pattern/Timeline.h"
#include "editor/toolbar/actions/LaneHelpers.h"
#include "editor/toolbar/widgets/Composites.h"
#include "editor/toolbar/widgets/Shapes.h"
#include "editor/toolbar/widgets/Sliders.h"
#include "editor/toolbar/widgets/ZoomButton.h"
#include "editor/toolbar/widgets/Zoomers.h"

#include "gui/base/components/OptionalComp.h"
#include "gui/containers/Animated.h"
#include "gui/scrolling/ScrollingComp.h"
#include "gui/widgets/Widget.h"

#include <memory>

namespace TQ::Audio::Plugins::Tambrix
{
class State;
}

namespace TQ::GUI::Plugins::Tambrix
{
class ScrolledHeaders : public juce::Component
{
public:
    ScrolledHeaders(Scrolling::State& scrollState, TQ::Sequencer::UIState::State& uiState, const PatternRef& pattern,
                    TQ::Sequencer::Modifiers::EventsContainer& container);
    void resized() override;
    BarHeaders& getHeaders() { return object.content; }

    Scrolling::Object<BarHeaders> object;
};

class ScrollingLanes : public Scrolling::Object<PaddedComp<LaneButtons>>
{
public:
    ScrollingLanes(Scrolling::State& scrollState, TQ::Sequencer::UIState::State& uiState, const PatternRef& pattern,
                   TQ::Sequencer::Modifiers::EventsContainer& container);
    void resized() override;
    LaneButtons& getLaneButtons() { return content.content; }

private:
    AssetScheme::Scheme scheme{*this};
};

class PatternModule : public Widget
{
public:
    // A module that the grid's pinches measure against.
    static std::unique_ptr<PatternModule> create(Audio::Plugins::Tambrix::State& state);

    explicit PatternModule(Audio::Plugins::Tambrix::State& state);
    ~PatternModule() override;
    void resized() override;
    bool isCovered() const { return overlayHolder.getComp() != nullptr; }
    // The rows of circles (a GUI::Sequencer::SeqsDisplay); null in
    // multi-sequence mode.
    juce::Component* getSeqsDisplay() const;
    int getPatternIndex() const { return patternIndex; }

    Audio::Plugins::Tambrix::State& state;
    Scrolling::State* scrollState;
    const int patternIndex;
    TQ::Sequencer::Modifiers::EventsContainer* container;
    ScrolledHeaders headers;
    ZoomButton minusZoomX, plusZoomX, minusZoomY, plusZoomY;
    OptionalComp scrollBackground;
    HorizontalScrollBar scrollX;
    VerticalScrollBar scrollY;
    OptionalComp newLaneHolder, zoomXHolder, zoomYHolder, sequencerHolder;
    Scrolling::Object<Timeline> timeline;
    ScrollingLanes lanes;
    OptionalComp overlayHolder;

private:
    // The new-lane button of the tablet: a lane above all others of the
    // pattern shown now.
    void addLaneOnTop();
    void overlayChanged();
    Events::Listener overlayListener;
};
} // namespace TQ::GUI::Plugins::Tambrix
