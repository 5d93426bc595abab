/*
 * Feeds sines and constant blocks through the master chain and checks the gain ramp, the filter
 * and the on/off switch. The fixture prepares the stages at 48 kHz with 480-sample blocks, and the
 * tests process one reusable buffer in place. A running phase carries the sine across blocks, and
 * measurements skip the opening blocks so that the gain ramp doesn't colour them.
 */
#include "sampler/master/MasterStages.h"

#include <gtest/gtest.h>

#include <cmath>

using TQ::Audio::DrumSampler::MasterStages;

namespace
{
constexpr double rate = 48000.0;
constexpr int block = 480;

// Advances the caller's phase once per sample frame, so consecutive blocks join without a jump
// that would ring in the filter and spoil a peak reading.
void fillSine(juce::AudioBuffer<float>& b, double frequency, int& phase)
{
    for (int i = 0; i < b.getNumSamples(); ++i, ++phase)
        for (int c = 0; c < b.getNumChannels(); ++c)
            b.setSample(c, i,
                        0.5f * (float) std::sin(2.0 * juce::MathConstants<double>::pi * frequency * phase / rate));
}

struct MasterStagesTest : ::testing::Test
{
    MasterStages master;
    juce::AudioBuffer<float> buffer{2, block};
    int phase = 0;

    void SetUp() override
    {
        master.prepare(rate, block);
        master.setFilterSampleRate(rate);
    }

    // The output peak of a sine once the gain ramp has settled.
    float settledPeak(const MasterStages::Values& v, bool masterOn, double frequency)
    {
        float peak = 0.0f;
        // 40 blocks of 480 samples are 0.4 s; the 20 skipped ones span 0.2 s, twice the 0.1 s gain
        // ramp.
        for (int b = 0; b < 40; ++b)
        {
            fillSine(buffer, frequency, phase);
            master.process(buffer, block, v, masterOn);
            if (b >= 20)
                peak = juce::jmax(peak, buffer.getMagnitude(0, block));
        }
        return peak;
    }
};

// The normalised position and the frequency in Hz are set independently, so a test must pass a
// pair that suits it.
MasterStages::Values filterAt(float normalised, float hz, float resonance)
{
    MasterStages::Values v;
    v.filterEnable = 1.0f;
    v.filterCutoffNormalised = normalised;
    v.filterCutoff = hz;
    v.filterResonance = resonance;
    return v;
}
} // namespace

TEST_F(MasterStagesTest, MasterGainStartsAtItsPreparedValueAndRampsWhatChangesAfter)
{
    auto ones = [this]
    {
        buffer.clear();
        for (int c = 0; c < 2; ++c)
            juce::FloatVectorOperations::fill(buffer.getWritePointer(c), 1.0f, block);
    };
    MasterStages::Values v;
    v.gain = 0.5f;
    master.prepare(rate, block, v);
    ones();
    master.process(buffer, block, v, true);
    for (int i = 0; i < block; ++i)
        ASSERT_EQ(buffer.getSample(1, i), 0.5f) << i;

    // A change after preparation glides over 0.1 s.
    v.gain = 1.0f;
    ones();
    master.process(buffer, block, v, true);
    // The ramp steps before the first sample is scaled: 0.1 s is 4800 samples, so sample 0 already
    // has one step of 0.5 / 4800. After 480 steps the gain is 0.55.
    EXPECT_NEAR(buffer.getSample(0, 0), 0.5f + 0.5f / 4800.0f, 1.0e-6f);
    EXPECT_NEAR(buffer.getSample(0, block - 1), 0.5f + 0.5f * (float) block / 4800.0f, 1.0e-4f);
}

TEST_F(MasterStagesTest, FilterAtTheTopOfItsRangeIsBypassedEvenWhenEnabled)
{
    const float top = settledPeak(filterAt(1.0f, 20000.0f, 0.8f), true, 6000.0);
    EXPECT_NEAR(top, 0.5f, 1.0e-3f);
    // Both calls pass 19990 Hz, so the normalised position alone decides: the bypass threshold
    // lies between 0.9998 and 0.99995.
    EXPECT_FALSE(MasterStages::filterRuns(filterAt(0.99995f, 19990.0f, 0.8f)));
    EXPECT_TRUE(MasterStages::filterRuns(filterAt(0.9998f, 19990.0f, 0.8f)));
}

TEST_F(MasterStagesTest, FilterAtAThousandHertzLowPassesWithTwoStagesAtTheRunningRate)
{
    const auto v = filterAt(0.5f, 1000.0f, 0.8f);
    const float high = settledPeak(v, true, 6000.0);
    EXPECT_LT(high, 0.5f * 0.001f); // two 12 dB stages, three octaves up: below −60 dB
    EXPECT_NEAR(master.getFilter().getG(), std::tan(3.1415927f * 1000.0f / 48000.0f), 1.0e-6f);
    EXPECT_EQ(master.getFilter().getNumStages(), 2);
    // The filter keeps its state from the 6 kHz run; the skipped blocks let that die away.
    const float low = settledPeak(v, true, 100.0);
    EXPECT_NEAR(low, 0.5f, 0.02f);
}

TEST_F(MasterStagesTest, MasterStageOffSkipsCompressorCrusherAndFilterButKeepsTheGain)
{
    auto v = filterAt(0.3f, 500.0f, 1.0f);
    v.compressor = 1.0f;
    v.crush = 1.0f;
    v.gain = 0.5f;
    // The largest difference from the input at half gain, once the ramp has settled.
    auto deviation = [&](bool masterOn)
    {
        float worst = 0.0f;
        juce::AudioBuffer<float> input(2, block);
        for (int b = 0; b < 30; ++b)
        {
            fillSine(buffer, 440.0, phase);
            // Processing overwrites the buffer, so the input is copied first.
            input.makeCopyOf(buffer);
            master.process(buffer, block, v, masterOn);
            if (b >= 20)
                for (int i = 0; i < block; ++i)
                    worst = juce::jmax(worst, std::abs(buffer.getSample(1, i) - 0.5f * input.getSample(1, i)));
        }
        return worst;
    };
    // Exact equality is possible because multiplying by 0.5 loses no bits here.
    EXPECT_EQ(deviation(false), 0.0f);
    EXPECT_GT(deviation(true), 0.05f);
}
