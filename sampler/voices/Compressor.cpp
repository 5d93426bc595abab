#include "sampler/voices/Compressor.h"

#include <algorithm>

namespace TQ::Audio::DrumSampler
{
Compressor::Compressor()
{
    attackCoefficient = coefficientFor(attackMs);
    releaseCoefficient = coefficientFor(releaseMs);
}

float Compressor::coefficientFor(float milliseconds) const noexcept
{
    // A one-pole smoother reaching 1 − 1/e of a step in 1/(2π) of the time.
    if (milliseconds < 1.0e-3f)
        return 0.0f;
    return (float) std::exp(-2.0 * juce::MathConstants<double>::pi * 1000.0 / sampleRate / (double) milliseconds);
}

void Compressor::prepare(const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    numChannels = (int) spec.numChannels;
    envelope.assign((size_t) numChannels, 0.0f);
    attackCoefficient = coefficientFor(attackMs);
    releaseCoefficient = coefficientFor(releaseMs);
}

void Compressor::reset() noexcept
{
    std::fill(envelope.begin(), envelope.end(), 0.0f);
}

void Compressor::flushDenormals() noexcept
{
    for (auto& y : envelope)
        if (!(std::abs(y) > 1.0e-8f))
            y = 0.0f;
}

void Compressor::setThreshold(float decibels) noexcept
{
    if (decibels == thresholdDb)
        return;
    thresholdDb = decibels;
    threshold = juce::Decibels::decibelsToGain(decibels, -200.0f);
    thresholdInverse = 1.0f / threshold;
}

void Compressor::setRatio(float newRatio) noexcept
{
    if (newRatio == ratio)
        return;
    ratio = newRatio;
    ratioInverse = 1.0f / ratio;
}

void Compressor::setAttack(float milliseconds) noexcept
{
    if (milliseconds == attackMs)
        return;
    attackMs = milliseconds;
    attackCoefficient = coefficientFor(milliseconds);
}

void Compressor::setRelease(float milliseconds) noexcept
{
    if (milliseconds == releaseMs)
        return;
    releaseMs = milliseconds;
    releaseCoefficient = coefficientFor(milliseconds);
}

void Compressor::process(juce::AudioBuffer<float>& buffer, int startSample, int numSamples) noexcept
{
    // What processSample does, with the detector held in a register (a write
    // through the data pointer could otherwise alias it) and the attack or
    // release coefficient picked without a branch.
    const int channels = juce::jmin(numChannels, buffer.getNumChannels());
    const float attack = attackCoefficient, release = releaseCoefficient;
    const float t = threshold, tInverse = thresholdInverse, exponent = ratioInverse - 1.0f;
    int c = 0;
    if (channels >= 2 && buffer.getReadPointer(0) != buffer.getReadPointer(1))
    {
        // The first two channels in one loop: their detectors are independent
        // chains that overlap instead of running one after the other.
        float* left = buffer.getWritePointer(0, startSample);
        float* right = buffer.getWritePointer(1, startSample);
        float yl = envelope[0], yr = envelope[1];
        for (int i = 0; i < numSamples; ++i)
        {
            const float inL = left[i], inR = right[i];
            const float levelL = std::abs(inL), levelR = std::abs(inR);
            yl = levelL + (levelL > yl ? attack : release) * (yl - levelL);
            yr = levelR + (levelR > yr ? attack : release) * (yr - levelR);
            if (! (yl < t))
                left[i] = std::pow(yl * tInverse, exponent) * inL;
            if (! (yr < t))
                right[i] = std::pow(yr * tInverse, exponent) * inR;
        }
        envelope[0] = yl;
        envelope[1] = yr;
        c = 2;
    }
    for (; c < channels; ++c)
    {
        float* data = buffer.getWritePointer(c, startSample);
        float y = envelope[(size_t) c];
        for (int i = 0; i < numSamples; ++i)
        {
            const float input = data[i];
            const float level = std::abs(input);
            const float coefficient = level > y ? attack : release;
            y = level + coefficient * (y - level);
            if (! (y < t))
                data[i] = std::pow(y * tInverse, exponent) * input;
        }
        envelope[(size_t) c] = y;
    }
    flushDenormals();
}
} // namespace TQ::Audio::DrumSampler
