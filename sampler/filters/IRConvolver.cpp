#include "sampler/filters/IRConvolver.h"

#include "sampler/filters/Resampler.h"

#include "sampler/samples/DataSourceReader.h"

#include "foundation/resources/Binaries.h"
#include "plugin/audio/AudioReading.h"

#include <cmath>

namespace TQ::Audio::Filters
{
void IRConvolver::setImpulseResponse(juce::AudioBuffer<float> newResponse, double sampleRate)
{
    if (newResponse.getNumChannels() > 0 && newResponse.getNumSamples() > 0 && sampleRate > 0.0)
    {
        response = std::move(newResponse);
        responseRate = sampleRate;
    }
    else
    {
        response = juce::AudioBuffer<float>();
        responseRate = 0.0;
    }
    prepare(spec);
}

bool IRConvolver::loadImpulseResponse(const juce::String& resourceFileName)
{
    const auto info = TQ::Binaries::getBinaryInfo(resourceFileName, "BinaryData");
    return loadImpulseResponse(info.data, (size_t) juce::jmax(0, info.size));
}

bool IRConvolver::loadImpulseResponse(const void* data, size_t numBytes)
{
    juce::AudioBuffer<float> buffer;
    double rate = 0.0;
    if (data != nullptr && numBytes > 0)
    {
        // The program's own reader, with the sampler's bounds on what a
        // header may make it allocate.
        const auto reader = TQ::Audio::createReaderFor(std::make_unique<juce::MemoryInputStream>(data, numBytes, false));
        if (reader != nullptr && TQ::Audio::Sampler::Source::isAcceptable(*reader) && reader->lengthInSamples > 0)
        {
            const int length = (int) reader->lengthInSamples;
            buffer.setSize((int) reader->numChannels, length);
            reader->read(&buffer, 0, length, 0, true, true);
            rate = reader->sampleRate;
        }
    }
    setImpulseResponse(std::move(buffer), rate);
    return responseRate > 0.0;
}

void IRConvolver::prepare(const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    if (response.getNumChannels() == 0 || response.getNumSamples() == 0 || spec.sampleRate < minimumSampleRate)
        return;

    juce::AudioBuffer<float> atRate;
    if (std::abs(responseRate - spec.sampleRate) >= 2.220446049250313e-16)
        resample(response, atRate, responseRate, spec.sampleRate);
    else
        atRate.makeCopyOf(response);

    std::unique_ptr<IRImplementationBase> fresh;
    if (kind != juceBackEnd)
        fresh = std::make_unique<PartitionedImplementation>(staggerIndex, staggerCount);
    else
        fresh = std::make_unique<JuceImplementation>((int) spec.maximumBlockSize);

    backEnd = std::move(fresh);
    backEnd->prepare(spec);
    backEnd->loadImpulseResponse(atRate);
}
} // namespace TQ::Audio::Filters
