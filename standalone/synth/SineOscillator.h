#pragma once

// A phase-accumulating oscillator: sine, or a square made from the sine's sign.
// Plain data, owned by one voice on the audio thread.

#include <juce_core/juce_core.h>

namespace TQ::Audio
{
class SineOscillator
{
public:
    virtual ~SineOscillator() = default;

    // The tone's level before velocity and envelope.
    virtual float getGain() const { return square ? 0.1f : 0.2f; }

    void setFrequency(double hz) noexcept
    {
        increment = (float) (hz * juce::MathConstants<double>::twoPi / (double) sampleRate);
    }

    // One sample of the sine (the square is made by the caller); moves on.
    float next() noexcept
    {
        const float value = std::sin(phase);
        phase = std::fmod(phase + increment, juce::MathConstants<float>::twoPi);
        return value;
    }

    float phase = 0.0f;
    float increment = juce::MathConstants<float>::twoPi * 440.0f / 44100.0f;
    float sampleRate = 44100.0f;
    bool square = false;
};
} // namespace TQ::Audio
