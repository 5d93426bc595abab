#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace TQ::Audio::Filters
{
// The engine's second-order IIR filter: one parameter set, one coefficient set
// computed from it on demand, and transposed-direct-form state for two
// channels. The owner calls updateCoefficients and then processBlock for every
// block; setType and setSampleRate belong to its prepare step. Audio thread
// only, no allocation anywhere.
class Biquad
{
public:
    enum Type
    {
        lowPass = 0,
        highPass,
        bandPass,
        notch,
        allPass,
        lowShelf,
        highShelf,
        peak
    };

    // b0 … bN, a1 … aN with a0 = 1 left out; the order is (size − 1) / 2.
    // A fresh set is eight zeros: order 3, and its output is silence.
    struct Coefficients
    {
        std::array<float, 8> values{};
        int size = 8;

        int order() const noexcept { return (size - 1) / 2; }
        void clear() noexcept { size = 0; }
        void append(float v) noexcept
        {
            if (size < (int) values.size())
                values[(size_t) size++] = v;
        }
    };

    class ChannelFilter
    {
    public:
        // Filters count samples in place. A change of order clears the state.
        void processSamples(float* samples, int count) noexcept;

        Coefficients coefficients;
        std::array<float, 3> state{};
        int order = 3;
    };

    // What the pad high-pass stage needs besides the filter: the voice's
    // buffer, the Q to use and the smoother that carries the cutoff.
    struct RangeContext
    {
        juce::AudioBuffer<float>& buffer;
        float q;
        juce::SmoothedValue<float>& cutoff;
    };

    void setType(int newType) noexcept;
    void setParameters(float newFrequency, float newQ, float newGain) noexcept;
    void setSampleRate(double rate) noexcept;
    // Forgets what earlier samples left in both channels' state.
    void clearState() noexcept
    {
        for (auto& ch : channels)
            ch.state.fill(0.0f);
    }

    // Recomputes the coefficient set when a setter changed something; while
    // the sample rate is not above 0 it leaves the set (and the flag) alone.
    void updateCoefficients() noexcept;

    // Filters channels 0 and 1 in place with the current coefficient set; any
    // further channel is left as it is (there is state for two channels only).
    void processBlock(juce::AudioBuffer<float>& buffer) noexcept;

    // One smoothing step of the cutoff, then the samples [position, end) of
    // every channel; position becomes end.
    void processRange(int& position, int end, RangeContext& context) noexcept;

    // processRange in its two steps: the cutoff's next value and the
    // coefficients, then the samples [start, start + count) of the buffer.
    void prepareRange(RangeContext& context) noexcept;
    void filterChannels(juce::AudioBuffer<float>& buffer, int start, int count) noexcept;
    // filterChannels on the first count samples, and where a channel's input
    // is 0 and both its states lie below restBelow after a sample, they
    // drop to 0 there: a filter left on silence comes to rest on one sample
    // however its input is cut into blocks, and stays exactly at rest.
    void filterChannelsToRest(juce::AudioBuffer<float>& buffer, int count, float restBelow) noexcept;
    // Whether filterChannels takes the buffer's two channels in one loop;
    // such pairs of several filters may run together instead, each pair
    // exactly as filterChannels would filter it.
    bool filtersAsPair(const juce::AudioBuffer<float>& buffer) const noexcept;
    static void filterPairsTogether(Biquad* const* filters, float* const* left, float* const* right, int count,
                                    int numSamples) noexcept;
    // For a caller that runs filterPair's steps itself, in vector lanes: the
    // pair's state as filterPair starts from it (left z1, z2, right z1, z2),
    // and the state after the steps, kept as filterPair keeps it.
    void beginPairSteps(float (&z)[4]) noexcept;
    void endPairSteps(const float (&z)[4]) noexcept;

    // The low-pass set of type 0 straight from its arguments, without the
    // frequency limits of updateCoefficients.
    static void makeLowPass(Coefficients& out, double sampleRate, float frequency, float q) noexcept;

    int getType() const noexcept { return type; }
    float getFrequency() const noexcept { return frequency; }
    float getQ() const noexcept { return q; }
    float getGain() const noexcept { return gain; }
    double getSampleRate() const noexcept { return sampleRate; }
    bool needsUpdate() const noexcept { return dirty; }
    const Coefficients& getCoefficients() const noexcept { return coefficients; }
    const ChannelFilter& getChannel(int c) const noexcept { return channels[(size_t) c]; }

private:
    void filterPair(float* left, float* right, int count) noexcept;
    void takePairState() noexcept;
    void keepPairState(float l1, float l2, float r1, float r2) noexcept;

    double sampleRate = 0.0;
    int type = lowPass;
    float frequency = 100.0f;
    float q = 0.1f;
    float gain = 0.0f;
    bool dirty = true;
    Coefficients coefficients;
    std::array<ChannelFilter, 2> channels;
};
} // namespace TQ::Audio::Filters
