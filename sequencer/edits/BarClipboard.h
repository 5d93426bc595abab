#pragma once

// The last copied bar, process-wide: its time signature and, for every lane
// of the pattern it came from, the beats of that bar, all as JSON (the forms
// in which bars and a lane's beats are saved). Message thread only, apart from
// its creation.

#include "sequencer/lanes/Pulses.h"
#include "sequencer/time/MusicalTime.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace TQ::Sequencer::Modifiers
{
struct BarClipboard
{
    static BarClipboard* getInstance();

    nlohmann::json bar;                // {"num", "denum"}
    std::vector<nlohmann::json> lanes; // per lane: the beats, elements "Step"

    // The copied bar, when there is one.
    std::optional<Bar> getBar() const;

    // The beats copied from lane i (none when there is no such lane).
    Pulses getBeats(int lane) const;

    static nlohmann::json saveBeats(Pulses& beats);
};
} // namespace TQ::Sequencer::Modifiers
