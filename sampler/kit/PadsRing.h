#pragma once

// The pad list on its way to the audio thread: five complete Pads snapshots
// in a SnapshotRing. Publishing copies the live list into a free slot (on the
// writer's thread; the copies share every heavy record), and the audio
// thread takes the newest snapshot once per block and plays it for the whole
// block. Before the first publish it plays slot 4, the constructor's pads.
//
// Threads: publish from the message thread or the host's prepare thread
// (serialised by the ring's writer lock); acquire from the audio thread only.
// What an old snapshot shared is released when its slot is written again,
// and the garbage collector frees it on the message thread.

#include "sampler/kit/Pads.h"

#include "foundation/containers/SnapshotRing.h"

namespace TQ::Audio::DrumSampler
{
class PadsRing
{
public:
    void publish(const Pads& live)
    {
        ring.publish([&live](Pads& slot) { slot.copyFrom(live); });
    }

    // Audio thread, once per block.
    Pads& acquire() noexcept { return ring.acquire(); }

    int32_t getWriteIndex() const noexcept { return ring.getWriteIndex(); }
    int32_t getReadIndex() const noexcept { return ring.getReadIndex(); }
    Pads& slot(int index) noexcept { return ring.slot(index); }

    // Held by every publish; a writer holding it may publish.
    std::recursive_mutex& getWriterLock() noexcept { return ring.getWriterLock(); }

private:
    SnapshotRing<Pads> ring;
};
} // namespace TQ::Audio::DrumSampler
