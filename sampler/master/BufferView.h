#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace TQ::Audio::DrumSampler::BufferView
{
// A buffer that refers to the first numSamples samples (cut to the buffer's
// length) of every channel of another one. Allocates nothing for up to 32
// channels; the view marks the data as written.
inline juce::AudioBuffer<float> of(juce::AudioBuffer<float>& buffer, int numSamples) noexcept
{
    return juce::AudioBuffer<float>(buffer.getArrayOfWritePointers(), buffer.getNumChannels(),
                                    juce::jlimit(0, buffer.getNumSamples(), numSamples));
}

// Channels [firstChannel, firstChannel + numChannels) of the first numSamples.
inline juce::AudioBuffer<float> of(juce::AudioBuffer<float>& buffer, int firstChannel, int numChannels,
                                   int numSamples) noexcept
{
    firstChannel = juce::jlimit(0, buffer.getNumChannels(), firstChannel);
    numChannels = juce::jlimit(0, buffer.getNumChannels() - firstChannel, numChannels);
    return juce::AudioBuffer<float>(buffer.getArrayOfWritePointers() + firstChannel, numChannels,
                                    juce::jlimit(0, buffer.getNumSamples(), numSamples));
}
} // namespace TQ::Audio::DrumSampler::BufferView
