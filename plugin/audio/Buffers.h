#pragma once

// Small operations on audio buffers shared by the sampler's voices and strips
// and the standalone test voice: adding one buffer into another, a soft
// clipper, and the sample-accurate walk of a smoothed gain or pan.
//
// Threads: the audio thread, on buffers it owns. Nothing here allocates: a
// view of a buffer refers to its data.

#include <juce_audio_basics/juce_audio_basics.h>

namespace TQ::Audio::Buffers
{
// Samples start … start + n − 1 of every channel both have: copied into a
// cleared destination (which is then no longer marked clear), added into any
// other. A cleared source adds nothing. The range is cut to both buffers.
void addAllChannels(const juce::AudioBuffer<float>& source, juce::AudioBuffer<float>& destination, int start,
                    int numSamples);

// Cubic soft clipping: with u = clamp(x, ±limit) / limit, x becomes
// 1.5u − 0.5u³, so the result stays within ±1 and a small limit drives hard.
void clip(juce::AudioBuffer<float>& buffer, float limit);

// The operations a smoothed walk applies to a stretch of a buffer.
using Operation = void (*)(juce::AudioBuffer<float>& view, float value);

// Multiplies every sample of the view by the value.
void applyGain(juce::AudioBuffer<float>& view, float value);

// Equal-power pan of channels 0 and 1 (0 left only, 0.5 both at 0.7071, 1
// right only); a view of fewer than two channels is left alone.
void applyPan(juce::AudioBuffer<float>& view, float value);

struct RampContext
{
    juce::AudioBuffer<float>& buffer;
    Operation operation;
    juce::SmoothedValue<float>& smoothed;
};

// One step of the walk: the operation, with the smoothed value's next value,
// on samples [position, end) of every channel; then position := end. Nothing
// happens when end equals the position.
void applyRampSegment(int& position, int end, RampContext& context);

// The same step with the pan operation, whatever the context holds.
void applyPanSegment(int& position, int end, RampContext& context);

// Ramps the gain towards the target: while the ramp lasts sample k gets the
// k-th next value; once it has ended the rest gets the target in one go.
void applySmoothedGain(juce::SmoothedValue<float>& smoothed, juce::AudioBuffer<float>& buffer, float target);
} // namespace TQ::Audio::Buffers
