#pragma once

// The sequencer's rendered playback slots on their way to the audio thread:
// five copies in a snapshot ring. The message thread copies the State's slots
// into the next free copy after every re-render; processBlock takes the
// newest complete copy at the start of each block and plays it to the end of
// the block. Every copy shares the State's LiveSlots record.
//
// Threads: write on the message thread only (copying and freeing happen
// there); read on the audio thread only, an index exchange without
// allocation or lock.

#include "sequencer/playback/PlaybackSlots.h"

#include "foundation/containers/SnapshotRing.h"

namespace TQ::Audio::Plugins::Tambrix
{
class PlaybackSlotsRing
{
public:
    // Copies the slots into the next copy, with the events of each indexed
    // for the note player, and publishes it. The copy's old slots are
    // released here, on the writing thread.
    void write(const Sequencer::PlaybackSlots& slots)
    {
        ring.publish(
            [&](Sequencer::PlaybackSlots& copy)
            {
                copy = slots;
                for (auto& slot : copy.slots)
                    slot.cache.index();
            });
    }

    // The newest published copy; it stays untouched until the next read.
    Sequencer::PlaybackSlots& read() noexcept { return ring.acquire(); }

    const SnapshotRing<Sequencer::PlaybackSlots>& getRing() const noexcept { return ring; }
    Sequencer::PlaybackSlots& slot(int index) noexcept { return ring.slot(index); }

private:
    SnapshotRing<Sequencer::PlaybackSlots> ring;
};
} // namespace TQ::Audio::Plugins::Tambrix
