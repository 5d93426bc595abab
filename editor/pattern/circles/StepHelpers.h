#pragma once

// The edits of one beat's steps (one circle): re-split, copy and paste through
// the process-wide step clipboard, rotate, mirror, fill, clear and randomize;
// the circle's popup menu and the cursor of the brush in effect.
//
// Every edit takes the component it happened on, to find the undo history and
// the update container above it, and ends in one named undo step. Edits that
// run later (posted ones and menu entries) keep a SequenceRef instead of the
// beat itself: when the beat has left the model by then (undo, pattern
// switch, preset load) they change nothing and record nothing.
//
// Threads: message thread only.

#include "plugin/sequencer/UIState.h"
#include "sequencer/random/StepRandomize.h"
#include "sequencer/steps/StepPulseSequencer.h"

#include "foundation/types/Ref.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace TQ::GUI::Sequencer
{
using TQ::Sequencer::Modifiers::StepPulseSequencer;

// A beat found again later: null once the beat has been destroyed. It watches
// the beat's own broadcaster, which detaches its listeners when the beat goes,
// so the pointer is never followed after that.
class SequenceRef
{
public:
    SequenceRef() = default;
    explicit SequenceRef(StepPulseSequencer& sequence);

    StepPulseSequencer* find() const;

private:
    StepPulseSequencer* sequence = nullptr;
    std::shared_ptr<Events::Listener> watch;
};

namespace Helpers
{
// Slice counts the circles take.
constexpr int minSlices = 1;
constexpr int maxSlices = 45;

// "Split": the beat re-split into n steps (n kept within 1…45); nothing and no
// step when it already has that many.
void setNumSlices(StepPulseSequencer& seq, Ref<juce::Component> comp, int n);

// The step clipboard shared by every editor of the process; never empty on
// return (an empty one first gets one off step over the whole beat).
TQ::Sequencer::TimedEvents<TQ::Sequencer::NoteEvent>& getNoteClipboard();

// The clipboard becomes a copy of the beat's steps; no undo step.
void copySteps(const StepPulseSequencer& seq);
// "Paste Circle": the beat's steps become a copy of the clipboard, times as
// they are.
void pasteSteps(StepPulseSequencer& seq, Ref<juce::Component> comp);
// "Shift Beat", posted: the steps rotated by direction places, evenly spaced.
void shiftStep(StepPulseSequencer& seq, Ref<juce::Component> comp, int direction);
// "Reverse Beat", posted: the steps in the opposite order, evenly spaced.
void reverseStep(StepPulseSequencer& seq, Ref<juce::Component> comp);
// "Fill Circle": every step on with the current drum and velocity; true and
// one step only when a step changed.
bool fillCircle(StepPulseSequencer& seq, Ref<juce::Component> comp, const TQ::Sequencer::UIState::State& ui);
// "Turn Off Notes": every step off; true and one step only when one was on.
bool clearCircle(StepPulseSequencer& seq, Ref<juce::Component> comp);
// Fill when the stroke paints on, else clear.
bool fillOrClearCircle(StepPulseSequencer& seq, Ref<juce::Component> comp, const TQ::Sequencer::UIState::State& ui);
// "Randomize Pizza", posted: the randomizer's settings applied to the beat;
// a null randomizer changes nothing and records nothing.
void randomizeStep(StepPulseSequencer& seq, Ref<juce::Component> comp,
                   TQ::Sequencer::Modifiers::StepRandomize* randomizer);

// One "<n>pc" entry per count from first to end - 1, each re-splitting as
// setNumSlices does; shortcut texts are the digits 1…9.
juce::PopupMenu addSliceMenu(StepPulseSequencer& seq, Ref<juce::Component> comp, int first, int end);
// The circle's menu: copy, paste, clear, fill, mirror, shift right and left,
// and the four slice sub-menus.
juce::PopupMenu getStepMenu(StepPulseSequencer& seq, Ref<juce::Component> comp,
                            const TQ::Sequencer::UIState::State& ui);

// The image the cursor of a brush is made from; empty for a value that is no
// brush.
juce::String getBrushCursorName(int brush, int drum);
// The cursor of the brush in effect (the default cursor for no brush),
// rendered again after a change of the image map's scale.
juce::MouseCursor getBrushCursor(const TQ::Sequencer::UIState::State& ui);

// The slice count a slice-brush drag gives: the press count pressCount moved
// by about 2.2 steps per circle height dragged upwards, within 1…45; the
// press count again without movement. dy is the pointer's offset from the
// press (downwards positive), height the circle's; a circle of no height
// keeps the press count.
int sliceCountForDrag(int pressCount, float dy, float height);
} // namespace Helpers
} // namespace TQ::GUI::Sequencer
