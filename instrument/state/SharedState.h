#pragma once

// What the state shares with its sequencer part: the kit lock (the kit
// panel's lock button; while it is on, loads leave the kit and the note
// mapping alone) and the kit's master value, kept across a preset load.
//
// Threads: message thread; the kit lock is also read by a host that loads
// its state on another thread.

#include <atomic>

namespace TQ::Audio::Plugins::Tambrix
{
struct SharedState
{
    // Atomic because a host may load its state on another thread.
    std::atomic<bool> kitLocked{false};
    // The normalised "Master" value remembered at the start of a preset load.
    float storedMaster = 0.0f;
};
} // namespace TQ::Audio::Plugins::Tambrix
