#pragma once

#include "sampler/filters/PartitionedConvolver.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>
#include <vector>

namespace TQ::Audio::Filters
{
// A response ready to convolve with (normalised, at the host rate) and its
// channels transformed for one layout of partitions: what a convolver needs
// that does not depend on its input. Every convolver of the process given
// the same samples at the same layout shares one, so that a further
// instance of the program keeps only its own inputs, sums and outputs.
//
// Threads: share runs on preparing threads (instances may prepare at the
// same time; they take turns under a lock that no audio thread takes).
// Nothing is written once shared: the audio threads of every instance read
// it at once. The last reference frees it on the message thread.
class SharedResponse
{
public:
    // The one shared response equal to these samples with their first
    // numChannels channels transformed for config's layout, made (with
    // config's transforms, so none of config's processors may be running)
    // when none is alive.
    static std::shared_ptr<const SharedResponse> share(const juce::AudioBuffer<float>& samples,
                                                       const Partitioned::Config& config, int numChannels);
    // How many are alive (for tests and benchmarks).
    static int getNumShared();

    const juce::AudioBuffer<float>& getSamples() const noexcept { return samples; }
    int getNumChannels() const noexcept { return (int) channels.size(); }
    // Channel c transformed; it keeps the whole shared response alive.
    static std::shared_ptr<const Partitioned::Processor::Response>
        channel(const std::shared_ptr<const SharedResponse>& shared, int c);

    SharedResponse(const juce::AudioBuffer<float>& samples, const Partitioned::Config& config, int numChannels);
    SharedResponse(const SharedResponse&) = delete;
    SharedResponse& operator=(const SharedResponse&) = delete;

private:
    bool matches(const juce::AudioBuffer<float>& other, const std::vector<Partitioned::Config::Stage>& layout,
                 int numChannels) const noexcept;

    const juce::AudioBuffer<float> samples;
    std::vector<Partitioned::Processor::Response> channels;
};
} // namespace TQ::Audio::Filters
