#pragma once

// The ramped aux-send levels of a layer voice or pad strip: each a linear
// smoothed value with its own ramp time.
//
// Threads: owned by one voice or strip on the audio thread.

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace TQ::Audio::DrumSampler
{
struct SendRamp
{
    double sampleRate = 0.0;
    double rampTime = 0.1; // seconds
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> value;

    // Above 0.01 Hz: a ramp of floor(rampTime × rate) steps, standing at the
    // target.
    void prepare(double newSampleRate);
};

// Exactly four ramps, unprepared, at 0.
void initStageVector(std::vector<SendRamp>& ramps);
} // namespace TQ::Audio::DrumSampler
