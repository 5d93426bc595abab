#pragma once

#include "sampler/voices/Compressor.h"
#include "sampler/voices/LinearRamp.h"

#include <limits>

namespace TQ::Audio::DrumSampler
{
// The one-knob compressor of the pad strips and the master section: the
// amount (0..1) sets threshold (0 dB down to about −14 dB), ratio (4:1 to
// 10:1) and make-up (1 to 1.55). An amount of 0.001 or less bypasses it
// entirely. The amount glides over about 10 ms, the make-up over 0.1 s.
class CompressorStage
{
public:
    static constexpr float bypassAmount = 0.001f;
    static constexpr float attackMs = 70.0f;
    static constexpr float releaseMs = 10.0f;

    // The amount ramp gets floor(0.01f × rate) steps (the single-precision
    // 0.01: 440 at 44100 Hz, 479 at 48000 Hz), the make-up ramp 0.1 s; both
    // jump to their targets. The compressor is prepared for the channel count.
    void prepare(double sampleRate, int blockSize, int numChannels);

    void process(juce::AudioBuffer<float>& buffer, float amount) noexcept;
    void process(juce::AudioBuffer<float>& buffer, int numSamples, float amount) noexcept;

    // process in two steps, for an owner that runs the compressors of several
    // stages together: the first does what it cannot leave (the whole of
    // process while the amount glides or when the buffer is not taken as a
    // pair) and otherwise sets the compressor up and returns it, for
    // Compressor::processTogether on the buffer's first numSamples; the second
    // applies the make-up where the first left it to do.
    Compressor* startTogether(juce::AudioBuffer<float>& buffer, int numSamples, float amount) noexcept;
    void finishTogether(juce::AudioBuffer<float>& buffer, int numSamples) noexcept;
    // In place of startTogether, for an owner that wants to know first: true,
    // with the state startTogether would leave and the buffer owed nothing,
    // when the amount is settled at off; false (nothing done) otherwise.
    bool startsOff(float amount) noexcept;
    // Whether startTogether would hand out the compressor, leaving the
    // buffer's samples untouched (the amount settled above the bypass, the
    // buffer a pair); sets the amount's target as startTogether does.
    bool handsOut(const juce::AudioBuffer<float>& buffer, int numSamples, float amount) noexcept;
    // In place of finishTogether, for an owner that applies the make-up
    // itself in a pass of its own: true, with the gain to multiply by (1 for
    // none), when the make-up is settled; false (nothing done) while it moves.
    bool takeSettledMakeUp(float& gain) noexcept;

    // For an owner that runs the detector and the make-up inside a loop of
    // its own (the master section), in place of process: false, with nothing
    // done, while the amount glides or the buffer is not a pair (process
    // must run then). Otherwise true, with the state process leaves: run is
    // the compressor to apply, set up, and makeUp the ramp to multiply by,
    // its target set (both nullptr when the stage is off).
    bool startInline(const juce::AudioBuffer<float>& buffer, int numSamples, float amount, Compressor*& run,
                     LinearRamp*& makeUp) noexcept;

    // A pad that starts from silence: amount and make-up jump to the new
    // amount's values and the level detector forgets the previous hit.
    void restart(float amount) noexcept;

    static float thresholdFor(float amount) noexcept;
    static float ratioFor(float amount) noexcept { return 4.0f + 6.0f * amount; }
    static float makeUpFor(float amount) noexcept { return 1.0f + 0.54999995f * amount; }
    static int amountSteps(double sampleRate) noexcept;

    const LinearRamp& getAmountRamp() const noexcept { return amountRamp; }
    const LinearRamp& getMakeUpRamp() const noexcept { return makeUpRamp; }
    const Compressor& getCompressor() const noexcept { return compressor; }

private:
    void configure(float amount) noexcept;
    void processGliding(juce::AudioBuffer<float>& buffer, int numSamples) noexcept;

    LinearRamp amountRamp;
    Compressor compressor;
    LinearRamp makeUpRamp{0.1};
    bool makeUpPending = false;
    float configured = std::numeric_limits<float>::quiet_NaN(); // the amount the compressor was last set for
};
} // namespace TQ::Audio::DrumSampler
