#pragma once

#include "sampler/filters/PartitionedConvolver.h"
#include "sampler/filters/SharedResponse.h"

#include <juce_dsp/juce_dsp.h>

#include <memory>
#include <vector>

namespace TQ::Audio::Filters
{
// A convolution back end of the impulse-response holder. prepare and
// loadImpulseResponse run while no block is processed; process runs on the
// audio thread and never allocates.
class IRImplementationBase
{
public:
    virtual ~IRImplementationBase() = default;

    // Takes a new processing spec.
    virtual void prepare(const juce::dsp::ProcessSpec& newSpec) { spec = newSpec; }

    // Takes over a response already at the spec's rate; buffer is left empty.
    virtual void loadImpulseResponse(juce::AudioBuffer<float>& buffer) = 0;

    // Convolves the buffer in place: any number of samples; channel i of the
    // buffer with channel i of the response, for the channels both have.
    virtual void process(juce::AudioBuffer<float>& buffer) noexcept = 0;

    // Whether processing a silent buffer would give silence and change
    // nothing but positions; then skipSilence moves those on as process
    // would. A back end that cannot tell says no.
    virtual bool holdsNoSignal() const noexcept { return false; }
    virtual void skipSilence(const juce::AudioBuffer<float>&) noexcept {}

    const juce::dsp::ProcessSpec& getSpec() const noexcept { return spec; }

protected:
    juce::dsp::ProcessSpec spec{0.0, 0, 2};
};

// The back end in use: our own zero-latency non-uniformly partitioned
// convolver, one processor per channel sharing one layout and its transforms.
// The response is normalised to 0.125 / √E, E being the largest channel
// energy; it and its transformed partitions are shared with every back end
// of the process that holds the same (SharedResponse).
//
// Owners that run several of these one after another in a block can give each
// its place among them (index of count): channel c of convolver i then starts
// every later stage at phase (c · count + i) / (count · channels) of that
// stage's block, so that the stages' transforms of all of them fall into
// different calls.
class PartitionedImplementation : public IRImplementationBase
{
public:
    explicit PartitionedImplementation(int staggerIndex = 0, int staggerCount = 1) noexcept
        : staggerIndex(juce::jmax(0, staggerIndex)), staggerCount(juce::jmax(1, staggerCount))
    {
    }

    void prepare(const juce::dsp::ProcessSpec& newSpec) override;
    void loadImpulseResponse(juce::AudioBuffer<float>& buffer) override;
    void process(juce::AudioBuffer<float>& buffer) noexcept override;
    bool holdsNoSignal() const noexcept override;
    void skipSilence(const juce::AudioBuffer<float>& buffer) noexcept override;

    // 1 below an energy of 1e-8 (or for an empty response), else 0.125 / √E.
    static float normalisationGain(const juce::AudioBuffer<float>& response) noexcept;

    // The normalised response (empty before one is loaded).
    const juce::AudioBuffer<float>& getResponse() const noexcept;
    const SharedResponse* getShared() const noexcept { return shared.get(); }
    int getNumProcessors() const noexcept { return (int) processors.size(); }
    const Partitioned::Processor& getProcessor(int channel) const noexcept { return *processors[(size_t) channel]; }

private:
    void rebuild(const juce::AudioBuffer<float>& normalised);

    int staggerIndex, staggerCount;
    std::shared_ptr<const SharedResponse> shared;
    std::vector<std::shared_ptr<Partitioned::Processor>> processors;
};

// The alternative back end on juce::dsp::Convolution (non-uniform, with the
// maximum block size as its head). It loads responses on JUCE's background
// thread, so a new response is heard a little later.
class JuceImplementation : public IRImplementationBase
{
public:
    explicit JuceImplementation(int headSize);

    void prepare(const juce::dsp::ProcessSpec& newSpec) override;
    void loadImpulseResponse(juce::AudioBuffer<float>& buffer) override;
    void process(juce::AudioBuffer<float>& buffer) noexcept override;

private:
    juce::dsp::Convolution convolution;
};
} // namespace TQ::Audio::Filters
