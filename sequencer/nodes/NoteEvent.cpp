/*
 * Saves and loads timed notes, one at a time or as a whole list. On load, the list function sizes
 * the vector and hands each stored element to the single-event function, which repairs the values
 * it has just read, so both ways in apply the same limits. Saving writes the values as they stand.
 */
#include "sequencer/nodes/NoteEvent.h"

#include "foundation/serializing/ChildContainerSerializer.h"
#include "sequencer/Limits.h"

#include <algorithm>
#include <cmath>

namespace TQ::Sequencer
{
void reflect(TimedNoteEvent& event, Reflector& r)
{
    r.addProperty("enabled", event.enabled);
    r.addChild("Time", event.time);
    r.addChildWith("Event",
                   [&event](Reflector& e)
                   {
                       auto& note = event.event;
                       e.addProperty("noteNum", note.noteNum);
                       e.addProperty("velocity", note.velocity);
                       e.addProperty("channel", note.channel);
                       if (!e.isLoading())
                           return;
                       // addProperty has filled the fields by now, so these clamps act on what was
                       // read or, for a missing key, on what the event already held.
                       note.noteNum = std::clamp(note.noteNum, 0, Limits::maxNoteNumber);
                       note.channel = std::clamp(note.channel, Limits::minChannel, Limits::maxChannel);
                       // NaN needs its own test because clamp would pass it through: both of its
                       // comparisons are false. NaN gives the default 0.8, while 1.7 becomes 1.0.
                       note.velocity =
                           std::isnan(note.velocity) ? NoteEvent{}.velocity : std::clamp(note.velocity, 0.0f, 1.0f);
                   });
}

void reflectEvents(Reflector& r, const std::string& key, const std::string& elementKey, TimedEvents<NoteEvent>& events,
                   int maxCount)
{
    r.addChildWith(key,
                   [&](Reflector& list)
                   {
                       if (!list.isLoading())
                       {
                           ChildContainerSerializer(elementKey, events).reflect(list);
                           return;
                       }
                       const int count = std::clamp(list.getNumChildren(), 0, maxCount);
                       // Resizing keeps the leading events in place, so fields that are not stored
                       // survive the load. With 5 events and 3 stored elements, events 0 to 2 are
                       // reloaded and the last two are dropped.
                       events.resize(std::size_t(count));
                       for (int i = 0; i < count; ++i)
                           if (auto* element = list.getChildAt(i))
                               reflect(events[std::size_t(i)], *element);
                   });
}
} // namespace TQ::Sequencer
