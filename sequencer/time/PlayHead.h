#pragma once

// Where playback stands inside the span a node marked. The node, the render
// results that mention it and the GUI share it; the audio thread writes it,
// the pattern views poll it.
//
// Threads: both fields are atomics (sequentially consistent). A play head is
// only ever made through create(), which leaves a reference with the garbage
// collector, so its last release happens on the message thread even when the
// audio thread held it last.

#include <atomic>
#include <cstdint>
#include <memory>

namespace TQ::Sequencer
{
enum class NoteState : std::int32_t
{
    on = 0,
    off = 1,
    // Sounding, but not yet seen in the current stretch of playback (the note
    // player's bookkeeping).
    unseen = 2
};

struct PlayHead
{
    std::atomic<NoteState> state{NoteState::off};
    // Fraction of the marked span's length: 0 at its start, 1 at its end.
    std::atomic<double> position{0.0};

    // Puts a new play head (off, position 0) into holder, releasing the
    // previous one, and hands a reference to the garbage collector.
    static void create(std::shared_ptr<PlayHead>& holder);
};
} // namespace TQ::Sequencer
