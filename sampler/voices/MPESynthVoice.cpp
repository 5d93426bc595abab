#include "sampler/voices/MPESynthVoice.h"

namespace TQ::Audio
{
void MPESynthVoice::noteStopped(bool)
{
    clearCurrentNote();
}

void MPESynthVoice::renderNextBlock(juce::AudioBuffer<float>& buffer, int startSample, int numSamples)
{
    renderStart = startSample;
    renderLength = numSamples;
    numSamples = juce::jmin(numSamples, buffer.getNumSamples() - startSample);
    if (numSamples > 0)
    {
        // Referring to at most 32 channels uses the buffer's own pointer
        // space, so the view costs no allocation.
        juce::AudioBuffer<float> view(buffer.getArrayOfWritePointers(), buffer.getNumChannels(), startSample,
                                      numSamples);
        renderBlock(view);
    }
    publishedActive.store(isActive(), std::memory_order_release);
}

void MPESynthVoice::render(juce::AudioBuffer<float>&) {}

void MPESynthVoice::prepare(int, double, int) {}
} // namespace TQ::Audio
