#pragma once

// The note events that travel in render results, and the step record: a step
// of a step sequence is the same timed event, with its start and length given
// as fractions of the step sequence's own length.

#include "foundation/serializing/Reflector.h"
#include "foundation/types/Span.h"

#include <vector>

namespace TQ::Sequencer
{
struct NoteEvent
{
    // The note player sends the note-on only when chance ≥ a uniform draw
    // from [0, 1).
    float chance = 1.0f;
    // Ends of a random offset added to the velocity when the note plays
    // (equal ends: no offset).
    float velocityRandomMin = 0.0f;
    float velocityRandomMax = 0.0f;
    int noteNum = 36;
    float velocity = 0.8f;
    int channel = 1;
};

template <class Event> struct TimedEvent
{
    Ranges::Span<double> time; // beats, or fractions of a step sequence
    Event event;
    bool enabled = false; // only enabled events play
};

using TimedNoteEvent = TimedEvent<NoteEvent>;

template <class Event> using TimedEvents = std::vector<TimedEvent<Event>>;

// "enabled", "Time" {"start", "length"}, "Event" {"noteNum", "velocity",
// "channel"}. Chance and the velocity offsets are not saved: a loaded event
// keeps them. Loaded notes are kept within 0…127, velocities within 0…1 and
// channels within 1…16, since the note player indexes its tables by them.
void reflect(TimedNoteEvent& event, Reflector& r);

// An event list as the child `key`, one `elementKey` element per event. On
// load the list takes the number of stored elements, at most maxCount (new
// events have the defaults), and event i loads from element i.
void reflectEvents(Reflector& r, const std::string& key, const std::string& elementKey, TimedEvents<NoteEvent>& events,
                   int maxCount);
} // namespace TQ::Sequencer
