#pragma once

// What a node tree renders into: a flat list of timed note events and the
// markers through which playback tells each node whether, and where, it is
// playing. Render results are built on the message thread and handed whole to
// the audio thread, after which nobody changes them; only the play heads they
// point to are shared across threads (atomics).

#include "sequencer/nodes/NoteEvent.h"
#include "sequencer/time/PlayHead.h"

#include <memory>
#include <vector>

namespace TQ::Sequencer
{
// The pending pattern switch of the pattern controller; its switch marker
// carries one where other markers carry a play head.
struct PatternData;

namespace Modifiers
{
struct PlayingMarker
{
    double start = 0.0;
    double length = 0.0;
    std::shared_ptr<PlayHead> playHead;
    // The note player drives the play head only of active markers.
    bool active = false;
    std::shared_ptr<PatternData> patternData;
};

struct RenderResult
{
    double start = 0.0;
    double length = 0.0;
    std::vector<TimedNoteEvent> events;
    std::vector<PlayingMarker> markers;
    std::vector<PlayingMarker> auxMarkers;

    // The events by start, for the note player, which then looks only at
    // those that can reach into its sub-range instead of at every event.
    // Made by index() once the result is complete (and handed on with
    // copies); every change below drops it, and a result without one is
    // scanned whole.
    struct StartIndex
    {
        std::vector<double> starts; // ascending; events starting at NaN left out
        std::vector<int> events;    // the event at each of them
        double longest = 0.0;       // the longest event length, at least 0
        std::size_t forEvents = 0;  // the number of events when it was made
        bool made = false;
    };
    StartIndex byStart;

    void index();
    // Whether the index describes the events (made since the last change).
    bool isIndexed() const noexcept { return byStart.made && byStart.forEvents == events.size(); }

    // Appends copies of the other's events and both marker lists; start and
    // length stay.
    void append(const RenderResult& other);

    // Keeps the items starting within [s, s + l), in order, shortened to end
    // by s + l. A span of length 0 or less clips nothing.
    void clip(const Ranges::Span<double>& span);

    // Adds d to the start of every event and marker.
    void shift(double d);

    // Each list by start, ascending (equal starts keep their order).
    void sort();

    // Empties the three lists (keeping their room) and zeroes start and length.
    void clear();
};
} // namespace Modifiers
} // namespace TQ::Sequencer
