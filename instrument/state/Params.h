#pragma once

// The state's parameter list: what the host sees (the forwarding parameters
// the state registers last, in a fixed order) plus a few values of the state
// that are neither saved nor given to the host: six display flags of the
// editor and the MIDI output channel.
//
// The list itself has no entries and no sub-lists, only the forwarding
// holders it owns, which its reflection leaves out; so the state document's
// "Params" carries no value. Every pad and master value travels inside the
// kit ("Sampler"), where the kit lock can keep it, and the swing pair inside
// "Seq".
//
// Threads: the channel is read by the audio thread in every block; the flags
// belong to the message thread.

#include "plugin/parameters/Kinds.h"
#include "plugin/params/ParamList.h"

#include "foundation/types/Atomic.h"

#include <array>

namespace TQ::Audio::Plugins::Tambrix
{
class Params : public ParamList
{
public:
    static constexpr int numDisplayFlags = 6;
    static constexpr int maxChannel = 16;

    // Flag 1 (index 0) shows the about panel; flags 2 and 3 (indices 1 and 2)
    // are never on together after flag 2 changes (the connectors' rule).
    using DisplayFlag = Parameters::Utility<Parameters::DefaultBool>;
    std::array<DisplayFlag, numDisplayFlags> displayFlags;

    DisplayFlag& getDisplayFlag(int number) { return displayFlags[std::size_t(number - 1)]; }

    // On while the side menu shows the bars of the edited pattern, off while
    // it shows the pattern list; kept here so that it outlives every menu.
    DisplayFlag barViewFlag;

    // 0 leaves the output channels alone; 1..16 moves every event there.
    Atomic<int> midiChannel{1};
};
} // namespace TQ::Audio::Plugins::Tambrix
