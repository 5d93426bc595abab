/*
 * Finds, removes, creates and copies the beats of a lane. Time is turned into indices in one
 * place, findRange, which adds up beat lengths from 0; copying and pasting by span build on it.
 * Its last index is inclusive while erase takes an exclusive end, so callers add 1. The two
 * inserts cut their input to the room left under the lane's limit.
 */
#include "sequencer/lanes/Pulses.h"

#include "sequencer/Limits.h"

#include <algorithm>

namespace TQ::Sequencer::Modifiers
{
BeatRange Pulses::findRange(const Ranges::Span<double>& span) const
{
    const double end = std::max(span.start + span.length, span.start);
    int first = -1;
    int last = -1;
    double t = 0.0;
    for (int i = 0; i < count(); ++i)
    {
        // A beat starting exactly at the end belongs to the next bar: with beats of length 1,
        // start 4 and length 4 give {4, 7}.
        if (span.start <= t && t < end)
        {
            if (first < 0)
                first = i;
            last = i;
        }
        t += getBeatLength(*(*this)[std::size_t(i)]);
    }
    if (first < 0)
        return {count(), count()};
    return {first, std::max(last, first)};
}

void Pulses::erase(int from, int to)
{
    if (empty() || from == to || from < 0 || from > to || to > count())
        return;
    // Deleted in order, first to last, before the gap closes.
    for (int i = from; i < to; ++i)
        (*this)[std::size_t(i)].reset();
    OwnedVector::erase(begin() + from, begin() + to);
}

void Pulses::insertNew(int index, int n)
{
    const int at = std::clamp(index, 0, count());
    // With 2 places left and n = 4, two beats are made; a negative n makes none.
    const int room = std::clamp(Limits::maxBeatsPerLane - count(), 0, std::max(n, 0));
    std::vector<std::unique_ptr<StepPulseSequencer>> made;
    made.reserve(std::size_t(room));
    for (int i = 0; i < room; ++i)
        made.push_back(std::make_unique<StepPulseSequencer>());
    insert(begin() + at, std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
}

void Pulses::resize(int n)
{
    const int target = std::clamp(n, 0, Limits::maxBeatsPerLane);
    while (count() > target)
        pop_back();
    if (count() < target)
        insertNew(count(), target - count());
}

Pulses Pulses::copyRange(const Ranges::Span<double>& span) const
{
    Pulses copies;
    if (empty())
        return copies;
    const auto range = findRange(span);
    // Needed because {n, n} would otherwise be read as one beat past the end.
    if (range.first >= count())
        return copies;
    for (int i = range.first; i <= range.last; ++i)
        copies.push_back(std::make_unique<StepPulseSequencer>(*(*this)[std::size_t(i)]));
    return copies;
}

void Pulses::pasteRange(const Pulses& beats, const Ranges::Span<double>& span)
{
    if (beats.empty())
        return;
    insertCopies(findRange(span).first, beats);
}

void Pulses::insertCopies(int index, const Pulses& beats)
{
    const int at = std::clamp(index, 0, count());
    const int room = std::clamp(Limits::maxBeatsPerLane - count(), 0, beats.count());
    // The copies are complete before the lane changes, so beats may even be this same lane.
    std::vector<std::unique_ptr<StepPulseSequencer>> made;
    made.reserve(std::size_t(room));
    for (int i = 0; i < room; ++i)
        made.push_back(std::make_unique<StepPulseSequencer>(*beats[std::size_t(i)]));
    insert(begin() + at, std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
}
} // namespace TQ::Sequencer::Modifiers
