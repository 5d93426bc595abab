/*
 * Keeps a process-wide list of weak references to responses already built and hands one out again
 * when samples, partition layout and channel count all agree. share drops dead entries, tests the
 * live ones with matches and builds a new response only when none fits. channel then gives out one
 * transformed channel of the result.
 */
#include "sampler/filters/SharedResponse.h"

#include "sampler/filters/MessageThreadRelease.h"

#include <cstring>
#include <mutex>

namespace TQ::Audio::Filters
{
namespace
{
std::mutex& sharingLock()
{
    static std::mutex lock;
    return lock;
}

// Few are alive at once (a handful of responses, at a rate and block size or
// two), so a list looked through does.
std::vector<std::weak_ptr<const SharedResponse>>& sharedResponses()
{
    // Weak, so the list itself keeps no response alive.
    static std::vector<std::weak_ptr<const SharedResponse>> responses;
    return responses;
}
} // namespace

SharedResponse::SharedResponse(const juce::AudioBuffer<float>& source, const Partitioned::Config& config,
                               int numChannels)
    : samples(source)
{
    numChannels = juce::jlimit(0, samples.getNumChannels(), numChannels);
    channels.reserve((size_t) numChannels);
    for (int c = 0; c < numChannels; ++c)
        channels.emplace_back(config, samples.getReadPointer(c), samples.getNumSamples());
}

bool SharedResponse::matches(const juce::AudioBuffer<float>& other,
                             const std::vector<Partitioned::Config::Stage>& layout, int numChannels) const noexcept
{
    // front() is reached only with numChannels above zero and equal to the stored count, so
    // channels is not empty; one config built them all, so the first layout speaks for the rest.
    if (other.getNumChannels() != samples.getNumChannels() || other.getNumSamples() != samples.getNumSamples()
        || numChannels != getNumChannels() || (numChannels > 0 && channels.front().layout() != layout))
        return false;
    // The same bits: the same spectra.
    const auto bytes = sizeof(float) * (size_t) samples.getNumSamples();
    // Compares channels beyond numChannels too, since getSamples exposes the whole buffer.
    for (int c = 0; c < samples.getNumChannels(); ++c)
        if (bytes > 0 && std::memcmp(other.getReadPointer(c), samples.getReadPointer(c), bytes) != 0)
            return false;
    return true;
}

std::shared_ptr<const SharedResponse> SharedResponse::share(const juce::AudioBuffer<float>& samples,
                                                            const Partitioned::Config& config, int numChannels)
{
    // Clamped as the constructor does: asking for 4 of 2 channels must look for a stored count of
    // 2, or matches would fail every time.
    numChannels = juce::jlimit(0, samples.getNumChannels(), numChannels);
    // Held through the build, so simultaneous equal requests yield one response.
    std::lock_guard<std::mutex> guard(sharingLock());
    auto& responses = sharedResponses();
    std::erase_if(responses, [](const auto& r) { return r.expired(); });
    for (const auto& r : responses)
        if (auto existing = r.lock(); existing != nullptr && existing->matches(samples, config.layout(), numChannels))
            return existing;

    std::shared_ptr<const SharedResponse> made(new SharedResponse(samples, config, numChannels),
                                              deleteOnMessageThread<SharedResponse>);
    responses.push_back(made);
    return made;
}

int SharedResponse::getNumShared()
{
    std::lock_guard<std::mutex> guard(sharingLock());
    int alive = 0;
    // Expired entries stay listed until the next share, so the list's size could overcount.
    for (const auto& r : sharedResponses())
        alive += r.expired() ? 0 : 1;
    return alive;
}

std::shared_ptr<const Partitioned::Processor::Response>
    SharedResponse::channel(const std::shared_ptr<const SharedResponse>& shared, int c)
{
    // Aliasing constructor: points at the element but shares ownership of the whole; c must be
    // below getNumChannels().
    return {shared, &shared->channels[(size_t) c]};
}
} // namespace TQ::Audio::Filters
