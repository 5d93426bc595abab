/*
 * Keeps the steps of one beat as fractions and scales them to beats only in render(), so a new
 * duration needs no re-spacing, while a new step count or gate does.
 */
#include "sequencer/steps/StepPulseSequencer.h"

#include "sequencer/Limits.h"

#include <algorithm>

namespace TQ::Sequencer::Modifiers
{
StepPulseSequencer::StepPulseSequencer()
{
    PlayHead::create(playHead);
    setNumSteps(1);
}

StepPulseSequencer::StepPulseSequencer(const StepPulseSequencer& other)
    : Base(other), duration(other.duration), length(other.length), grid(other.grid), steps(other.steps)
{
    PlayHead::create(playHead);
}

void StepPulseSequencer::setNumSteps(int n)
{
    const auto count = std::size_t(std::clamp(n, 0, Limits::maxSteps));
    if (count < steps.size())
        steps.erase(steps.begin() + std::ptrdiff_t(count), steps.end());
    else
        steps.resize(count);
    respace();
    broadcaster.trigger();
}

void StepPulseSequencer::respace()
{
    if (steps.empty())
        return;
    // The empty list has returned already, so this never divides by 0. Four steps with gate 0.98
    // start at 0, 0.25, 0.5 and 0.75 and last 0.245 each.
    const double b = 1.0 / double(steps.size());
    double sum = 0.0;
    for (auto& step : steps)
    {
        step.time.start = sum;
        step.time.length = length * b;
        sum += b;
    }
}

void StepPulseSequencer::render(RenderResult& out) const
{
    const double l = duration.getLength();
    out.start = 0.0;
    out.length = l;
    if (steps.empty())
        return;
    for (const auto& step : steps)
    {
        if (!step.enabled)
            continue;
        // Scales a copy, so the stored fractions stay as they are.
        auto& e = out.events.emplace_back(step);
        e.time.start = step.time.start * l;
        e.time.length = step.time.length * l;
    }
    // Added even when every step is off.
    out.markers.push_back({0.0, l, playHead, true, nullptr});
}

void StepPulseSequencer::reflect(Reflector& r)
{
    duration.reflectAsChild(r);
    r.addProperty("length", length);
    reflectEvents(r, "Steps", "Step", steps, Limits::maxSteps);
    r.addProperty("grid", grid);
    if (!r.isLoading())
        return;
    duration.keepPositive(defaultDuration());
    // Only the step put in for an empty list is laid out here; loaded steps are not re-spaced.
    if (steps.empty())
    {
        steps.resize(1);
        respace();
    }
    broadcaster.trigger();
}
} // namespace TQ::Sequencer::Modifiers
