#pragma once

#include "sampler/voices/LinearRamp.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace TQ::Audio::DrumSampler
{
// One of the sampler's four send buses. The pad strips add their sends into
// the buffer; the send stages run the bus's effect on it and mix it into the
// main output through the output-gain ramp, which follows the level and,
// when prepared, starts at it (set the level first).
// Bus 0 is the room, 1 the plate, 2 the drive chain, 3 a plain bus.
// Audio thread only, except prepare (no block is processed then).
struct AuxBus
{
    static constexpr double outputRampSeconds = 0.1;

    // A linear gain, set from the kit in every block; bus 3 keeps 1.
    float level = 1.0f;
    LinearRamp outputGain{outputRampSeconds};
    juce::AudioBuffer<float> buffer;

    void prepare(int numChannels, double sampleRate, int blockSize)
    {
        outputGain.setSampleRate(sampleRate);
        outputGain.jumpTo(level);
        buffer.setSize(numChannels, blockSize, false, false, false);
        buffer.clear();
    }
};
} // namespace TQ::Audio::DrumSampler
