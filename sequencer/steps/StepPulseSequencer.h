#pragma once

// One beat of a lane, divided into n equal steps: the slices of one circle of
// the step display. Each step is a step record whose start and length are
// fractions of the beat (step i of n starts at i/n and lasts gate/n);
// rendering scales them to beats. The step views, the lane and bar edits and
// the randomizer edit the records in place.

#include "sequencer/nodes/Base.h"
#include "sequencer/time/MusicalTime.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace TQ::Sequencer::Modifiers
{
class StepPulseSequencer : public Base
{
public:
    static constexpr const char* typeName = "StepPulseSequencer";

    // One disabled step, a fixed length of 1 beat, gate 0.98.
    StepPulseSequencer();
    // Copies name, duration, gate, grid and steps; the copy has a play head
    // of its own.
    StepPulseSequencer(const StepPulseSequencer& other);
    StepPulseSequencer& operator=(const StepPulseSequencer&) = delete;

    OwningPointer<Base> clone() const override { return std::make_unique<StepPulseSequencer>(*this); }

    // Events at step × length for the enabled steps, in step order, then one
    // marker over the whole beat (none at all without steps).
    void render(RenderResult& out) const override;

    // Duration (a plain "duration" of older files, else the child
    // "Duration"), "length", "Steps" (elements "Step"), "grid"; loading then
    // notifies. A loaded beat keeps 1 to 45 steps and a positive length.
    void reflect(Reflector& r) override;

    // Removes steps from n on, or appends default (off) ones, keeping the
    // others' note, velocity and on flag; re-spaces them and notifies (also
    // when the count stays). n is kept within 0…45.
    void setNumSteps(int n);

    // Lays the steps out again in list order: step i of n at i/n, gate/n long.
    void respace();

    // The default length of a beat, also what a loaded beat whose length is
    // not positive falls back to.
    static Duration defaultDuration() { return Duration(1.0, 1); }

    Duration duration = defaultDuration();
    double length = 0.98; // the gate: the fraction of its slot each step lasts
    int grid = 1;         // kept and saved; nothing in the model reads it
    TimedEvents<NoteEvent> steps;
    std::shared_ptr<PlayHead> playHead;
};

// Rotates the run of step records [first, last) by count: a positive count
// moves the last records to the front, a negative one the first records to
// the end, keeping their order. Whole records move, starts included, so the
// caller re-spaces afterwards. A count larger than the run wraps around.
// Returns whether the count was not 0.
template <class Iterator> bool rotateSteps(Iterator first, Iterator last, int count)
{
    if (count == 0)
        return false;
    const auto n = std::distance(first, last);
    if (n <= 0)
        return true;
    const auto shift = ((decltype(n)(count) % n) + n) % n; // to the right
    std::rotate(first, std::next(first, n - shift), last);
    return true;
}
} // namespace TQ::Sequencer::Modifiers
