#pragma once

// The master chain on the main output, after the send buses are mixed in:
// compressor, bit crusher and a two-stage low-pass (run only while the kit's
// master stage is on; the filter only while enabled and below the top of its
// range), then the master gain, which always applies.
//
// Threads: prepare and setFilterSampleRate run while no block is processed;
// process runs on the audio thread and neither allocates nor locks.

#include "sampler/filters/StateVariableFilter.h"
#include "sampler/voices/BitCrusher.h"
#include "sampler/voices/CompressorStage.h"
#include "sampler/voices/LinearRamp.h"

namespace TQ::Audio::DrumSampler
{
class MasterStages
{
public:
    // A normalised cutoff at or above this is the top of the range: no filter.
    static constexpr float filterBypassCutoff = 0.9999f;

    // The kit's master values for one block, as real values.
    struct Values
    {
        float gain = 1.0f;       // "Master", a linear gain
        float compressor = 0.0f; // "MasterComp", 0..1
        float crush = 0.0f;      // "MasterCrush", 0..1
        float filterEnable = 0.0f;
        float filterCutoffNormalised = 1.0f;
        float filterCutoff = 1000.0f; // Hz
        float filterResonance = 0.1f;
    };

    // Ramps take the rate and start at the values given (the gain and the
    // compressor's amount the next block asks for), so that only later
    // changes ramp; the crusher and the compressor are set up for two
    // channels. The filter keeps its rate.
    void prepare(double sampleRate, int blockSize, const Values& startAt);
    void prepare(double sampleRate, int blockSize);
    // The gain and the compressor's amount at the values given at once, as
    // preparing leaves them (after a new document: no glide from the old one).
    void startAt(const Values& values) noexcept;

    // The filter's own rate, given by the processor's prepare, which starts
    // it from silence.
    void setFilterSampleRate(double sampleRate) noexcept
    {
        filter.setSampleRate(sampleRate);
        filter.reset();
    }

    // In place on the first numSamples of the main bus. masterOn is the kit's
    // "master" stage switch.
    void process(juce::AudioBuffer<float>& main, int numSamples, const Values& values, bool masterOn) noexcept;
    // process, and where its stages ran in one loop over all of main's
    // samples, the sums of the squares of channels 0 and 1 of what it leaves
    // there, each added up sample after sample from 0 as a meter's root mean
    // square takes them: returns whether squares holds them.
    bool process(juce::AudioBuffer<float>& main, int numSamples, const Values& values, bool masterOn,
                 float (&squares)[2]) noexcept;
    // process as the stages' own passes, one after another. process gives
    // the same numbers, with the stages in one loop where it can.
    void processStepByStep(juce::AudioBuffer<float>& main, int numSamples, const Values& values,
                           bool masterOn) noexcept;

    static bool filterRuns(const Values& values) noexcept
    {
        return values.filterEnable >= 0.5f && values.filterCutoffNormalised < filterBypassCutoff;
    }

    const LinearRamp& getGain() const noexcept { return gain; }
    const Filters::StateVariableFilter& getFilter() const noexcept { return filter; }
    const CompressorStage& getCompressor() const noexcept { return compressor; }

private:
    // The stages sample by sample in one loop, so that the chains of the
    // compressor's detector and the filter overlap instead of each waiting on
    // its own; false where that loop does not apply.
    bool processInOneLoop(juce::AudioBuffer<float>& main, int numSamples, const Values& values, bool masterOn,
                          float* squares) noexcept;

    LinearRamp gain{0.1};
    Filters::StateVariableFilter filter{2, Filters::StateVariableFilter::lowPass};
    BitCrusher crusher;
    CompressorStage compressor;
};
} // namespace TQ::Audio::DrumSampler
