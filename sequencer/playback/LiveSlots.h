#pragma once

// The shared record of live pattern switching: which slot plays, which one
// the editor asked for, which waits for the next quantize point. Both threads
// use it.
//
// Threads: requested, queued, current, enable and quantize are written by
// atomic exchange and read as single atomic loads from either thread;
// multiSeq is set once when the record is made; multiSeqCurrent belongs to
// the message thread. create() runs on the message thread; the record it
// makes is held by the garbage collector too, so its last release (and its
// destructor) happens on the message thread, never on the audio thread.

#include <atomic>
#include <cstdint>
#include <memory>

namespace TQ::Sequencer
{
struct LiveSlots
{
    // A new record: live mode on, nothing requested or queued, slot 0
    // playing, quantize 4 beats, multiSeq from the developer marker file
    // "MultiSeq.txt".
    static std::shared_ptr<LiveSlots> create();

    std::int32_t multiSeqCurrent = 0; // multi-sequence mode: the pattern being edited
    bool multiSeq = false;            // every pattern chained into one slot
    std::atomic<std::int32_t> requested{-1};
    std::atomic<std::int32_t> queued{-1};
    std::atomic<std::int32_t> current{0};
    std::atomic<std::int32_t> enable{1};
    std::atomic<double> quantize{4.0};
};
} // namespace TQ::Sequencer
