#pragma once

// One beat of a lane as a circle: a pizza with one sector per step. A press
// applies the brush in effect: the whole-circle brushes (slice count, copy,
// paste, rotate, mirror, randomize) act on the beat at once; the drum,
// velocity and fill brushes go to the step under the pointer. A right press
// or a long touch opens the circle's menu.
//
// Each step draws itself in the colour of its drum, faded by its velocity,
// shadowed along its radial edges, lit white while the play position is in
// it, and outlined (wider while hovered; the outline tells whether the beat
// has any step on).
//
// Threads: message thread only. The play head is written by the audio thread
// and only read here, through atomics.

#include "editor/pattern/circles/Pizza.h"

#include "gui/assets/AssetScheme.h"
#include "gui/popups/DropDownMenu.h"
#include "plugin/sequencer/UIState.h"
#include "sequencer/steps/StepPulseSequencer.h"

#include "foundation/events/Broadcaster.h"
#include "foundation/events/ValueListener.h"

#include <functional>
#include <memory>

namespace TQ::GUI::Sequencer
{
using TQ::Sequencer::Modifiers::StepPulseSequencer;
using StepRecord = TQ::Sequencer::TimedNoteEvent;

// Follows the beat's play head for one step on the shared timer; repaints the
// step once when the position enters it and once when it leaves, never
// otherwise.
class NotePlayHeadListenerBase
{
public:
    NotePlayHeadListenerBase(std::shared_ptr<TQ::Sequencer::PlayHead> playHead, juce::Component& toRepaint);
    virtual ~NotePlayHeadListenerBase();

    // The step's start and length as fractions of the beat.
    virtual std::pair<double, double> getSpan() const = 0;

    // Whether the play position is inside the step now (never while idle).
    bool isInside() const;
    // One poll: repaints when the light changes.
    void listener();

    // The light as last drawn or asked to be drawn.
    bool lit = false;
    std::shared_ptr<TQ::Sequencer::PlayHead> playHead;
    // Repaints what the light changes; the whole component unless set.
    std::function<void()> onRepaint;

private:
    juce::Component& component;
    TQ::Sequencer::NoteState lastState;
    double lastPosition;
    Events::Listener tick;
};

class NotePlayHeadListener : public NotePlayHeadListenerBase
{
public:
    NotePlayHeadListener(std::shared_ptr<TQ::Sequencer::PlayHead> playHead, juce::Component& toRepaint,
                         const StepRecord& step);
    std::pair<double, double> getSpan() const override;

private:
    const StepRecord& step;
};

class BeatSlice : public Circular::Slice
{
public:
    BeatSlice(StepRecord& step, TQ::Sequencer::UIState::State& uiState, StepPulseSequencer& sequence);
    ~BeatSlice() override;

    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    void updateOutline();

    // How far the circle keeps inside the slice's bounds, in pixels.
    static constexpr float outlineInset = 2.0f;

    AssetScheme::Scheme scheme{*this};
    bool hovered = false;
    juce::Path outlinePath;
    juce::Path wedgePath;
    StepRecord* step;
    NotePlayHeadListener playHeadListener;
    TQ::Sequencer::UIState::State* uiState;
    StepPulseSequencer* sequence;
    float velocityAtPress = 0.0f;
    std::unique_ptr<Events::ValueListenerDetails::Listener<bool>> enabledListener;

private:
    // Marks the open transaction changed and asks the editor to update.
    void changed();
    bool anyStepOn() const;
    // Repaints the sector and its outline only: the other steps of the
    // circle share the slice's bounds but not its pixels.
    void repaintSector();
    void updateDrawnArea();

    // The shadow's blurred mask, made at the first paint after a resize.
    juce::Image shadowMask;
    juce::Point<int> shadowOrigin;
    bool shadowMade = false;
    // What paint can touch: the sector, its outline and its shadow.
    juce::Rectangle<int> drawnArea;
};

class BeatPizza : public Circular::Pizza
{
public:
    BeatPizza(StepPulseSequencer& sequence, TQ::Sequencer::UIState::State& uiState);
    ~BeatPizza() override;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    juce::MouseCursor getMouseCursor() override;

    // Deletes the slices and makes one per step, n equal sectors.
    void rebuildSlices();

    StepPulseSequencer& sequence;
    TQ::Sequencer::UIState::State& uiState;
    int splitPressCount = 1;
    Events::Listener sizeListener;
    DropDownMenu::Holder menuHolder{*this};

private:
    void showMenu();
};
} // namespace TQ::GUI::Sequencer
