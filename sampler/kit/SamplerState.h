#pragma once

// The sampler part of a kit: the master parameters, the live pad list and
// the ring that takes snapshots of it to the audio thread, the note mapping,
// the stage switches, the editor's audition queue and the change broadcaster
// whose listener re-prepares and publishes the pads.
//
// Threads:
// - The live pads change on the message thread. Whoever changes their
//   structure (kit and state loads, sample changes) triggers the broadcaster
//   afterwards; its listener prepares new layers and publishes.
// - prepare() runs on the thread the host prepares the processor on. It and
//   the listener take the structure lock, so they never prepare or publish at
//   the same time. Code that changes the live pads while a host may be
//   preparing on another thread holds the same lock, and triggers the
//   broadcaster only after letting go of it (the listener takes it under
//   the broadcaster's own lock).
// - The audio thread takes one snapshot per block from the ring (stored in
//   `current`) and reads the note mapping and the switches, which are atomic.

#include "sampler/kit/Pads.h"
#include "sampler/kit/PadsRing.h"
#include "sampler/kit/SamplerParams.h"

#include "foundation/events/Broadcaster.h"
#include "foundation/events/GarbageCollector.h"
#include "plugin/midi/NoteMapper.h"
#include "plugin/midi/NoteQueue.h"

#include <atomic>
#include <memory>

namespace TQ::Audio::DrumSampler
{
// Which stages processBlock runs: "sampler", "aux", "master", all on.
struct LiveEnable
{
    Atomic<bool> sampler{true};
    Atomic<bool> aux{true};
    Atomic<bool> master{true};

    void reflect(Reflector& r);
};

class SamplerState
{
public:
    // The pad list's constructor pads, published once, and the listener.
    SamplerState();
    ~SamplerState();

    // The host's prepareToPlay: prepares the live pads for the main output's
    // channel count, the rate and the maximum block size, then publishes.
    void prepare(int numChannels, double rate, int maxBlockSize);

    // Audio thread, once per block: the newest snapshot, also kept in current.
    Pads& acquireSnapshot() noexcept;

    // Prepares (when the last prepared rate, channels and block size are all
    // known) and publishes: what the broadcaster's listener does.
    void prepareAndPublish();

    std::recursive_mutex& getStructureLock() noexcept { return ring.getWriterLock(); }

    SamplerParams params;
    Pads pads;
    PadsRing ring;
    std::atomic<Pads*> current{nullptr}; // the audio thread's snapshot this block
    Midi::NoteMapper::State noteMapping;
    Events::RefCountedHolder<LiveEnable> liveEnable;
    Midi::NoteQueue noteQueue;
    Events::Broadcaster broadcaster;
    Events::Listener mapListener;

    SamplerState(const SamplerState&) = delete;
    SamplerState& operator=(const SamplerState&) = delete;
};
} // namespace TQ::Audio::DrumSampler
