/*
 * Renders a lane by laying its beats end to end, and keeps those beats matched to the bars.
 * Rendering places each beat by the lengths the beats before it report, not by the bars, and sets
 * the channel on every event in out, so out must arrive without another lane's events. setPulses
 * fits the whole lane by position, while refitBar finds one bar's beats by time and adds or drops
 * beats at that bar's end, so later beats keep their content.
 */
#include "sequencer/lanes/TimedSteps.h"

#include "sequencer/Limits.h"
#include "sequencer/nodes/NodeLists.h"

#include <algorithm>

namespace TQ::Sequencer::Modifiers
{
TimedSteps::TimedSteps(const TimedSteps& other)
    : Base(other), mute(other.mute), solo(other.solo), duration(other.duration), channel(other.channel)
{
    pulses.insertCopies(0, other.pulses);
}

void TimedSteps::render(RenderResult& out) const
{
    if (!mute)
    {
        double offset = 0.0;
        for (const auto& beat : pulses)
        {
            // Rendered straight into out; what the beat added is then moved
            // to its place.
            const auto firstEvent = out.events.size();
            const auto firstMarker = out.markers.size();
            const auto firstAux = out.auxMarkers.size();
            // Cleared so that a beat that sets no length counts as 0 instead of repeating the one
            // before.
            out.length = 0.0;
            beat->render(out);
            const double beatLength = out.length;
            // Only what this beat added moves: beats of length 1 and 0.5 start at 0 and 1, and the
            // lane ends at 1.5.
            for (auto i = firstEvent; i < out.events.size(); ++i)
                out.events[i].time.start += offset;
            for (auto i = firstMarker; i < out.markers.size(); ++i)
                out.markers[i].start += offset;
            for (auto i = firstAux; i < out.auxMarkers.size(); ++i)
                out.auxMarkers[i].start += offset;
            offset += beatLength;
        }
        out.sort();
        out.start = 0.0;
        out.length = offset;
        for (auto& e : out.events)
            e.event.channel = channel;
    }
    // A muted lane gets here with the length out came with, so the caller must pass 0 for the
    // duration to apply.
    if (out.length == 0.0)
    {
        out.start = 0.0;
        out.length = duration.getLength();
    }
}

void TimedSteps::reflect(Reflector& r)
{
    reflectNodeList(r, "Sequences", "Step", pulses, Limits::maxBeatsPerLane,
                    [] { return std::make_unique<StepPulseSequencer>(); });
    duration.reflectAsChild(r);
    r.addProperty("mute", mute);
    r.addProperty("solo", solo);
    if (!r.isLoading())
        return;
    duration.keepPositive(defaultDuration());
    broadcaster.trigger();
}

void TimedSteps::setPulses(const Bars& bars)
{
    std::vector<double> lengths;
    for (const auto& bar : bars)
        for (int i = 0; i < bar.num && int(lengths.size()) < Limits::maxBeatsPerLane; ++i)
            lengths.push_back(4.0 / double(bar.denum));
    // The loop above and resize stop at the same limit, so lengths has an entry for each beat.
    pulses.resize(int(lengths.size()));
    for (std::size_t i = 0; i < pulses.size(); ++i)
        pulses[i]->duration = Duration(lengths[i], 1);
    broadcaster.trigger();
}

void TimedSteps::refitBar(double barStart, const Bar& before, const Bar& after)
{
    // The beats still have their old lengths, so the old signature is what finds them.
    const auto range = pulses.findRange({barStart, before.getLength()});
    const int f = range.first;
    const int num0 = std::max(before.num, 0);
    const int num1 = std::max(after.num, 0);
    // A lane whose beats do not reach the bar (its beats and bars disagree)
    // gets the bar's beats at its end rather than past it.
    if (num1 < num0)
        pulses.erase(std::min(f + num1, pulses.count()), std::min(f + num0, pulses.count()));
    else if (num1 > num0)
        pulses.insertNew(std::min(range.last + 1, pulses.count()), num1 - num0);
    if (pulses.count() < f + num1)
        pulses.resize(f + num1);
    const double beatLength = 4.0 / double(after.denum);
    for (int i = f; i < f + num1 && i < pulses.count(); ++i)
        pulses[std::size_t(i)]->duration = Duration(beatLength, 1);
    broadcaster.trigger();
}
} // namespace TQ::Sequencer::Modifiers
