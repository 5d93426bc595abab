/*
 * Audio data is decoded into a float buffer, kept at its own sample rate, and turned into a
 * convolution back end at the host's rate. Every way of setting a response ends in setResponse,
 * which stores or drops it and then calls prepare with the last spec. Embedded resources pass
 * through a process-wide table guarded by a mutex, while data given by pointer is decoded anew on
 * each call.
 */
#include "sampler/filters/IRConvolver.h"

#include "sampler/filters/MessageThreadRelease.h"
#include "sampler/filters/Resampler.h"

#include "sampler/samples/DataSourceReader.h"

#include "foundation/resources/Binaries.h"
#include "plugin/audio/AudioReading.h"

#include <cmath>
#include <map>
#include <mutex>

namespace TQ::Audio::Filters
{
namespace
{
struct Read
{
    juce::AudioBuffer<float> samples;
    // Stays 0 when nothing was read, which callers take as the sign of failure.
    double rate = 0.0;
};

Read readResponse(const void* data, size_t numBytes)
{
    // The stream refers to the caller's bytes without copying them, so they need to stay valid
    // until this call returns.
    Read read;
    if (data != nullptr && numBytes > 0)
    {
        // The program's own reader, with the sampler's bounds on what a
        // header may make it allocate.
        const auto reader = TQ::Audio::createReaderFor(std::make_unique<juce::MemoryInputStream>(data, numBytes, false));
        if (reader != nullptr && TQ::Audio::Sampler::Source::isAcceptable(*reader) && reader->lengthInSamples > 0)
        {
            const int length = (int) reader->lengthInSamples;
            read.samples.setSize((int) reader->numChannels, length);
            reader->read(&read.samples, 0, length, 0, true, true);
            read.rate = reader->sampleRate;
        }
    }
    return read;
}

struct SharedRead
{
    // Weak, so the table itself keeps no samples alive.
    std::weak_ptr<const juce::AudioBuffer<float>> samples;
    double rate = 0.0;
};

// Embedded data lives as long as the program and reads the same for every
// instance: what each resource holds is kept once, as long as anyone holds it.
std::pair<std::shared_ptr<const juce::AudioBuffer<float>>, double> readShared(const void* data, size_t numBytes)
{
    // Held through the decoding too, so a second caller for the same resource waits and then finds
    // the finished entry. The key is the data's address alone.
    static std::mutex lock;
    static std::map<const void*, SharedRead> reads;
    std::lock_guard<std::mutex> guard(lock);
    std::erase_if(reads, [](const auto& r) { return r.second.samples.expired(); });
    if (const auto found = reads.find(data); found != reads.end())
        if (auto samples = found->second.samples.lock())
            return {std::move(samples), found->second.rate};

    // Also reached when the last holder let go after the sweep above; the new entry then replaces
    // the expired one. A failed read is not stored, so the next call tries again.
    auto read = readResponse(data, numBytes);
    if (read.rate <= 0.0)
        return {nullptr, 0.0};
    std::shared_ptr<const juce::AudioBuffer<float>> samples(new juce::AudioBuffer<float>(std::move(read.samples)),
                                                            deleteOnMessageThread<juce::AudioBuffer<float>>);
    reads[data] = {samples, read.rate};
    return {std::move(samples), read.rate};
}
} // namespace

const juce::AudioBuffer<float>& IRConvolver::getResponse() const noexcept
{
    // Gives callers a valid reference with 0 channels and 0 samples when there is no response.
    static const juce::AudioBuffer<float> none;
    return response != nullptr ? *response : none;
}

void IRConvolver::setImpulseResponse(juce::AudioBuffer<float> newResponse, double sampleRate)
{
    setResponse(std::make_shared<const juce::AudioBuffer<float>>(std::move(newResponse)), sampleRate);
}

void IRConvolver::setResponse(std::shared_ptr<const juce::AudioBuffer<float>> samples, double sampleRate)
{
    if (samples != nullptr && samples->getNumChannels() > 0 && samples->getNumSamples() > 0 && sampleRate > 0.0)
    {
        response = std::move(samples);
        responseRate = sampleRate;
    }
    else
    {
        response = nullptr;
        responseRate = 0.0;
    }
    // Before the first host preparation the spec's rate is 0, so this builds nothing and the
    // response waits for that call.
    prepare(spec);
}

bool IRConvolver::loadImpulseResponse(const juce::String& resourceFileName)
{
    const auto info = TQ::Binaries::getBinaryInfo(resourceFileName, "BinaryData");
    if (info.data == nullptr || info.size <= 0)
    {
        setResponse(nullptr, 0.0);
        return false;
    }
    auto [samples, rate] = readShared(info.data, (size_t) info.size);
    setResponse(std::move(samples), rate);
    return responseRate > 0.0;
}

bool IRConvolver::loadImpulseResponse(const void* data, size_t numBytes)
{
    auto read = readResponse(data, numBytes);
    // A failed read arrives here as an empty buffer with rate 0, which clears the previous
    // response.
    setImpulseResponse(std::move(read.samples), read.rate);
    return responseRate > 0.0;
}

void IRConvolver::prepare(const juce::dsp::ProcessSpec& newSpec)
{
    // Stored before the early return, so a response set later is prepared for this spec.
    spec = newSpec;
    if (response == nullptr || spec.sampleRate < minimumSampleRate)
        return;

    // Made from the stored response each time, so resampling losses don't add up: a 44100 Hz
    // response prepared at 48000 and then 96000 starts from 44100 both times.
    juce::AudioBuffer<float> atRate;
    if (std::abs(responseRate - spec.sampleRate) >= 2.220446049250313e-16)
        resample(*response, atRate, responseRate, spec.sampleRate);
    else
        atRate.makeCopyOf(*response);

    std::unique_ptr<IRImplementationBase> fresh;
    if (kind != juceBackEnd)
        fresh = std::make_unique<PartitionedImplementation>(staggerIndex, staggerCount);
    else
        fresh = std::make_unique<JuceImplementation>((int) spec.maximumBlockSize);

    // The old back end goes only once the new one holds its response, so
    // that a response shared with it is taken over rather than made again.
    fresh->prepare(spec);
    fresh->loadImpulseResponse(atRate);
    backEnd = std::move(fresh);
}
} // namespace TQ::Audio::Filters
