#pragma once

#include "sampler/filters/IRImplementation.h"

#include <juce_dsp/juce_dsp.h>

#include <memory>

namespace TQ::Audio::Filters
{
// Holds one impulse response at its own rate and, on every preparation at a
// rate of 22000 Hz or more, builds a fresh convolution back end for the host
// rate (resampling the response when the rates differ). A response read from
// an embedded resource is read once per process and shared by every holder
// of it.
//
// Threads: the response is set and prepare runs on the thread that builds or
// prepares the processor while no block is processed; process runs on the
// audio thread. There is no lock.
class IRConvolver
{
public:
    enum BackEndKind
    {
        juceBackEnd = 0,
        partitionedBackEnd = 2 // any value but 0 selects it
    };

    static constexpr double minimumSampleRate = 22000.0;

    explicit IRConvolver(int backEndKind = partitionedBackEnd) : kind(backEndKind) {}

    // Replaces the response (at its own sample rate) and prepares with the
    // stored spec. A buffer without channels or samples, or a rate of 0 or
    // less, leaves the holder without a response.
    void setImpulseResponse(juce::AudioBuffer<float> response, double sampleRate);

    // Reads the response from the embedded resource of that file name in the
    // "BinaryData" category (or takes the one already read from it). A
    // missing or unreadable resource leaves the holder without a response.
    // Returns whether a response was read.
    bool loadImpulseResponse(const juce::String& resourceFileName);

    // Reads the response from audio-file data in memory (any format the
    // program reads, for instance an embedded resource). Data that cannot be
    // read, or that claims more than the sampler takes (Sampler::Limits),
    // leaves the holder without a response. Returns whether one was read.
    bool loadImpulseResponse(const void* data, size_t numBytes);

    // This convolver's place among count of them run one after another in a
    // block (see PartitionedImplementation); taken at the next preparation.
    void setTailStagger(int index, int count) noexcept
    {
        staggerIndex = index;
        staggerCount = count;
    }

    // Builds a new back end for the spec when there is a response and the
    // rate is at least 22000 Hz; otherwise the previous back end stays.
    void prepare(const juce::dsp::ProcessSpec& newSpec);

    // Convolves in place. Without a back end the buffer is left as it is;
    // owners that want silence then can ask hasBackEnd.
    void process(juce::AudioBuffer<float>& buffer) noexcept
    {
        if (backEnd != nullptr)
            backEnd->process(buffer);
    }

    // Whether convolving a silent buffer would leave it silent and change
    // nothing but the back end's positions (always so without a back end);
    // then skipSilence moves those on as process would.
    bool holdsNoSignal() const noexcept { return backEnd == nullptr || backEnd->holdsNoSignal(); }
    void skipSilence(const juce::AudioBuffer<float>& buffer) noexcept
    {
        if (backEnd != nullptr)
            backEnd->skipSilence(buffer);
    }

    bool hasBackEnd() const noexcept { return backEnd != nullptr; }
    IRImplementationBase* getBackEnd() const noexcept { return backEnd.get(); }
    const juce::AudioBuffer<float>& getResponse() const noexcept;
    double getResponseRate() const noexcept { return responseRate; }
    const juce::dsp::ProcessSpec& getSpec() const noexcept { return spec; }
    int getBackEndKind() const noexcept { return kind; }

private:
    void setResponse(std::shared_ptr<const juce::AudioBuffer<float>> samples, double sampleRate);

    std::shared_ptr<const juce::AudioBuffer<float>> response; // null without one
    double responseRate = 0.0;
    int kind;
    int staggerIndex = 0, staggerCount = 1;
    juce::dsp::ProcessSpec spec{0.0, 0, 2};
    std::unique_ptr<IRImplementationBase> backEnd;
};
} // namespace TQ::Audio::Filters
