/*
 * Renders placed clips or a plain note list, cut to the node's own length and covered by one
 * active marker that carries its play head.
 */
#include "sequencer/patterns/Pattern.h"

#include "sequencer/nodes/NodeLists.h"

namespace TQ::Sequencer::Modifiers
{
void Pattern::render(RenderResult& out) const
{
    for (const auto& timed : clips)
        timed.render(out);
    const double l = duration.getLength();
    out.start = 0.0;
    out.length = l;
    out.markers.push_back({0.0, l, playHead, true, nullptr});
    // Clips append in list order, which need not be time order; the cut that follows keeps the
    // sorted order.
    out.sort();
    out.clip({0.0, l});
}

void Pattern::reflect(Reflector& r)
{
    reflectNodeValues(r, "Clips", "TimedClip", clips);
    r.addChild("Duration", duration);
    // A length of zero or less would make the cut in render keep everything.
    if (r.isLoading())
        duration.keepPositive(defaultDuration());
}

void Pattern::appendClip(const Clip& source)
{
    // Lengths of 4 and 8 put the next clip at 12. The sum is the end of the last clip only while
    // the clips lie back to back from 0.
    double start = 0.0;
    for (const auto& timed : clips)
        start += timed.time.length;
    clips.emplace_back(source, Ranges::Span<double>{start, source.time.length});
}

void NoteList::render(RenderResult& out) const
{
    const double l = time.getLength();
    // This replaces events already in out, whereas Pattern::render adds to them.
    out.events = events;
    out.start = 0.0;
    out.length = l;
    out.clip({0.0, l});
    out.markers.push_back({0.0, l, playHead, true, nullptr});
}

void NoteList::reflect(Reflector& r)
{
    r.addChild("Time", time);
    reflectEvents(r, "Events", "Event", events, INT_MAX);
}
} // namespace TQ::Sequencer::Modifiers
