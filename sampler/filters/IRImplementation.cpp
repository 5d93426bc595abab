/*
 * Convolves audio buffers in place with an impulse response, through either the partitioned
 * convolver or juce::dsp::Convolution. In the partitioned back end, loading and preparing both end
 * in the same rebuild, which turns the stored spec and the normalised response into one processor
 * per channel. Processing then hands each channel to its processor, or only moves positions on
 * when no processor holds signal. The JUCE back end leaves the response to the library and feeds
 * it blocks within the prepared spec.
 */
#include "sampler/filters/IRImplementation.h"

#include <cmath>

namespace TQ::Audio::Filters
{
float PartitionedImplementation::normalisationGain(const juce::AudioBuffer<float>& buffer) noexcept
{
    float energy = 0.0f;
    for (int c = 0; c < buffer.getNumChannels(); ++c)
    {
        float sum = 0.0f;
        const float* data = buffer.getReadPointer(c);
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            sum += data[i] * data[i];
        energy = juce::jmax(energy, sum);
    }
    // One gain serves all channels, so their balance is kept: energies 0.25 and 0.04 give 0.125 /
    // 0.5 = 0.25 for both.
    if (energy < 1.0e-8f || buffer.getNumSamples() == 0)
        return 1.0f;
    return 0.125f / std::sqrt(energy);
}

const juce::AudioBuffer<float>& PartitionedImplementation::getResponse() const noexcept
{
    static const juce::AudioBuffer<float> none;
    return shared != nullptr ? shared->getSamples() : none;
}

void PartitionedImplementation::prepare(const juce::dsp::ProcessSpec& newSpec)
{
    IRImplementationBase::prepare(newSpec);
    // The kept samples are already normalised, so no gain is applied again; the spec is stored
    // first because rebuild reads it.
    if (shared != nullptr)
        rebuild(shared->getSamples());
}

void PartitionedImplementation::loadImpulseResponse(juce::AudioBuffer<float>& buffer)
{
    // A buffer without channels leaves the former response playing.
    if (buffer.getNumChannels() == 0)
        return;

    buffer.applyGain(normalisationGain(buffer));
    rebuild(buffer);
    buffer = juce::AudioBuffer<float>();
}

void PartitionedImplementation::rebuild(const juce::AudioBuffer<float>& normalised)
{
    auto config =
        std::make_shared<const Partitioned::Config>((int) spec.maximumBlockSize, normalised.getNumSamples());

    // Processor i pairs with response channel i; a spec wider than the
    // response gets no processor for the extra channels.
    const int channels = juce::jmin((int) spec.numChannels, normalised.getNumChannels());
    // On prepare, normalised refers to samples that the old shared owns, so the new response is
    // made before shared is replaced, and normalised is not read after that.
    auto fresh = SharedResponse::share(normalised, *config, channels);
    processors.clear();
    shared = std::move(fresh);

    const int places = staggerCount * juce::jmax(1, channels);
    for (int c = 0; c < channels; ++c)
    {
        // With index 1 of 2 and two channels, the places are 1 and 3 of 4: a 256-sample stage over
        // a 64-sample head starts at phases 64 and 192.
        const int place = c * staggerCount + staggerIndex % staggerCount;
        processors.push_back(std::make_shared<Partitioned::Processor>(config, SharedResponse::channel(shared, c),
                                                                      place, places));
    }
}

void PartitionedImplementation::process(juce::AudioBuffer<float>& buffer) noexcept
{
    // Channels beyond the processors pass through unchanged.
    const int channels = juce::jmin(buffer.getNumChannels(), (int) processors.size());
    for (int c = 0; c < channels; ++c)
        processors[(size_t) c]->process(buffer.getWritePointer(c), buffer.getNumSamples());
}

bool PartitionedImplementation::holdsNoSignal() const noexcept
{
    // Without processors this is true.
    for (const auto& p : processors)
        if (!p->holdsNoSignal())
            return false;
    return true;
}

void PartitionedImplementation::skipSilence(const juce::AudioBuffer<float>& buffer) noexcept
{
    const int channels = juce::jmin(buffer.getNumChannels(), (int) processors.size());
    for (int c = 0; c < channels; ++c)
        processors[(size_t) c]->skipSilence(buffer.getNumSamples());
}

JuceImplementation::JuceImplementation(int headSize)
    : convolution(juce::dsp::Convolution::NonUniform{juce::jmax(1, headSize)})
{
}

void JuceImplementation::prepare(const juce::dsp::ProcessSpec& newSpec)
{
    IRImplementationBase::prepare(newSpec);
    convolution.prepare(spec);
}

void JuceImplementation::loadImpulseResponse(juce::AudioBuffer<float>& buffer)
{
    convolution.loadImpulseResponse(std::move(buffer), spec.sampleRate, juce::dsp::Convolution::Stereo::yes,
                                    juce::dsp::Convolution::Trim::no, juce::dsp::Convolution::Normalise::yes);
    buffer = juce::AudioBuffer<float>();
    prepare(spec);
}

void JuceImplementation::process(juce::AudioBuffer<float>& buffer) noexcept
{
    // The convolution's own buffers hold one maximum block of the prepared
    // channels; longer or wider buffers are fed to it in pieces it can take.
    const int channels = juce::jmin(buffer.getNumChannels(), (int) spec.numChannels);
    // At least 1, since a step of 0 from an unprepared spec would never end the loop.
    const int maxBlock = juce::jmax(1, (int) spec.maximumBlockSize);
    if (channels == 0)
        return;
    juce::dsp::AudioBlock<float> whole(buffer.getArrayOfWritePointers(), (size_t) channels,
                                       (size_t) buffer.getNumSamples());
    for (int start = 0; start < buffer.getNumSamples(); start += maxBlock)
    {
        // With blocks of 512, 1200 samples go in as 512, 512 and 176.
        const int count = juce::jmin(maxBlock, buffer.getNumSamples() - start);
        auto block = whole.getSubBlock((size_t) start, (size_t) count);
        convolution.process(juce::dsp::ProcessContextReplacing<float>(block));
    }
}
} // namespace TQ::Audio::Filters
