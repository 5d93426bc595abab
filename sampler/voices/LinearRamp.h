#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

namespace TQ::Audio
{
// A linear ramp that knows its length in seconds, so that a new sample rate
// can give it the matching step count. Every smoothed value of the sampler and
// its master section is one of these; all of it runs on the audio thread.
class LinearRamp
{
public:
    explicit LinearRamp(double lengthSeconds = 0.0, float initial = 0.0f) : length(lengthSeconds)
    {
        value.setCurrentAndTargetValue(initial);
    }

    // A rate above 0.01 resets the ramp to floor(length × rate) steps, which
    // also makes it jump to its target; lower rates keep the old step count.
    void setSampleRate(double rate)
    {
        sampleRate = rate;
        if (rate > 0.01)
            value.reset((int) std::floor(length * rate));
    }

    // For ramps measured in samples rather than seconds. Jumps to the target.
    void setSteps(int steps) { value.reset(juce::jmax(0, steps)); }

    void setTarget(float target) { value.setTargetValue(target); }
    void jumpTo(float target) { value.setCurrentAndTargetValue(target); }

    bool isMoving() const noexcept { return value.isSmoothing(); }
    float next() noexcept { return value.getNextValue(); }
    float current() const noexcept { return value.getCurrentValue(); }
    float target() const noexcept { return value.getTargetValue(); }

    // Multiplies every channel by the ramp: sample by sample while it moves,
    // then by the settled value for the rest of the block.
    void applyGain(juce::AudioBuffer<float>& buffer, int numSamples)
    {
        const int channels = buffer.getNumChannels();
        numSamples = juce::jmin(numSamples, buffer.getNumSamples());
        int i = 0;
        if (numSamples > 0 && value.isSmoothing())
        {
            // The ramp's factors a run at a time, stepped in a copy that no
            // store of a sample can reach (so it stays in registers), then
            // each channel's run times them: the same products.
            auto ramp = value;
            float* const* data = channels > 0 ? buffer.getArrayOfWritePointers() : nullptr;
            constexpr int run = 64;
            float gains[run];
            while (i < numSamples && ramp.isSmoothing())
            {
                const int most = juce::jmin(run, numSamples - i);
                int m = 0;
                for (; m < most && ramp.isSmoothing(); ++m)
                    gains[m] = ramp.getNextValue();
                for (int c = 0; c < channels; ++c)
                    juce::FloatVectorOperations::multiply(data[c] + i, gains, m);
                i += m;
            }
            value = ramp;
        }
        if (i < numSamples)
        {
            const float g = value.getCurrentValue();
            if (g != 1.0f)
                for (int c = 0; c < channels; ++c)
                    juce::FloatVectorOperations::multiply(buffer.getWritePointer(c) + i, g, numSamples - i);
        }
    }

    juce::SmoothedValue<float>& smoothed() noexcept { return value; }
    double getSampleRate() const noexcept { return sampleRate; }
    double getLength() const noexcept { return length; }

private:
    juce::SmoothedValue<float> value;
    double sampleRate = 0.0;
    double length = 0.0;
};
} // namespace TQ::Audio
