#include "sampler/voices/Sampler.h"

namespace TQ::Audio::DrumSampler
{
Sampler::Sampler()
{
    balancedNotes.ensureSize(midiBufferBytes);
    startStreaming();
}

Sampler::~Sampler() = default;

void Sampler::prepare(int numChannels, double sampleRate, int blockSize)
{
    PadsSynth::prepare(numChannels, sampleRate, blockSize);

    for (auto& bus : auxBuses)
    {
        bus.outputGain.setSampleRate(sampleRate);
        bus.buffer.setSize(juce::jmax(0, numChannels), juce::jmax(0, blockSize), false, false, false);
    }
    for (auto& strip : strips)
        strip.prepare(sampleRate, blockSize, numChannels);
    stripScratch.setSize(juce::jmax(0, numChannels), juce::jmax(0, blockSize), false, false, false);
}

PadStrip::AuxBuffers Sampler::getAuxBuffers() noexcept
{
    PadStrip::AuxBuffers buffers{};
    for (size_t i = 0; i < auxBuses.size(); ++i)
        buffers[i] = &auxBuses[i].buffer;
    return buffers;
}
} // namespace TQ::Audio::DrumSampler
