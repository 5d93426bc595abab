#pragma once

// The piano-roll editor's model: events on grid rows, each playing a clip at
// its place in time. The row only tells the editor where to draw the event.

#include "foundation/containers/OwnedVector.h"
#include "sequencer/patterns/Clip.h"

namespace TQ::Sequencer::PianoRoll
{
using Modifiers::Base;
using Modifiers::RenderResult;

struct GridTime
{
    int row = 0; // drawn from the bottom of the grid
    Ranges::Span<double> time;

    // The int "row", then the child "Time".
    void reflect(Reflector& r);
};

class Event : public Base
{
public:
    Event() = default;
    // Every member, the clip with a clone of its child, and the name.
    Event(const Event& other) = default;
    Event& operator=(const Event&) = delete;

    OwningPointer<Base> clone() const override { return std::make_unique<Event>(*this); }

    // The clip cut to the event's length and moved to its start, appended.
    void render(RenderResult& out) const override;

    // "Clip" (with its name), then "Time" (the grid place). The editing
    // flags are not saved.
    void reflect(Reflector& r) override;

    bool hovered = false;
    bool selected = false;
    GridTime grid;
    GridTime dragOrigin; // where a drag started
    Modifiers::Clip clip;
};

class TimedEvents : public Cloneable<Base, TimedEvents>
{
public:
    TimedEvents() = default;
    // Grid size, name and a clone of every event.
    TimedEvents(const TimedEvents& other);
    TimedEvents& operator=(const TimedEvents&) = delete;

    // Every event in list order, unsorted; out's start and length stay.
    void render(RenderResult& out) const override;

    // "Events" (elements "Event"); the grid size is not saved.
    void reflect(Reflector& r) override;

    int numRows = 0;
    double length = 0.0; // beats the grid spans
    OwnedVector<Event> events;
};
} // namespace TQ::Sequencer::PianoRoll
