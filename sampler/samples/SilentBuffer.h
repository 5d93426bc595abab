#pragma once

// Silence of any shape without allocating: a view of one process-wide block of
// zeros that nobody writes. It stands in for audio that is not there yet (an
// internal buffer whose resampling job has not finished, a stream that has
// not loaded far enough).

#include <juce_audio_basics/juce_audio_basics.h>

namespace TQ::Audio::Sampler
{
inline constexpr int silentBufferFrames = 10'000'000;

// Zeros, numChannels x numFrames; numFrames below 0 means silentBufferFrames.
// Up to two channels and silentBufferFrames frames the result refers to the
// shared block (moving it keeps that; copying it would allocate a copy, and
// writing to it is forbidden); beyond that it is a zeroed buffer of its own.
// Any thread.
juce::AudioBuffer<float> getSilentBuffer(int numChannels, int numFrames);
} // namespace TQ::Audio::Sampler
