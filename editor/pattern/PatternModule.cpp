/*
 * Builds the editor of one pattern from scrolled parts that share one scrolling state and one
 * pattern's container, both looked up once at construction. The constructor also picks tablet or
 * desktop controls, and the circle grid or the multi-sequence view. After that the cover is the
 * part that changes, driven by the overlay broadcaster through overlayChanged(). Layout asks for
 * each part's place by name.
 */
#include "editor/pattern/PatternModule.h"

#include "editor/pattern/PatternViewRules.h"

#include "foundation/files/DevFolder.h"
#include "gui/skins/Skins.h"
#include "instrument/state/State.h"

// Last: its namespace TQ::GUI::Sequencer would hide the model's from the
// headers above.
#include "editor/pattern/circles/SeqsDisplay.h"
#include "editor/pattern/pianoroll/MultiSeq.h"

namespace TQ::GUI::Plugins::Tambrix
{
using TQ::Sequencer::Modifiers::EventsContainer;

namespace
{
// The clamped result is a valid index whenever the list holds a pattern, even if the slot still
// names one past a shortened list: slot 5 with 3 patterns gives 2.
int shownIndex(Audio::Plugins::Tambrix::State& state)
{
    return PatternViews::getShownPatternIndex(*state.sequencer.live.slots.live, state.sequencer.patterns.size());
}

// The reference points into the pattern object, so whoever keeps it must not outlive that pattern.
EventsContainer& shownContainer(Audio::Plugins::Tambrix::State& state)
{
    // The list is never empty: deleting the last pattern is refused.
    return state.sequencer.patterns.patterns[std::size_t(shownIndex(state))]->container;
}
} // namespace

ScrolledHeaders::ScrolledHeaders(Scrolling::State& s, TQ::Sequencer::UIState::State& ui, const PatternRef& p,
                                 EventsContainer& c)
    : object(s, ui, p, c)
{
    object.scroller.vertical = false;
    addAndMakeVisible(object);
    // The wrapper takes no clicks itself but its children do, so a click that misses the headers
    // falls through to what lies behind.
    setInterceptsMouseClicks(false, true);
}

void ScrolledHeaders::resized()
{
    object.setBounds(getLocalBounds());
}

ScrollingLanes::ScrollingLanes(Scrolling::State& s, TQ::Sequencer::UIState::State& ui, const PatternRef& p,
                               EventsContainer& c)
    : Object(s, juce::Rectangle<float>(0.0f, 0.0f, 1.0f, 1.0f), ui, p, c)
{
    scroller.horizontal = false;
}

void ScrollingLanes::resized()
{
    scroller.setBounds(getLocalBounds());
    // The boxes share the same top part of the column that the rows of
    // circles take of the grid.
    content.padder.relativeArea = {0.0f, 0.0f, 1.0f, float(scheme.constant("BottomMarginOffset"))};
    // JUCE calls resized() by itself only when a size changes, so this call applies the new area
    // even if the scroller's bounds stayed the same.
    content.padder.resized();
}

namespace
{
using Grid = Scrolling::Object<GUI::Sequencer::SeqsPadder>;

// The second base is all this type adds. A module built directly through PatternModule's public
// constructor lacks it, so use create() where pinches matter.
struct PinchingModule : PatternModule, GUI::Sequencer::PinchFrame
{
    using PatternModule::PatternModule;
};
} // namespace

std::unique_ptr<PatternModule> PatternModule::create(Audio::Plugins::Tambrix::State& state)
{
    return std::make_unique<PinchingModule>(state);
}

// Members initialise in the order of their declaration, so scrollState, patternIndex and container
// must stay declared ahead of headers, timeline and lanes, which read them here.
PatternModule::PatternModule(Audio::Plugins::Tambrix::State& s)
    : state(s), scrollState(&s.uiState.scrolling), patternIndex(shownIndex(s)), container(&shownContainer(s)),
      headers(*scrollState, s.uiState, PatternRef(s.sequencer.patterns, patternIndex), *container),
      minusZoomX(scrollState->zoomX, -0.05f, "Minus.svg"), plusZoomX(scrollState->zoomX, 0.05f, "Plus.svg"),
      minusZoomY(scrollState->zoomY, -0.05f, "Minus.svg"), plusZoomY(scrollState->zoomY, 0.05f, "Plus.svg"),
      scrollX(*scrollState), scrollY(*scrollState), timeline(*scrollState, container->time, true),
      lanes(*scrollState, s.uiState, PatternRef(s.sequencer.patterns, patternIndex), *container)
{
    // The timeline lies over the grid and has to let the mouse through, or the circles beneath
    // would get no clicks.
    timeline.setInterceptsMouseClicks(false, false);
    setInterceptsMouseClicks(false, true);

    const bool tablet = DevFolder::isMobileForced();
    if (tablet)
    {
        scrollBackground.setImage("MobileScrollBackground.svg");
        newLaneHolder.setComp(std::make_unique<MobileNewLane>([this] { addLaneOnTop(); }));
        zoomXHolder.setComp(std::make_unique<HorizontalZoomer>(*scrollState));
        zoomYHolder.setComp(std::make_unique<VerticalZoomer>(*scrollState));
    }
    else
    {
        scrollBackground.setImage(Skins::isDarkMode() ? "DarkModeScrollBackground.svg" : "ScrollBackground.svg");
        zoomXHolder.setComp(std::make_unique<MiniHorizSlider>(Parameters::Connector(scrollState->zoomX)));
        zoomYHolder.setComp(std::make_unique<MiniVertSlider>(Parameters::Connector(scrollState->zoomY)));
    }
    scrollBackground.setInterceptsMouseClicks(false, false);
    // In multi-sequence mode the clip view of every pattern, without a
    // scroller of its own; the headers, lanes and timeline stay as they are.
    if (state.sequencer.live.slots.live->multiSeq)
        sequencerHolder.setComp(std::make_unique<MultiSeq>(state));
    else
        sequencerHolder.setComp(std::make_unique<Grid>(*scrollState, *container, state.uiState));

    // This order is the stacking order, as a later child lies in front: the timeline over the
    // grid, the cover over both, and the zoom buttons last so that they stay usable above the
    // cover.
    for (auto* c : std::initializer_list<juce::Component*>{
             &headers, &sequencerHolder, &timeline, &scrollBackground, &scrollX, &scrollY, &zoomXHolder, &zoomYHolder,
             &lanes, &newLaneHolder, &overlayHolder, &plusZoomX, &minusZoomX, &plusZoomY, &minusZoomY})
        addAndMakeVisible(*c);

    overlayListener.callback = [this] { overlayChanged(); };
    state.overlays.broadcaster.add(overlayListener);
    // Sets the cover for the present state instead of waiting for the first notification.
    overlayChanged();
}

PatternModule::~PatternModule()
{
    // The callback captures this, so it is cut off before the members it uses are destroyed.
    overlayListener.detach();
}

juce::Component* PatternModule::getSeqsDisplay() const
{
    auto* grid = dynamic_cast<Grid*>(sequencerHolder.getComp());
    return grid != nullptr ? &grid->content.display : nullptr;
}

void PatternModule::addLaneOnTop()
{
    // The index is looked up again at the click instead of taken from patternIndex, so the lane
    // goes to the pattern the live slots name at that moment.
    auto& patterns = state.sequencer.patterns;
    LaneHelpers::addLane(PatternRef(patterns, shownIndex(state)), -1, this);
}

void PatternModule::overlayChanged()
{
    // A cover is made only when there is none, so repeated notifications while switched off keep
    // the same component.
    if (state.sequencer.live.slots.live->enable.load() != 0)
        overlayHolder.clearComp();
    else if (overlayHolder.getComp() == nullptr)
        overlayHolder.setComp(std::make_unique<Shapes::BypassModuleOverlay>());
}

void PatternModule::resized()
{
    overlayHolder.setBounds(getLocalBounds());
    place(sequencerHolder, "Pattern");
    place(lanes, "LaneBox");
    place(headers, "BarHeaders");
    place(timeline, "Timeline");
    place(scrollBackground, "ScrollBackground");
    place(scrollX, "ScrollX");
    place(scrollY, "ScrollY");
    place(zoomXHolder, "ZoomX");
    place(zoomYHolder, "ZoomY");
    place(minusZoomX, "MinusZoomX");
    place(plusZoomX, "PlusZoomX");
    place(minusZoomY, "MinusZoomY");
    place(plusZoomY, "PlusZoomY");
    place(newLaneHolder, "NewLaneButton");
}
} // namespace TQ::GUI::Plugins::Tambrix
