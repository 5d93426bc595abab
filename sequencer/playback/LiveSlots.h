#pragma once

// The shared record of live pattern switching: which slot plays, which one
// the editor asked for, which waits for the next quantize point, whether the
// sequencer plays at all and on which grid switches happen. Every copy of a
// PlaybackSlots shares the one record of its state.
//
// Threads: requested, queued, current, enable and quantize are written by
// atomic exchange and read as single atomic loads from either thread;
// multiSeq is set once when the record is made; multiSeqCurrent belongs to
// the message thread; the note queue is guarded by its own lock. A record
// made by create() is also held by the garbage collector, so its last
// release happens on the message thread.

#include "plugin/midi/NoteQueue.h"
#include "plugin/parameters/Connector.h"

#include "foundation/serializing/Reflector.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace TQ::Sequencer
{
struct LiveSlots
{
    static constexpr double defaultQuantize = 4.0;
    // The grids the quantize box offers: a 1/32 note up to a 4/4 bar.
    static constexpr double minQuantize = 0.125;
    static constexpr double maxQuantize = 4.0;

    // A loaded grid brought into that range: one of no length would never
    // let a queued switch fire while playing, and a huge one not within the
    // song. A number that is not finite gives the default.
    static double clampQuantize(double beats);

    // A new record with multi-sequence mode from the developer flag
    // "MultiSeq.txt", handed to the garbage collector. Message thread.
    static std::shared_ptr<LiveSlots> create();

    // The slot being edited as an integer parameter: in multi-sequence mode
    // the chained pattern the editor works on, otherwise the playing slot,
    // which only a request changes (setting it does nothing).
    Parameters::Connector createCurrentParam();

    // "enable" (a bool; an integer text counts as on above 0) and
    // "quantize" (kept within the grids above). Missing keys leave the
    // values.
    void reflect(Reflector& r);

    std::int32_t multiSeqCurrent = 0; // multi-sequence mode: the pattern being edited
    bool multiSeq = false;            // every pattern chained into one slot
    std::atomic<std::int32_t> requested{-1};
    std::atomic<std::int32_t> queued{-1};
    std::atomic<std::int32_t> current{0};
    std::atomic<std::int32_t> enable{1};
    std::atomic<double> quantize{defaultQuantize};
    // Emptied by the processor in every live block.
    Midi::NoteQueue noteQueue;
};
} // namespace TQ::Sequencer
