/*
 * Renders and saves clips placed on grid rows, leaving the row itself out of the rendered result.
 */
#include "sequencer/pianoroll/PianoRoll.h"

#include "sequencer/nodes/NodeLists.h"

namespace TQ::Sequencer::PianoRoll
{
void GridTime::reflect(Reflector& r)
{
    r.addProperty("row", row);
    r.addChild("Time", time);
}

void Event::render(RenderResult& out) const
{
    // A separate result is needed because clip() and shift() work on whole lists and would also
    // cut and move the events rendered before this one.
    RenderResult rendered;
    clip.render(rendered);
    rendered.clip({0.0, grid.time.length});
    rendered.shift(grid.time.start);
    out.append(rendered);
}

void Event::reflect(Reflector& r)
{
    r.addChildWith("Clip", [this](Reflector& c) { clip.reflectNamed(c); });
    r.addChild("Time", grid);
}

TimedEvents::TimedEvents(const TimedEvents& other) : Cloneable(other), numRows(other.numRows), length(other.length)
{
    // The list owns its events, so each is copied into a new object, editing flags included; a
    // null entry is not allowed here.
    for (const auto& event : other.events)
        events.push_back(std::make_unique<Event>(*event));
}

void TimedEvents::render(RenderResult& out) const
{
    for (const auto& event : events)
        event->render(out);
}

void TimedEvents::reflect(Reflector& r)
{
    Modifiers::reflectNodeList(r, "Events", "Event", events, INT_MAX, [] { return std::make_unique<Event>(); });
}
} // namespace TQ::Sequencer::PianoRoll
