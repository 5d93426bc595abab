#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace TQ::Audio::DrumSampler
{
// Sample-and-hold plus quantisation, both driven by one amount from 0 to 1:
// amount 0 passes the signal, amount 1 holds each sample for 64 samples and
// quantises to 3 bits. The hold counter runs on across blocks, so splitting a
// block changes nothing. Used by the pad voice and the master section.
class BitCrusher
{
public:
    struct HoldState
    {
        float held = 0.0f;
        int counter = 0;
    };

    // Sizes and zeroes the hold state; the only call that allocates.
    void prepare(int numChannels);

    // Channels beyond the prepared count are left untouched.
    void process(juce::AudioBuffer<float>& buffer, float amount) noexcept;
    void process(juce::AudioBuffer<float>& buffer, int startSample, int numSamples, float amount) noexcept;

    // 1 … 64 (2 at amount 0.5) and 16 … 3 (4 at amount 0.5).
    static int holdFactor(float amount) noexcept;
    static int bitDepth(float amount) noexcept;

    int getNumChannels() const noexcept { return (int) states.size(); }
    const HoldState& getState(int channel) const noexcept { return states[(size_t) channel]; }

private:
    static void quantise(float* data, int numSamples, float half, float step) noexcept;

    std::vector<HoldState> states;
};
} // namespace TQ::Audio::DrumSampler
