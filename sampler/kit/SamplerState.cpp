/*
 * Prepares the live pads and publishes them through the ring, from which acquireSnapshot takes the
 * one to play. Both prepare paths change and publish under one hold of the structure lock, so no
 * other holder meets a half-prepared list.
 */
#include "sampler/kit/SamplerState.h"

#include "sampler/samples/RefCounted.h"

namespace TQ::Audio::DrumSampler
{
void LiveEnable::reflect(Reflector& r)
{
    r.addAtomicBool("sampler", sampler);
    r.addAtomicBool("aux", aux);
    r.addAtomicBool("master", master);
}

SamplerState::SamplerState() : liveEnable(makeCollected<LiveEnable>())
{
    ring.publish(pads);
    mapListener.callback = [this] { prepareAndPublish(); };
    broadcaster.add(mapListener);
}

SamplerState::~SamplerState() = default;

void SamplerState::prepare(int numChannels, double rate, int maxBlockSize)
{
    const std::lock_guard<std::recursive_mutex> guard(getStructureLock());
    pads.prepare(numChannels, rate, maxBlockSize);
    ring.publish(pads);
}

void SamplerState::prepareAndPublish()
{
    const std::lock_guard<std::recursive_mutex> guard(getStructureLock());
    const auto& known = *pads.playback;
    const double rate = known.sampleRate.load();
    const int channels = known.channelCount.load();
    const int block = known.blockSize.load();
    // Before the first prepare the stored rate and block size are 0, so the pads are published as
    // they are.
    if (rate > 0.0 && channels > 0 && block > 0)
        pads.prepare(channels, rate, block);
    ring.publish(pads);
}

Pads& SamplerState::acquireSnapshot() noexcept
{
    auto& snapshot = ring.acquire();
    current.store(&snapshot);
    return snapshot;
}
} // namespace TQ::Audio::DrumSampler
