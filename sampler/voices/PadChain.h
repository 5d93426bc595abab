#pragma once

#include "sampler/filters/Biquad.h"
#include "sampler/filters/StateVariableFilter.h"
#include "sampler/voices/BitCrusher.h"
#include "sampler/voices/LinearRamp.h"

namespace TQ::Audio::DrumSampler
{
// The effects of one sounding pad, in the order the pad voice runs them on
// its summed layers: high-pass (never below 10 Hz, gliding over 0.1 s),
// drive (a hard clip at ±(0.9·(1 − a) + 0.1) with make-up towards
// (1 − a)·0.6 + 0.4), bit crusher, and three identical low-pass
// state-variable stages. Envelope and velocity gain follow in the voice.
// Audio thread only; prepare is the only call that allocates.
class PadChain
{
public:
    static constexpr float minimumHipass = 10.0f;
    static constexpr float hipassQ = 0.5f;
    static constexpr int filterStages = 3;

    // The pad's values for this block (real values; drive as its normalised amount).
    struct Values
    {
        bool hipassOn = false;
        float hipass = 1.0f; // Hz
        bool driveOn = false;
        float drive = 0.0f; // 0..1
        bool crushOn = false;
        float bitCrush = 0.0f; // 0..1
        bool filterOn = false;
        float cutoff = 1000.0f; // Hz
        float resonance = 0.1f;
    };

    PadChain();

    void prepare(int numChannels, double sampleRate, int blockSize);

    // A new hit: ramps jump to the pad's values, the filter forgets the last one.
    void start(const Values& values) noexcept;

    void process(juce::AudioBuffer<float>& buffer, const Values& values) noexcept;

    // The chain in two parts, for an owner that runs the filters of several
    // chains together: the stages before the filter, then the filter set to
    // this block's values (null when it is off) for the owner to run.
    void processBeforeFilter(juce::AudioBuffer<float>& buffer, const Values& values) noexcept;
    // processBeforeFilter in two steps, so that the high-passes of several
    // pads can run together between them: the first runs the high-pass
    // where it cannot wait (its cutoff gliding, channels it does not take
    // as a pair) and otherwise leaves the whole block's filtering to the
    // caller, returning the filter (Biquad::filterPairsTogether on the
    // buffer's two channels); the second runs the rest.
    Filters::Biquad* startBeforeFilter(juce::AudioBuffer<float>& buffer, const Values& values) noexcept;
    void finishBeforeFilter(juce::AudioBuffer<float>& buffer, const Values& values) noexcept;
    Filters::StateVariableFilter* filterFor(const Values& values) noexcept;

    // What the stages after the high-pass do to a block whose chain is
    // settled: the drive's clip and a settled make-up (not 1), a crusher
    // that only quantises, and the filter (three low-pass stages).
    struct Settled
    {
        float limit = 1.0f, makeUp = 1.0f, half = 0.0f, step = 0.0f;
        Filters::StateVariableFilter* filter = nullptr;
    };
    // After startBeforeFilter returned the high-pass for the buffer: whether
    // the rest of the block's chain is settled in that way (then settled
    // says how, the chain is set up as finishBeforeFilter and filterFor
    // would set it up, and the owner runs the stages: PadChainLanes). False:
    // the owner goes on with finishBeforeFilter and filterFor as usual.
    bool settlesAfterHighPass(const juce::AudioBuffer<float>& buffer, const Values& values,
                              Settled& settled) noexcept;

    static float driveLimit(float amount) noexcept { return 0.9f * (1.0f - amount) + 0.1f; }
    static float driveMakeUp(float amount) noexcept { return (1.0f - amount) * 0.6f + 0.4f; }

    // 14-bit note-on velocity to gain: 0.95·v/16383 + 0.05.
    static float velocityGain(int velocity14Bit) noexcept
    {
        return 0.95f * ((float) velocity14Bit / 16383.0f) + 0.05f;
    }

    const Filters::Biquad& getHighPass() const noexcept { return highPass; }
    const LinearRamp& getHipassRamp() const noexcept { return hipassRamp; }
    const LinearRamp& getMakeUpRamp() const noexcept { return makeUpRamp; }
    const Filters::StateVariableFilter& getFilter() const noexcept { return filter; }
    const BitCrusher& getCrusher() const noexcept { return crusher; }

private:
    void runHighPass(juce::AudioBuffer<float>& buffer, float frequency) noexcept;
    void runDrive(juce::AudioBuffer<float>& buffer, float amount) noexcept;
    static void runDriveOn(float* data, int numSamples, float limit, float makeUp) noexcept;

    LinearRamp makeUpRamp{0.1};
    BitCrusher crusher;
    Filters::StateVariableFilter filter{filterStages, Filters::StateVariableFilter::lowPass};
    Filters::Biquad highPass;
    LinearRamp hipassRamp{0.1};
};
} // namespace TQ::Audio::DrumSampler
