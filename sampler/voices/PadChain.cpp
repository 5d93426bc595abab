/*
 * Runs one pad's block through high-pass, drive, bit crusher and low-pass filter in place, on the
 * caller's buffer. process does it all in one call; an owner that batches several pads calls
 * startBeforeFilter, then finishBeforeFilter and filterFor, or lets settlesAfterHighPass replace
 * those last two. Both routes share the same two ramps and filter states, so a block must take one
 * route, with its steps in that order. prepare sets the sample rates first, and start places the
 * ramps at each new hit.
 */
#include "sampler/voices/PadChain.h"

namespace TQ::Audio::DrumSampler
{
PadChain::PadChain()
{
    highPass.setType(Filters::Biquad::highPass);
    highPass.setParameters(100.0f, 0.1f, 0.0f);
}

void PadChain::prepare(int numChannels, double sampleRate, int)
{
    filter.reset();
    filter.setSampleRate(sampleRate);
    makeUpRamp.setSampleRate(sampleRate);
    crusher.prepare(juce::jmax(0, numChannels));
    highPass.setSampleRate(sampleRate);
    hipassRamp.setSampleRate(sampleRate);
}

void PadChain::start(const Values& values) noexcept
{
    // The make-up jumps even when driveOn is false, so a drive switched on mid-hit starts from the
    // gain for this hit's amount and not from an earlier hit's.
    makeUpRamp.jumpTo(driveMakeUp(values.drive));
    filter.setParameters(values.cutoff, values.resonance);
    filter.reset();
    highPass.clearState();
    // The floor must match the one in startBeforeFilter: a hipass of 1 Hz gives 10 Hz in both
    // places, so the first block finds its target already reached and does not glide.
    hipassRamp.jumpTo(juce::jmax(values.hipass, minimumHipass));
}

void PadChain::process(juce::AudioBuffer<float>& buffer, const Values& values) noexcept
{
    processBeforeFilter(buffer, values);
    if (auto* f = filterFor(values))
        f->process(buffer);
}

void PadChain::processBeforeFilter(juce::AudioBuffer<float>& buffer, const Values& values) noexcept
{
    if (auto* pair = startBeforeFilter(buffer, values))
        pair->filterChannels(buffer, 0, buffer.getNumSamples());
    finishBeforeFilter(buffer, values);
}

Filters::Biquad* PadChain::startBeforeFilter(juce::AudioBuffer<float>& buffer, const Values& values) noexcept
{
    // While the high-pass is off its ramp gets no new target, so a change of hipass made meanwhile
    // starts to glide once it is switched on again.
    if (! values.hipassOn)
        return nullptr;
    const float frequency = juce::jmax(values.hipass, minimumHipass);
    hipassRamp.setTarget(frequency);
    // The target has to be set before this test, since a new cutoff is what starts the ramp
    // moving. A gliding block can't be handed to the caller as one range, so it is filtered here.
    if (hipassRamp.isMoving() || buffer.getNumSamples() <= 0)
    {
        runHighPass(buffer, frequency);
        return nullptr;
    }
    // runHighPass's one range over the whole block.
    Filters::Biquad::RangeContext context{buffer, hipassQ, hipassRamp.smoothed()};
    highPass.prepareRange(context);
    if (highPass.filtersAsPair(buffer))
        return &highPass;
    highPass.filterChannels(buffer, 0, buffer.getNumSamples());
    return nullptr;
}

void PadChain::finishBeforeFilter(juce::AudioBuffer<float>& buffer, const Values& values) noexcept
{
    // An amount of 0 skips the drive altogether, so samples beyond ±1 pass unclipped although
    // driveLimit(0) is 1.
    const bool drives = values.driveOn && values.drive > 0.0f;
    float half = 0.0f, step = 0.0f;
    if (drives && values.crushOn && crusher.onlyQuantises(values.bitCrush, half, step))
    {
        // If this sets the make-up moving, the block falls through to runDrive, which sets the
        // same target again and applies the gain as a ramp.
        makeUpRamp.setTarget(driveMakeUp(values.drive));
        if (! makeUpRamp.isMoving())
        {
            // Clip, settled make-up and quantisation in one pass over each channel.
            const float limit = driveLimit(values.drive), makeUp = makeUpRamp.current();
            const int channels = juce::jmin(buffer.getNumChannels(), crusher.getNumChannels());
            for (int c = 0; c < buffer.getNumChannels(); ++c)
            {
                float* data = buffer.getWritePointer(c);
                if (c < channels)
                    BitCrusher::clipScaleQuantise(data, buffer.getNumSamples(), limit, makeUp, makeUp != 1.0f, half,
                                                  step);
                else
                    runDriveOn(data, buffer.getNumSamples(), limit, makeUp);
            }
            return;
        }
    }
    if (drives)
        runDrive(buffer, values.drive);
    if (values.crushOn)
        crusher.process(buffer, values.bitCrush);
}

Filters::StateVariableFilter* PadChain::filterFor(const Values& values) noexcept
{
    if (! values.filterOn)
        return nullptr;
    filter.setParameters(values.cutoff, values.resonance);
    return &filter;
}

bool PadChain::settlesAfterHighPass(const juce::AudioBuffer<float>& buffer, const Values& values,
                                    Settled& settled) noexcept
{
    // finishBeforeFilter's one-pass case, each channel taken by the crusher.
    const bool drives = values.driveOn && values.drive > 0.0f;
    float half = 0.0f, step = 0.0f;
    if (! drives || ! values.crushOn || ! values.filterOn || ! crusher.onlyQuantises(values.bitCrush, half, step))
        return false;
    // Setting the target is harmless when false follows, because finishBeforeFilter sets the same
    // one.
    makeUpRamp.setTarget(driveMakeUp(values.drive));
    const float makeUp = makeUpRamp.current();
    if (makeUpRamp.isMoving() || makeUp == 1.0f || buffer.getNumChannels() != 2 || crusher.getNumChannels() < 2)
        return false;
    auto* f = filterFor(values);
    if (f->getNumStages() != filterStages || f->getMode() != Filters::StateVariableFilter::lowPass)
        return false;
    // A drive of 0.5, for example, gives limit 0.9·0.5 + 0.1 = 0.55 and make-up 0.5·0.6 + 0.4 =
    // 0.7. The filter pointer refers to this chain's own member, so the chain must outlive its
    // use.
    settled = {driveLimit(values.drive), makeUp, half, step, f};
    return true;
}

void PadChain::runHighPass(juce::AudioBuffer<float>& buffer, float frequency) noexcept
{
    hipassRamp.setTarget(frequency);
    Filters::Biquad::RangeContext context{buffer, hipassQ, hipassRamp.smoothed()};
    const int n = buffer.getNumSamples();
    int position = 0;
    // While the cutoff glides, the coefficients follow it sample by sample.
    while (position < n && hipassRamp.isMoving())
        highPass.processRange(position, position + 1, context);
    // The glide may end inside the block; the samples left then share one range, and none are left
    // if it lasted to the end.
    if (position < n)
        highPass.processRange(position, n, context);
}

void PadChain::runDriveOn(float* data, int numSamples, float limit, float makeUp) noexcept
{
    // A channel beyond the crusher's: clipped and scaled only, as runDrive does.
    juce::FloatVectorOperations::clip(data, data, -limit, limit, numSamples);
    if (makeUp != 1.0f)
        juce::FloatVectorOperations::multiply(data, makeUp, numSamples);
}

void PadChain::runDrive(juce::AudioBuffer<float>& buffer, float amount) noexcept
{
    // The clip limit follows the amount at once, while the make-up glides. Clipping comes first:
    // at drive 0.5 a sample of 0.8 becomes 0.55, then 0.385 with the make-up settled at 0.7.
    const float limit = driveLimit(amount);
    const int n = buffer.getNumSamples();
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        juce::FloatVectorOperations::clip(buffer.getWritePointer(c), buffer.getReadPointer(c), -limit, limit, n);
    makeUpRamp.setTarget(driveMakeUp(amount));
    makeUpRamp.applyGain(buffer, n);
}
} // namespace TQ::Audio::DrumSampler
