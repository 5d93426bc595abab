/*
 * Stores the block size and rate, lets the derived class prepare or release to match, and passes
 * finished audio to the audio thread through the ring.
 */
#include "sampler/samples/ResampledBuffer.h"

namespace TQ::Audio::Sampler
{
ResampledBuffer::ResampledBuffer(std::shared_ptr<Source::Base> sourceToUse) : source(std::move(sourceToUse))
{
    publish(std::make_shared<juce::AudioBuffer<float>>());
}

ResampledBuffer::~ResampledBuffer() = default;

AudioView ResampledBuffer::getCurrent() noexcept
{
    // The reference leaves the shared pointer in its slot, which keeps the returned channels alive
    // without a count changing here.
    const auto& audio = ring.acquire();
    if (audio == nullptr)
        return {};
    return {audio->getArrayOfReadPointers(), audio->getNumChannels(), audio->getNumSamples()};
}

void ResampledBuffer::update(int newMaxBlockSize, double newSampleRate)
{
    // Written this way round, the test also turns away NaN.
    if (!(newSampleRate > 0.0))
        return;

    const std::lock_guard<std::mutex> guard(updateLock);
    if (newMaxBlockSize == maxBlockSize.load() && newSampleRate == sampleRate.load())
        return;

    maxBlockSize.exchange(newMaxBlockSize);
    sampleRate.exchange(newSampleRate);
    if (source != nullptr && source->open() && sampleRate.load() > 0.0)
        prepare();
    else
        release();
}

void ResampledBuffer::publish(Audio audio)
{
    ring.publish([&](Audio& slot) { slot = std::move(audio); });
}
} // namespace TQ::Audio::Sampler
