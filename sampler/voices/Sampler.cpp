/*
 * Starts streaming on construction. Preparing readies the voices first, then the sends, master,
 * strips and one scratch buffer per strip; sends and scratch buffers take a negative channel count
 * or block size as zero.
 */
#include "sampler/voices/Sampler.h"

namespace TQ::Audio::DrumSampler
{
Sampler::Sampler()
{
    startStreaming();
}

Sampler::~Sampler() = default;

void Sampler::prepare(int numChannels, double sampleRate, int blockSize, const MasterStages::Values& masterStartsAt)
{
    PadsSynth::prepare(numChannels, sampleRate, blockSize);

    sends.prepare(juce::jmax(0, numChannels), sampleRate, juce::jmax(0, blockSize));
    master.prepare(sampleRate, blockSize, masterStartsAt);
    for (auto& strip : strips)
        strip.prepare(sampleRate, blockSize, numChannels);
    for (auto& scratch : stripScratch)
        scratch.setSize(juce::jmax(0, numChannels), juce::jmax(0, blockSize), false, false, false);
}
} // namespace TQ::Audio::DrumSampler
