#pragma once

// The lanes area of the pattern module: one row per lane of the pattern, and
// in each row the lane's beats as circles placed by their position in beats.
// The whole area is one mouse target, SeqsDisplay; it forwards each event to
// the row under the pointer, the row to the circle, the circle to the step.
// It also turns the wheel, trackpad magnification and two- and three-finger
// touch gestures into the editing state's zoom and scroll values, which the
// scrolled container around it applies.
//
// A host places it as the content of a Scrolling::Object<SeqsPadder> over
// the editing state's scrolling state:
//
//     Scrolling::Object<SeqsPadder> lanes{ui.scrolling, container, ui};
//
// Rows follow the container (lanes added or removed, the bar count), circles
// follow their lane; both are rebuilt as a whole.
//
// Threads: message thread only.

#include "editor/pattern/circles/BeatPizza.h"
#include "editor/pattern/circles/OpenTransaction.h"

#include "gui/assets/AssetScheme.h"
#include "gui/base/components/OptionalComp.h"
#include "gui/containers/Animated.h"
#include "gui/input/Forwarding.h"
#include "gui/input/MultiTouch.h"
#include "gui/skins/SolidFill.h"
#include "gui/widgets/Widget.h"
#include "sequencer/lanes/EventsContainer.h"

#include <memory>
#include <vector>

namespace TQ::GUI::Sequencer
{
using TQ::Sequencer::Modifiers::Bars;
using TQ::Sequencer::Modifiers::EventsContainer;
using TQ::Sequencer::Modifiers::TimedSteps;

// The clipboard's steps in place of the circle under the pointer while the
// paste brush is in effect, at half opacity; never takes the mouse.
class PreviewPizza : public Widget
{
public:
    explicit PreviewPizza(TQ::Sequencer::UIState::State& uiState);
    ~PreviewPizza() override;
    void resized() override;

    TQ::Sequencer::UIState::State& uiState;
    StepPulseSequencer sequence;
    OptionalComp holder;
};

// One circle at 80 % of its box, centred, with its paste preview.
class ScaledPizza : public Widget
{
public:
    ScaledPizza(StepPulseSequencer& sequence, TQ::Sequencer::UIState::State& uiState);
    ~ScaledPizza() override;
    void resized() override;

    // One poll: shows the preview while the paste brush is in effect and the
    // mouse (in screen coordinates) is over this box, else hides it. The
    // lanes area polls every circle on each tick of the shared timer, reading
    // the brush and the mouse once for all of them.
    void timer(int brush, juce::Point<float> mouseOnScreen);
    bool isPreviewShown() const { return previewHolder.getComp() != nullptr; }

    StepPulseSequencer& sequence;
    TQ::Sequencer::UIState::State& uiState;
    BeatPizza pizza;
    OptionalComp previewHolder;
};

// The circles of one lane.
class SeqDisplay : public juce::Component, public Forwarding::Controller
{
public:
    SeqDisplay(TimedSteps& lane, const Bars& bars, TQ::Sequencer::UIState::State& uiState);
    ~SeqDisplay() override;

    void mouseMove(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    juce::MouseCursor getMouseCursor() override;
    void resized() override;
    bool forwardedHitTest(juce::Point<int> point) override;

    // Rebuilds the circles from the lane's beats.
    void listener();
    // The paste-preview poll of every circle.
    void pollPreviews(int brush, juce::Point<float> mouseOnScreen);

    TimedSteps& lane;
    const Bars& bars;
    TQ::Sequencer::UIState::State& uiState;
    std::vector<std::unique_ptr<ScaledPizza>> pizzas;
    juce::Component* pizzaParent = this;
    Forwarding::Manager forwarding;
    Events::Listener sequenceListener;
    BeatPizza* lastDragPizza = nullptr;
};

// A lane's row content: the "Clip" background and the circles.
class SeqDisplayEditor : public Widget
{
public:
    SeqDisplayEditor(TimedSteps& lane, const Bars& bars, TQ::Sequencer::UIState::State& uiState);
    ~SeqDisplayEditor() override;
    void resized() override;

    Generic::SolidFill background{"Clip"};
    SeqDisplay display;
};

using SeqRow = PaddedComp<SeqDisplayEditor>;

// The frame that pinch gestures measure against (the pattern module): the
// centre of the fingers becomes a fraction of its size. Without one above
// the display a pinch changes nothing.
class PinchFrame
{
public:
    virtual ~PinchFrame() = default;
};

class SeqsDisplay : public juce::Component
{
public:
    SeqsDisplay(EventsContainer& events, TQ::Sequencer::UIState::State& uiState);
    ~SeqsDisplay() override;

    void mouseMove(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void mouseMagnify(const juce::MouseEvent& e, float scaleFactor) override;
    juce::MouseCursor getMouseCursor() override;
    void resized() override;

    // Deletes the rows and makes one per lane.
    void rebuildLanes();

    // The touch gestures, as the multi-touch poll reports them.
    void pinch(juce::Point<float> centre, juce::Point<float> spread);
    void swipe(juce::Point<float> movement);

    Mouse::MultiTouch touch{*this};
    Forwarding::Manager forwarding;
    EventsContainer& events;
    TQ::Sequencer::UIState::State& uiState;
    std::vector<std::unique_ptr<SeqRow>> rows;
    juce::Component* rowParent = this;

private:
    void closeTransaction();

    OpenTransaction transaction;
    std::size_t barCount = 0;
    // Whether the last preview poll had the paste brush (previews may show).
    bool previewsPolled = true;
    Events::Listener previewTick;
    Events::Listener timeListener;
    Events::Listener sizeListener;
};

// The lanes area as the pattern module places it: the display over the
// fraction "BottomMarginOffset" of the height.
class SeqsPadder : public juce::Component
{
public:
    SeqsPadder(EventsContainer& events, TQ::Sequencer::UIState::State& uiState);
    ~SeqsPadder() override;
    void resized() override;

    SeqsDisplay display;
    AssetScheme::Scheme scheme{*this};
};
} // namespace TQ::GUI::Sequencer
