#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace TQ::Audio::Filters
{
// Converts a whole buffer from one sample rate to another: each output sample
// is an unwindowed 401-tap sinc sum over the source, and a falling rate first
// passes the source through a biquad low-pass at destinationRate / 2.2.
// Offline work for the pool or a prepare step; never call it per block.
// The destination is resized to the source's channel count and
// round(n × destinationRate / sourceRate) samples (at least one).
void resample(const juce::AudioBuffer<float>& source, juce::AudioBuffer<float>& destination, double sourceRate,
              double destinationRate);

// The destination length resample gives for n source samples.
int resampledLength(int numSourceSamples, double sourceRate, double destinationRate) noexcept;
} // namespace TQ::Audio::Filters
