#pragma once

#include "sequencer/patterns/Clip.h"
#include "sequencer/time/MusicalTime.h"

#include <memory>
#include <vector>

namespace TQ::Sequencer::Modifiers
{
using TimedClips = std::vector<TimedClip>;

// Timed clips side by side or back to back over the pattern's own duration;
// how all patterns are chained into one when they play in a row.
class Pattern : public Cloneable<Base, Pattern>
{
public:
    static constexpr const char* typeName = "Pattern";

    Pattern() { PlayHead::create(playHead); }
    // Name, timed clips and duration; shares the play head.
    Pattern(const Pattern& other) = default;
    Pattern& operator=(const Pattern&) = delete;

    // Every timed clip, one marker over the duration, sorted, cut to the
    // duration.
    void render(RenderResult& out) const override;

    // "Clips" (elements "TimedClip"), then "Duration".
    void reflect(Reflector& r) override;

    // Appends the clip after the clips already there.
    void appendClip(const Clip& source);

    static Duration defaultDuration() { return Duration(4.0, 0); }

    TimedClips clips;
    Duration duration = defaultDuration();
    std::shared_ptr<PlayHead> playHead;
};

// A plain list of timed note events, in beats, over a number of bars.
class NoteList : public Cloneable<Base, NoteList>
{
public:
    static constexpr const char* typeName = "NoteList";

    NoteList() { PlayHead::create(playHead); }
    // Name, bars and events; shares the play head.
    NoteList(const NoteList& other) = default;
    NoteList& operator=(const NoteList&) = delete;

    // The events (disabled ones too) cut to the bars' length, and a marker.
    void render(RenderResult& out) const override;

    // "Time" (the bars), then "Events" (elements "Event").
    void reflect(Reflector& r) override;

    MusicalTime time;
    TimedEvents<NoteEvent> events;
    std::shared_ptr<PlayHead> playHead;
};
} // namespace TQ::Sequencer::Modifiers
