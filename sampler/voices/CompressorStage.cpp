/*
 * Runs a compressor whose threshold, ratio and make-up gain follow one smoothed amount. While the
 * amount ramp moves, a block is worked sample by sample; once it settles, the compressor takes the
 * block whole and make-up follows as a second step. That split lets a caller gather compressors
 * with startTogether, run them through Compressor::processTogether, then call finishTogether on
 * each stage. makeUpPending carries the outstanding make-up between the two halves.
 */
#include "sampler/voices/CompressorStage.h"

#include <cmath>

namespace TQ::Audio::DrumSampler
{
int CompressorStage::amountSteps(double sampleRate) noexcept
{
    // The float 0.01 lies slightly below 0.01 and stays so when widened, so the floor gives 440
    // steps at 44100 Hz and 479 at 48000 Hz.
    return (int) std::floor((double) 0.01f * sampleRate);
}

float CompressorStage::thresholdFor(float amount) noexcept
{
    // Amount 0 gives g = 1 and 0 dB; amount 0.5 gives 0.6, about −4.4 dB; amount 1 gives 0.2,
    // about −14 dB.
    const float g = (1.0f - amount) * 0.8f + 0.2f;
    if (g <= 0.0f)
        return -100.0f;
    return juce::jmax(-100.0f, 20.0f * std::log10(g));
}

void CompressorStage::prepare(double sampleRate, int blockSize, int numChannels)
{
    amountRamp.setSteps(amountSteps(sampleRate));
    compressor.prepare(
        {sampleRate, (juce::uint32) juce::jmax(1, blockSize), (juce::uint32) juce::jmax(1, numChannels)});
    makeUpRamp.setSampleRate(sampleRate);
}

void CompressorStage::restart(float amount) noexcept
{
    amountRamp.jumpTo(amount);
    makeUpRamp.jumpTo(makeUpFor(amount));
    compressor.reset();
}

void CompressorStage::configure(float amount) noexcept
{
    // The settings follow from the amount alone (the log of the threshold is
    // the cost): a settled amount is taken once.
    if (amount == configured)
        return;
    configured = amount;
    // Setters recompute only what changed; the times take effect at the first run.
    compressor.setThreshold(thresholdFor(amount));
    compressor.setRatio(ratioFor(amount));
    compressor.setAttack(attackMs);
    compressor.setRelease(releaseMs);
}

void CompressorStage::process(juce::AudioBuffer<float>& buffer, float amount) noexcept
{
    process(buffer, buffer.getNumSamples(), amount);
}

void CompressorStage::process(juce::AudioBuffer<float>& buffer, int numSamples, float amount) noexcept
{
    // One pair alone still takes the lanes: its two chains side by side cost
    // less than one after the other, and give the same bits.
    if (auto* c = startTogether(buffer, numSamples, amount))
    {
        juce::AudioBuffer<float>* buffers[] = {&buffer};
        Compressor::processTogether(&c, buffers, 1, juce::jlimit(0, buffer.getNumSamples(), numSamples));
    }
    finishTogether(buffer, numSamples);
}

// A returned compressor has not run yet: the caller runs it over the same samples before
// finishTogether. Null means the compression is done or bypassed.
Compressor* CompressorStage::startTogether(juce::AudioBuffer<float>& buffer, int numSamples, float amount) noexcept
{
    numSamples = juce::jlimit(0, buffer.getNumSamples(), numSamples);
    amountRamp.setTarget(amount);
    makeUpPending = false;
    if (amountRamp.isMoving())
    {
        processGliding(buffer, numSamples);
        return nullptr;
    }
    const float a = amountRamp.current();
    if (a <= bypassAmount || numSamples == 0)
        return nullptr;
    configure(a);
    // Set before the pair check, so finishTogether applies make-up whether the compressor is
    // handed out or runs here. The gliding path applies its own and leaves this false.
    makeUpPending = true;
    if (compressor.takesPair(buffer))
        return &compressor;
    compressor.process(buffer, 0, numSamples);
    return nullptr;
}

// True with a null run means nothing to do; true with a run leaves detector, gain and make-up to
// the caller's loop. False means the block needs startTogether or process.
bool CompressorStage::startInline(const juce::AudioBuffer<float>& buffer, int numSamples, float amount,
                                  Compressor*& run, LinearRamp*& makeUp) noexcept
{
    run = nullptr;
    makeUp = nullptr;
    amountRamp.setTarget(amount);
    if (amountRamp.isMoving())
        return false;
    makeUpPending = false;
    const float a = amountRamp.current();
    if (a <= bypassAmount || juce::jlimit(0, buffer.getNumSamples(), numSamples) == 0)
        return true;
    if (! compressor.takesPair(buffer))
        return false;
    configure(a);
    makeUpRamp.setTarget(makeUpFor(a));
    run = &compressor;
    makeUp = &makeUpRamp;
    return true;
}

// Tests the conditions under which startTogether returns its compressor, without processing or
// touching makeUpPending.
bool CompressorStage::handsOut(const juce::AudioBuffer<float>& buffer, int numSamples, float amount) noexcept
{
    amountRamp.setTarget(amount);
    return ! amountRamp.isMoving() && amountRamp.current() > bypassAmount
           && juce::jlimit(0, buffer.getNumSamples(), numSamples) > 0 && compressor.takesPair(buffer);
}

bool CompressorStage::startsOff(float amount) noexcept
{
    amountRamp.setTarget(amount);
    if (amountRamp.isMoving() || amountRamp.current() > bypassAmount)
        return false;
    makeUpPending = false;
    return true;
}

void CompressorStage::finishTogether(juce::AudioBuffer<float>& buffer, int numSamples) noexcept
{
    if (! makeUpPending)
        return;
    makeUpPending = false;
    makeUpRamp.setTarget(makeUpFor(amountRamp.current()));
    makeUpRamp.applyGain(buffer, juce::jlimit(0, buffer.getNumSamples(), numSamples));
}

// False leaves the make-up pending, since a moving ramp has no single gain and finishTogether must
// apply it. True hands the gain over and clears the flag, so it isn't applied twice.
bool CompressorStage::takeSettledMakeUp(float& gain) noexcept
{
    gain = 1.0f;
    if (! makeUpPending)
        return true;
    makeUpRamp.setTarget(makeUpFor(amountRamp.current()));
    if (makeUpRamp.isMoving())
        return false;
    makeUpPending = false;
    gain = makeUpRamp.current();
    return true;
}

void CompressorStage::processGliding(juce::AudioBuffer<float>& buffer, int numSamples) noexcept
{
    const int channels = buffer.getNumChannels();
    const int compressed = juce::jmin(channels, compressor.getNumChannels());
    for (int i = 0; i < numSamples; ++i)
    {
        const float a = amountRamp.next();
        // A bypassed sample stays as it is, and neither the detector nor the make-up ramp
        // advances.
        if (a <= bypassAmount)
            continue;
        configure(a);
        makeUpRamp.setTarget(makeUpFor(a));
        const float makeUp = makeUpRamp.isMoving() ? makeUpRamp.next() : makeUpRamp.current();
        for (int c = 0; c < channels; ++c)
        {
            float* data = buffer.getWritePointer(c);
            // Channels beyond the prepared count have no envelope entry, so they get make-up only.
            const float x = c < compressed ? compressor.processSample(c, data[i]) : data[i];
            data[i] = x * makeUp;
        }
    }
    // processSample leaves denormals in the detector, unlike Compressor::process.
    compressor.flushDenormals();
}
} // namespace TQ::Audio::DrumSampler
