/*
 * Turns a whole source into audio at the host rate: silence goes out first, then one job reads,
 * resamples or copies, and publishes.
 */
#include "sampler/samples/ResampledInternalBuffer.h"

#include "sampler/filters/Resampler.h"
#include "sampler/samples/SilentBuffer.h"

#include "foundation/threads/PoolJobMap.h"
#include "foundation/threads/Threads.h"

#include <cmath>

namespace TQ::Audio::Sampler
{
ResampledInternalBuffer::~ResampledInternalBuffer()
{
    // A running job uses this object: wait for it before anything goes.
    Threads::removePoolJobs(this);
}

void ResampledInternalBuffer::release()
{
    if (source == nullptr)
    {
        publish(std::make_shared<juce::AudioBuffer<float>>());
        return;
    }
    publish(std::make_shared<juce::AudioBuffer<float>>(
        getSilentBuffer(source->getNumChannels(), std::max(source->getLengthInSamples(), 0))));
}

void ResampledInternalBuffer::prepare()
{
    // The old job must be gone first: it writes to the same work buffer, and it could otherwise
    // publish audio at the old rate after the silence below.
    Threads::removePoolJobs(this);
    release();

    const double hostRate = sampleRate.load();
    auto job = [this, hostRate, from = source] { resampleReader(hostRate, from); };
    if (threaded)
        Threads::PoolJobMap::add(this, job, Threads::getPool());
    else
        job();
}

void ResampledInternalBuffer::resampleReader(double hostRate, const std::shared_ptr<Source::Base>& from)
{
    const int length = std::max(from->getLengthInSamples(), 0);
    // The work buffer is kept between runs, so without a reader it is emptied, or an earlier run's
    // audio would go out again.
    if (auto reader = from->createReader())
        reader->read(whole, {0, length});
    else
        whole.setSize(0, 0);

    auto audio = std::make_shared<juce::AudioBuffer<float>>();
    const double sourceRate = from->getSampleRate();
    // At usual rates a gap this small means equal: 44100 against 48000 is resampled, 48000 against
    // 48000 copied.
    if (std::abs(sourceRate - hostRate) >= 2.220446049250313e-16 && whole.getNumChannels() > 0 &&
        whole.getNumSamples() > 0 && sourceRate > 0.0)
        Filters::resample(whole, *audio, sourceRate, hostRate);
    else
        audio->makeCopyOf(whole);
    publish(std::move(audio));
}
} // namespace TQ::Audio::Sampler
