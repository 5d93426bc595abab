#pragma once

// The lane actions of the lane box, the lane buttons and the new-lane button:
// shift, reverse and randomize a whole lane, add and remove lanes. Each is one
// named undo step run after the click returned (Undo::performAsyncAction); the lane
// or pattern is found again when the action runs, and an action whose lane or
// pattern has gone does nothing.
//
// Threads: message thread.

#include "editor/toolbar/actions/EditTargets.h"

#include "sequencer/random/StepRandomize.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::GUI::Plugins::Tambrix::LaneHelpers
{
// "Shift Lane": the steps of every beat rotated by count places (positive:
// later, the last ones wrapping to the front), then evenly spaced.
void shiftLane(const LaneRef& lane, juce::Component* component, int count);
// "Reverse Lane": every beat's steps in the opposite order, evenly spaced.
void reverseLane(const LaneRef& lane, juce::Component* component);
// "Randomize Lane": the step randomizer applied to every beat, in order. The
// settings belong to the instrument state and outlive every editor.
void randomizeLane(Sequencer::Modifiers::StepRandomize& randomizer, const LaneRef& lane, juce::Component* component);
// "Add Lane": a new lane at index + 1 (index -1: above every lane); nothing
// at the lane limit.
void addLane(const PatternRef& pattern, int index, juce::Component* component);
// "Remove Lane": lane index removed while at least two lanes exist.
void removeLane(const PatternRef& pattern, int index, juce::Component* component);

namespace Edits
{
void shiftLane(Sequencer::Modifiers::TimedSteps& lane, int count);
void reverseLane(Sequencer::Modifiers::TimedSteps& lane);
void removeLane(Sequencer::Modifiers::EventsContainer& container, int index);
} // namespace Edits
} // namespace TQ::GUI::Plugins::Tambrix::LaneHelpers
