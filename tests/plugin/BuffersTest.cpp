/*
 * Checks the sample buffer helpers for clipping, mixing, smoothed gain and panning, and the ramps
 * used for sends. Buffers filled with one constant make the gain at a position readable straight
 * from the result. Several tests also follow JUCE's cleared flag, which lets silent buffers be
 * skipped and has to be dropped once real samples are written. Segment functions take a position
 * that they move forward to the end of the stretch they handled.
 */
#include "plugin/audio/Buffers.h"
#include "plugin/audio/SendRamp.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace TQ::Audio::Buffers;

namespace
{
juce::AudioBuffer<float> filled(int channels, int samples, float value)
{
    juce::AudioBuffer<float> b(channels, samples);
    for (int c = 0; c < channels; ++c)
        juce::FloatVectorOperations::fill(b.getWritePointer(c), value, samples);
    return b;
}
} // namespace

TEST(Buffers, ClipCurve)
{
    struct Case
    {
        float limit;
        float in;
        float out;
    };
    // The input is divided by the limit, held to -1 to 1 and shaped by 1.5x - 0.5x^3: 0.5 gives
    // 0.75 - 0.0625 = 0.6875. The result isn't scaled back, so a limit of 0.001 with 0.0005 gives
    // 0.6875 too. A limit of 0 must still give a finite value, here -1.
    const std::vector<Case> cases = {{1.0f, 2.0f, 1.0f},      {1.0f, 0.5f, 0.6875f}, {1.0f, -1.0f, -1.0f},
                                     {0.001f, 0.0005f, 0.6875f}, {0.5f, 0.0f, 0.0f},    {0.0f, -0.3f, -1.0f}};
    for (const auto& c : cases)
    {
        auto b = filled(2, 3, c.in);
        clip(b, c.limit);
        EXPECT_NEAR(b.getSample(1, 2), c.out, 1e-6f) << c.limit << " " << c.in;
    }
}

TEST(Buffers, AddAllChannels)
{
    auto source = filled(1, 8, 0.5f);
    auto clearDestination = filled(2, 8, 9.0f);
    clearDestination.clear();
    addAllChannels(source, clearDestination, 2, 4);
    EXPECT_FALSE(clearDestination.hasBeenCleared());
    EXPECT_FLOAT_EQ(clearDestination.getSample(0, 1), 0.0f);
    EXPECT_FLOAT_EQ(clearDestination.getSample(0, 2), 0.5f);
    EXPECT_FLOAT_EQ(clearDestination.getSample(0, 6), 0.0f);
    EXPECT_FLOAT_EQ(clearDestination.getSample(1, 3), 0.0f); // mono source: channel 0 only

    auto destination = filled(2, 8, 1.0f);
    addAllChannels(source, destination, 0, 8);
    EXPECT_FLOAT_EQ(destination.getSample(0, 7), 1.5f);
    EXPECT_FLOAT_EQ(destination.getSample(1, 7), 1.0f);

    source.clear();
    addAllChannels(source, destination, 0, 8);
    EXPECT_FLOAT_EQ(destination.getSample(0, 7), 1.5f);

    // Ranges past either buffer are cut.
    auto shortSource = filled(1, 4, 1.0f);
    // The start of 2 applies to both buffers, so the four-sample source has only samples 2 and 3
    // to give: sample 3 becomes 1.5 + 1 = 2.5 and sample 4 stays as it was.
    addAllChannels(shortSource, destination, 2, 100);
    EXPECT_FLOAT_EQ(destination.getSample(0, 3), 2.5f);
    EXPECT_FLOAT_EQ(destination.getSample(0, 4), 1.5f);
}

TEST(Buffers, SmoothedGainRampsThenHolds)
{
    juce::SmoothedValue<float> gain(0.0f);
    gain.reset(4);
    auto b = filled(2, 8, 1.0f);
    applySmoothedGain(gain, b, 1.0f);
    // Four steps from 0 to 1 add 0.25 each. Both channels must show the same numbers, so the gain
    // may advance once per sample, not once per channel.
    const std::vector<float> expected = {0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_FLOAT_EQ(b.getSample(0, i), expected[size_t(i)]) << i;
        EXPECT_FLOAT_EQ(b.getSample(1, i), expected[size_t(i)]) << i;
    }

    // No ramp left: one multiply by the target.
    auto c = filled(1, 5, 2.0f);
    applySmoothedGain(gain, c, 1.0f);
    EXPECT_FLOAT_EQ(c.getSample(0, 4), 2.0f);
}

TEST(Buffers, EqualPowerPan)
{
    juce::SmoothedValue<float> pan(0.5f);
    auto stereo = filled(2, 4, 1.0f);
    int position = 0;
    RampContext context{stereo, applyGain, pan};
    applyPanSegment(position, 4, context);
    EXPECT_EQ(position, 4);
    // In the middle both gains are the square root of a half, so their squares add up to 1 and the
    // power stays the same as at either end.
    EXPECT_NEAR(stereo.getSample(0, 3), 0.70710677f, 1e-6f);
    EXPECT_NEAR(stereo.getSample(1, 0), 0.70710677f, 1e-6f);

    const std::vector<std::pair<float, std::pair<float, float>>> ends = {{0.0f, {1.0f, 0.0f}}, {1.0f, {0.0f, 1.0f}}};
    for (const auto& [value, gains] : ends)
    {
        auto b = filled(2, 2, 1.0f);
        applyPan(b, value);
        EXPECT_NEAR(b.getSample(0, 0), gains.first, 1e-6f);
        EXPECT_NEAR(b.getSample(1, 0), gains.second, 1e-6f);
    }

    auto mono = filled(1, 4, 1.0f);
    position = 0;
    RampContext monoContext{mono, applyGain, pan};
    // One channel has nothing to pan between, so it keeps its level.
    applyPanSegment(position, 4, monoContext);
    EXPECT_FLOAT_EQ(mono.getSample(0, 2), 1.0f);
}

TEST(Buffers, RampSegmentsCoverTheirStretchOnly)
{
    juce::SmoothedValue<float> gain(0.5f);
    auto b = filled(1, 6, 1.0f);
    RampContext context{b, applyGain, gain};
    int position = 2;
    // The second argument is the end of the stretch, not its length: from 2 to 5 changes samples
    // 2, 3 and 4.
    applyRampSegment(position, 5, context);
    EXPECT_EQ(position, 5);
    EXPECT_FLOAT_EQ(b.getSample(0, 1), 1.0f);
    EXPECT_FLOAT_EQ(b.getSample(0, 2), 0.5f);
    EXPECT_FLOAT_EQ(b.getSample(0, 4), 0.5f);
    EXPECT_FLOAT_EQ(b.getSample(0, 5), 1.0f);

    juce::AudioBuffer<float> cleared(1, 4);
    cleared.clear();
    RampContext clearedContext{cleared, applyGain, gain};
    position = 1;
    // An empty stretch writes nothing, so it must leave the cleared flag set; the next call covers
    // samples and drops it.
    applyRampSegment(position, 1, clearedContext);
    EXPECT_TRUE(cleared.hasBeenCleared());
    applyRampSegment(position, 3, clearedContext);
    EXPECT_FALSE(cleared.hasBeenCleared());
}

TEST(Buffers, NoAllocations)
{
    juce::SmoothedValue<float> gain(0.0f);
    gain.reset(16);
    auto b = filled(2, 64, 1.0f);
    auto other = filled(2, 64, 0.5f);
    // Starts counting only after the buffers, which do allocate, have been made. The gain ramp of
    // 16 steps ends inside the 64 samples, so both the ramp and the steady part are covered.
    const TQ::Test::AllocationCounter counter;
    applySmoothedGain(gain, b, 1.0f);
    clip(b, 0.5f);
    addAllChannels(other, b, 0, 64);
    EXPECT_EQ(counter.count(), 0);
}

TEST(SendRamp, FourUnpreparedRampsThenPrepared)
{
    std::vector<TQ::Audio::DrumSampler::SendRamp> ramps(2);
    TQ::Audio::DrumSampler::initStageVector(ramps);
    ASSERT_EQ(ramps.size(), 4u);
    for (const auto& r : ramps)
    {
        EXPECT_EQ(r.sampleRate, 0.0);
        EXPECT_EQ(r.rampTime, 0.1);
        EXPECT_FLOAT_EQ(r.value.getCurrentValue(), 0.0f);
        EXPECT_FALSE(r.value.isSmoothing());
    }
    auto& r = ramps[0];
    r.value.setTargetValue(1.0f); // no steps yet: jumps
    EXPECT_FLOAT_EQ(r.value.getCurrentValue(), 1.0f);
    // Preparing comes before the new target, because the number of steps has to be known when the
    // target is set. The 0.1 s ramp at 44100 Hz is 4410 steps, counted below from 1 down to 0.
    r.prepare(44100.0);
    r.value.setTargetValue(0.0f);
    int steps = 0;
    while (r.value.isSmoothing())
    {
        r.value.getNextValue();
        ++steps;
    }
    EXPECT_EQ(steps, 4410);
}
