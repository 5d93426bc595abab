/*
 * Redraws one beat: first its step count, then step by step the on/off state, note and velocity,
 * each behind its own switch. Because lastOn feeds the next on/off draw, the outcome depends on
 * the order of the steps and on earlier calls. The rest of the code edits the slice choices,
 * exposes two settings as parameters and filters the settings as they load.
 */
#include "sequencer/random/StepRandomize.h"

#include "foundation/serializing/ChildContainerSerializer.h"
#include "plugin/parameters/Kinds.h"
#include "sequencer/Limits.h"

#include <algorithm>
#include <cmath>

namespace TQ::Sequencer::Modifiers
{
namespace
{
constexpr int firstDrumNote = 36;
constexpr int slicesPerPage = 9;

// Reads a list of ints ("value" in each element), keeping only the values
// within [low, high] that are not in the list yet; so a loaded list is
// bounded by the range whatever the document holds.
void loadChoices(Reflector& list, std::vector<int>& values, int low, int high)
{
    values.clear();
    for (int i = 0; i < list.getNumChildren(); ++i)
    {
        auto* element = list.getChildAt(i);
        if (element == nullptr)
            continue;
        // Reset for each element so that no value carries over from the one before.
        int value = 0;
        Serializing::reflectValue(value, *element);
        // With the range 1 to 45, a stored list of 4, 4, 60 loads as just 4.
        if (value >= low && value <= high && std::find(values.begin(), values.end(), value) == values.end())
            values.push_back(value);
    }
}

void reflectChoices(Reflector& r, const std::string& key, const std::string& elementKey, std::vector<int>& values,
                    int low, int high)
{
    r.addChildWith(key,
                   [&](Reflector& list)
                   {
                       if (list.isLoading())
                           loadChoices(list, values, low, high);
                       else
                           ChildContainerSerializer(elementKey, values).reflect(list);
                   });
}

float unitClamped(float v)
{
    // NaN needs its own test: comparisons with it are false, so clamp would let it through.
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
} // namespace

void StepRandomize::randomize(StepPulseSequencer& sequencer)
{
    juce::Random random;
    randomize(sequencer, random);
}

void StepRandomize::randomize(StepPulseSequencer& sequencer, juce::Random& random)
{
    // Must come before the loop, since it changes the steps being walked. nextInt needs a positive
    // bound, hence the test for an empty list. Steps cut off here are lost even when onlyFillEmpty
    // is set.
    if (slice && !possibleSlices.empty())
    {
        const auto n = possibleSlices[std::size_t(random.nextInt(int(possibleSlices.size())))];
        sequencer.setNumSteps(std::clamp(n, Limits::minSteps, Limits::maxSteps));
    }

    for (auto& step : sequencer.steps)
    {
        // A kept step draws nothing and leaves lastOn alone, so the next drawn step follows the
        // last drawn one, not this one.
        if (onlyFillEmpty && step.enabled)
            continue;
        if (noteOnOff)
        {
            const float r = random.nextFloat();
            float c = triggerChance;
            if (lastOn)
            {
                // With a chance of 0.5, spacing 0.25 gives d = 0.75 and raises c to 0.75; spacing
                // 0.75 gives d = 0.25 and lowers c to 0.25. At the extremes, spacing 0 makes c 1
                // and spacing 1 makes it 0.
                const float d = 1.0f - spacing;
                if (d > 0.5f)
                    c = c + (1.0f - c) * (d - 0.5f) * 2.0f;
                else if (d < 0.5f)
                    c = c * 2.0f * d;
            }
            // r is at least 0 and below 1, so with this strict comparison a chance of 0 never
            // fires and a chance of 1 always does.
            step.enabled = c > r;
            lastOn = step.enabled;
        }
        // Note and velocity are drawn for steps that are off too, so they have values ready if
        // switched on later.
        if (noteNumbers && !possibleNotes.empty())
            step.event.noteNum = possibleNotes[std::size_t(random.nextInt(int(possibleNotes.size())))] + firstDrumNote;
        // For a range of 0.5 to 0.9, a draw of 0.25 gives 0.6.
        if (velocity)
            step.event.velocity =
                (velocityRange.getEnd() - velocityRange.getStart()) * random.nextFloat() + velocityRange.getStart();
    }
    // setNumSteps() may have notified already, but before the draws; this one follows the final
    // values.
    sequencer.broadcaster.trigger();
}

void StepRandomize::addPageSlices()
{
    // A page loaded from a file may lie anywhere: its counts are worked out
    // without overflow, and only those a beat can have are added.
    const auto first = (long long) currentPage * slicesPerPage + 1;
    // Page 0 covers 1 to 9 and page 4 covers 37 to 45. The cast to int is reached only once v is
    // within the limits.
    for (auto v = first; v < first + slicesPerPage; ++v)
        if (v >= Limits::minSteps && v <= Limits::maxSteps &&
            std::find(possibleSlices.begin(), possibleSlices.end(), (int) v) == possibleSlices.end())
            possibleSlices.push_back((int) v);
}

Parameters::Connector StepRandomize::createSpacingParam()
{
    return Parameters::Connector(new Parameters::PercentParam(spacing, 0.5f, {-100.0f, 100.0f, 1.0f}));
}

Parameters::Connector StepRandomize::createTriggerChanceParam()
{
    return Parameters::Connector(new Parameters::PercentParam(triggerChance, 0.5f, {0.0f, 100.0f, 1.0f}));
}

void StepRandomize::reflect(Reflector& r)
{
    r.addProperty("triggerChance", triggerChance);
    r.addProperty("noteOnOff", noteOnOff);
    r.addProperty("onlyFillEmpty", onlyFillEmpty);
    r.addProperty("slice", slice);
    reflectChoices(r, "possibleSlices", "slice", possibleSlices, Limits::minSteps, Limits::maxSteps);
    r.addProperty("noteNumbers", noteNumbers);
    reflectChoices(r, "possibleNotes", "note", possibleNotes, 0, Limits::maxDrumIndex);
    r.addProperty("velocity", velocity);
    r.addChildWith("velocityRange",
                   [this](Reflector& range)
                   {
                       // Works on copies because the range is read through getters; only a load
                       // writes them back. start is clamped first, as end is then raised to it:
                       // 0.8 and 0.3 load as 0.8 and 0.8.
                       auto start = velocityRange.getStart();
                       auto end = velocityRange.getEnd();
                       range.addProperty("start", start);
                       range.addProperty("end", end);
                       if (range.isLoading())
                       {
                           start = unitClamped(start);
                           end = std::max(unitClamped(end), start);
                           velocityRange = {start, end};
                       }
                   });
    r.addProperty("spacing", spacing);
    r.addProperty("currentPage", currentPage);
}
} // namespace TQ::Sequencer::Modifiers
