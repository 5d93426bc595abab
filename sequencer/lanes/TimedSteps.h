#pragma once

// A lane: a row of beats played back to back, muted or soloed as a whole and
// played on its own MIDI channel.

#include "sequencer/lanes/Pulses.h"

namespace TQ::Sequencer::Modifiers
{
class TimedSteps : public Base
{
public:
    static constexpr const char* typeName = "TimedSteps";

    // Not muted, not soloed, no beats, 4 beats over one 4/4 bar, channel 1:
    // the default lane of editing and loading alike.
    TimedSteps() = default;
    // Same name, flags, duration and channel, a copy of every beat.
    TimedSteps(const TimedSteps& other);
    TimedSteps& operator=(const TimedSteps&) = delete;

    OwningPointer<Base> clone() const override { return std::make_unique<TimedSteps>(*this); }

    // The beats one after another, sorted, every event on `channel`; a lane
    // that renders no length (muted, no beats) takes the length of `duration`.
    void render(RenderResult& out) const override;

    // "Sequences" (the beats, elements "Step"), the duration, "mute", "solo";
    // loading then notifies.
    void reflect(Reflector& r) override;

    // Rebuilds the beats from the bars: num beats of 4/denum per bar, beats
    // kept by position (surplus dropped from the end, missing appended), each
    // given its fixed length; notifies.
    void setPulses(const Bars& bars);

    // Re-fits the beats of the bar starting at barStart after its time
    // signature changed from `before` to `after`; notifies.
    void refitBar(double barStart, const Bar& before, const Bar& after);

    static Duration defaultDuration() { return Duration(4.0, 0); }

    bool mute = false;
    bool solo = false;
    Pulses pulses;
    Duration duration = defaultDuration(); // only when the beats render no length
    int channel = 1;                       // not saved: the container sets it by position
};
} // namespace TQ::Sequencer::Modifiers
