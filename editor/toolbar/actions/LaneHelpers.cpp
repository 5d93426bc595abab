/*
 * Posts lane edits as named undo actions and carries them out on the lane found when they run.
 * Shifting, reversing and randomizing share postLaneEdit and work beat by beat, while adding and
 * removing go through the pattern's container because they change its list of lanes. Each beat
 * changed by a shift or reverse triggers its own broadcaster, and the lane's follows once at the
 * end.
 */
#include "editor/toolbar/actions/LaneHelpers.h"

#include "gui/base/undo/UndoLookup.h"

#include <algorithm>

namespace TQ::GUI::Plugins::Tambrix::LaneHelpers
{
using Sequencer::Modifiers::EventsContainer;
using Sequencer::Modifiers::TimedSteps;

namespace
{
void postLaneEdit(const LaneRef& lane, juce::Component* component, const char* name,
                  std::function<void(TimedSteps&)> edit)
{
    Undo::performAsyncAction(component, name, [lane, edit = std::move(edit)] {
        if (auto* l = lane.find())
            edit(*l);
    });
}
} // namespace

void shiftLane(const LaneRef& lane, juce::Component* component, int count)
{
    postLaneEdit(lane, component, "Shift Lane", [count](TimedSteps& l) { Edits::shiftLane(l, count); });
}

void reverseLane(const LaneRef& lane, juce::Component* component)
{
    postLaneEdit(lane, component, "Reverse Lane", [](TimedSteps& l) { Edits::reverseLane(l); });
}

void randomizeLane(Sequencer::Modifiers::StepRandomize& randomizer, const LaneRef& lane, juce::Component* component)
{
    postLaneEdit(lane, component, "Randomize Lane", [&randomizer](TimedSteps& l) {
        for (auto& beat : l.pulses)
            randomizer.randomize(*beat);
        l.broadcaster.trigger();
    });
}

void addLane(const PatternRef& pattern, int index, juce::Component* component)
{
    Undo::performAsyncAction(component, "Add Lane", [pattern, index] {
        // Anything below -1 counts as -1, so the new lane's index is never negative: -5 and -1
        // both give 0, and 2 gives 3.
        if (auto* c = pattern.findContainer())
            c->insertLane(std::max(index, -1) + 1);
    });
}

void removeLane(const PatternRef& pattern, int index, juce::Component* component)
{
    // The lane that was clicked, not whichever lane has its index by then: a
    // second click that came in before the first removal ran removes nothing.
    const LaneRef lane(pattern, index);
    Undo::performAsyncAction(component, "Remove Lane", [lane] {
        auto* c = lane.getPattern().findContainer();
        auto* l = lane.find();
        if (c == nullptr || l == nullptr)
            return;
        // The lane may have moved since the click, so its present index is searched by address.
        // Returning straight after the removal matters, as the erase shifts the lanes the loop is
        // walking.
        for (int i = 0; i < int(c->lanes.size()); ++i)
            if (c->lanes[std::size_t(i)].get() == l)
                return Edits::removeLane(*c, i);
    });
}

namespace Edits
{
void shiftLane(TimedSteps& lane, int count)
{
    for (auto& beat : lane.pulses)
    {
        // A beat of one step has nothing to rotate: it stays exactly as it
        // is, its own timing included.
        if (beat->steps.size() < 2)
            continue;
        // Only when rotateSteps returns true is the beat respaced; otherwise it keeps its step
        // timing and its listeners are not triggered.
        if (Sequencer::Modifiers::rotateSteps(beat->steps.begin(), beat->steps.end(), count))
        {
            beat->respace();
            beat->broadcaster.trigger();
        }
    }
    lane.broadcaster.trigger();
}

void reverseLane(TimedSteps& lane)
{
    for (auto& beat : lane.pulses)
    {
        // Steps move whole, each taking its time along, so after the reversal the times run
        // backwards until respace lays them out again. A beat of one step is respaced too, unlike
        // in shiftLane.
        std::reverse(beat->steps.begin(), beat->steps.end());
        beat->respace();
        beat->broadcaster.trigger();
    }
    lane.broadcaster.trigger();
}

void removeLane(EventsContainer& c, int index)
{
    // Checked here, at the time of the edit, so several removals posted in a row still leave one
    // lane.
    if (c.lanes.size() < 2 || index < 0 || index >= int(c.lanes.size()))
        return;
    c.lanes.erase(c.lanes.begin() + index);
    c.broadcaster.trigger();
}
} // namespace Edits
} // namespace TQ::GUI::Plugins::Tambrix::LaneHelpers
