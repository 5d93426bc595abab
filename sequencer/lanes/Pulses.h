#pragma once

// The beats of one lane: step sequences laid back to back in time. A bar of
// num/denum owns num consecutive beats of 4/denum beats each; the edits find
// a bar's beats by where they start in time, not by index.

#include "foundation/containers/OwnedVector.h"
#include "sequencer/steps/StepPulseSequencer.h"

namespace TQ::Sequencer::Modifiers
{
struct BeatRange
{
    int first = 0;
    int last = 0;

    friend bool operator==(const BeatRange&, const BeatRange&) = default;
};

class Pulses : public OwnedVector<StepPulseSequencer>
{
public:
    Pulses() = default;
    Pulses(Pulses&&) noexcept = default;
    Pulses& operator=(Pulses&&) noexcept = default;

    int count() const { return int(size()); }

    // A beat's length: its fixed duration, or the sum of its bars.
    static double getBeatLength(const StepPulseSequencer& beat) { return beat.duration.getLength(); }

    // The beats whose start t lies in [s, max(s + l, s)): {first, last}; when
    // none does {n, n}, n being the number of beats.
    BeatRange findRange(const Ranges::Span<double>& span) const;

    // Deletes the beats [from, to); nothing when from equals to or the range
    // does not lie within the lane.
    void erase(int from, int to);

    // count new default beats at index (clamped into the lane), in order, as
    // far as the lane's limit allows.
    void insertNew(int index, int count);

    // Drops beats from the end, or appends new default ones (up to the limit).
    void resize(int count);

    // Deep copies of the beats of findRange(span); empty when it finds none.
    Pulses copyRange(const Ranges::Span<double>& span) const;

    // Copies of the beats inserted, in order, at the first beat of the span.
    void pasteRange(const Pulses& beats, const Ranges::Span<double>& span);

    // Copies of the beats inserted at index (clamped), as far as the limit allows.
    void insertCopies(int index, const Pulses& beats);
};
} // namespace TQ::Sequencer::Modifiers
