#pragma once

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <vector>

namespace TQ::Audio::DrumSampler
{
// A peak compressor that computes what juce::dsp::Compressor computes (a peak
// ballistics detector per channel and a hard-knee gain computer), with two
// differences the audio thread needs: constants are recomputed only for values
// that changed, and the detector's denormal numbers are flushed to zero after
// every block. Left alone, a detector decaying over silence gets stuck in them.
class Compressor
{
public:
    Compressor();

    void prepare(const juce::dsp::ProcessSpec& spec);
    void reset() noexcept;

    void setThreshold(float decibels) noexcept;
    void setRatio(float ratio) noexcept;
    void setAttack(float milliseconds) noexcept;
    void setRelease(float milliseconds) noexcept;

    float processSample(int channel, float input) noexcept
    {
        const float level = std::abs(input);
        float& y = envelope[(size_t) channel];
        y = level + (level > y ? attackCoefficient : releaseCoefficient) * (y - level);
        const float env = y;
        const float g = env < threshold ? 1.0f : std::pow(env * thresholdInverse, ratioInverse - 1.0f);
        return g * input;
    }

    // Channels beyond the prepared count are left untouched.
    void process(juce::AudioBuffer<float>& buffer, int startSample, int numSamples) noexcept;

    // Several compressors at once, each on channels 0 and 1 of its own
    // buffer's first numSamples samples: to the bit what each one's process
    // gives. The detectors of up to 32 channels share vector lanes where the
    // processor has the wide registers, so their chains run side by side; the
    // gain curve is then applied to the samples whose detector is at or above
    // the threshold, as process applies it. Each compressor must take its
    // buffer as a pair (takesPair).
    //
    // A buffer may be owed its samples: channel c is then to be
    // source[c] · gain[c] (as FloatVectorOperations::multiply gives it) over
    // the call's samples, and the detectors read them so. Only a pair that
    // takes the gain curve somewhere, or runs on its own, gets them written
    // (first, then compressed) and *owed set false; one left owed holds what
    // its compressor would have left, source · gain, untouched.
    struct Owed
    {
        const float* source[2];
        float gain[2];
        bool* owed;
    };
    static void processTogether(Compressor* const* compressors, juce::AudioBuffer<float>* const* buffers, int count,
                                int numSamples, const Owed* const* owed = nullptr) noexcept;
    // Two channels prepared and two distinct channels in the buffer.
    bool takesPair(const juce::AudioBuffer<float>& buffer) const noexcept;

    // Called after sample-by-sample runs.
    void flushDenormals() noexcept;

    float getEnvelope(int channel) const noexcept { return envelope[(size_t) channel]; }

    // For an owner that runs the detector inside a loop of its own (the
    // master section): the values processSample works with, and the
    // detector's state to take and give back (flushDenormals after).
    struct Curve
    {
        float attack, release, threshold, thresholdInverse, exponent;
    };
    Curve getCurve() const noexcept
    {
        return {attackCoefficient, releaseCoefficient, threshold, thresholdInverse, ratioInverse - 1.0f};
    }
    void setEnvelope(int channel, float value) noexcept { envelope[(size_t) channel] = value; }

    int getNumChannels() const noexcept { return numChannels; }
    float getThreshold() const noexcept { return thresholdDb; }
    float getRatio() const noexcept { return ratio; }
    float getAttack() const noexcept { return attackMs; }
    float getRelease() const noexcept { return releaseMs; }

private:
    float coefficientFor(float milliseconds) const noexcept;

    std::vector<float> envelope;
    double sampleRate = 44100.0;
    float attackCoefficient = 0.0f, releaseCoefficient = 0.0f;
    int numChannels = 0;
    float thresholdDb = 0.0f, ratio = 1.0f, attackMs = 1.0f, releaseMs = 100.0f;
    float threshold = 1.0f, thresholdInverse = 1.0f, ratioInverse = 1.0f;
};
} // namespace TQ::Audio::DrumSampler
