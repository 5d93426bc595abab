#pragma once

// What a posted edit works on, found again when it runs. The bar, pattern and
// lane actions run after the click that asked for them has returned; in
// between an undo, a preset load or another posted edit may have replaced or
// removed the pattern or lane that was clicked. So an action keeps no pointer
// it would follow: it keeps the pattern list (which lives as long as the
// instrument state), the indexes, and a token of the pattern and lane it was
// asked about, and looks them up in the list when it runs. When the pattern
// or lane is no longer in the list the action does nothing.
//
// Threads: message thread.

#include "sequencer/patternlist/Patterns.h"

#include <cstdint>
#include <memory>

namespace TQ::GUI::Plugins::Tambrix
{
class PatternRef
{
public:
    PatternRef() = default;
    // Pattern `index` of the list as it is now.
    PatternRef(Audio::Plugins::Tambrix::Patterns& patterns, int index);
    // The pattern of the list whose container this is (none when the list does
    // not hold it).
    static PatternRef of(Audio::Plugins::Tambrix::Patterns& patterns,
                         const Sequencer::Modifiers::EventsContainer& container);

    // The pattern as the list holds it now: at its index when it is still
    // there, else wherever it moved; null when it left the list.
    Sequencer::Modifiers::LoopFitter* find() const;
    Sequencer::Modifiers::EventsContainer* findContainer() const;
    // Its index in the list now, -1 when it left.
    int findIndex() const;

    Audio::Plugins::Tambrix::Patterns* getPatterns() const { return patterns; }
    int getIndex() const { return index; }

private:
    Audio::Plugins::Tambrix::Patterns* patterns = nullptr;
    int index = -1;
    // A pattern's play head is its own for as long as it is in the list (a
    // pattern loaded anew gets a new one), so it tells the same pattern apart
    // from one that took its place; held weakly, so it keeps nothing alive.
    std::weak_ptr<Sequencer::PlayHead> token;
};

class LaneRef
{
public:
    LaneRef() = default;
    // Lane `lane` of the pattern as it is now.
    LaneRef(const PatternRef& pattern, int lane);
    // The lane of one of the list's patterns (none when no pattern holds it).
    static LaneRef of(Audio::Plugins::Tambrix::Patterns& patterns, const Sequencer::Modifiers::TimedSteps& lane);

    // The lane as its pattern holds it now (null when either left).
    Sequencer::Modifiers::TimedSteps* find() const;

    const PatternRef& getPattern() const { return pattern; }
    int getIndex() const { return index; }

private:
    PatternRef pattern;
    int index = -1;
    // The lane's address as a number: only ever compared with the lanes the
    // container holds, never followed.
    std::uintptr_t token = 0;
};
} // namespace TQ::GUI::Plugins::Tambrix
