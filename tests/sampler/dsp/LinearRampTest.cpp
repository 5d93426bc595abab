#include "sampler/voices/LinearRamp.h"
#include "DspTestHelpers.h"

#include <gtest/gtest.h>

using TQ::Audio::LinearRamp;

namespace
{
// applyGain steps the ramp a run of factors at a time: every sample still
// gets the factor the ramp gives it one step at a time, to the bit, across
// runs, blocks that end mid-ramp or past its end, and any channel count
// (none at all still moves the ramp on).
struct RampCase
{
    int channels;
    int steps;
    std::vector<int> blocks;
};

struct LinearRampGain : testing::TestWithParam<RampCase>
{
};

TEST_P(LinearRampGain, GivesEverySampleTheStepsFactor)
{
    const auto& param = GetParam();
    LinearRamp ramp, reference;
    ramp.setSteps(param.steps);
    reference.setSteps(param.steps);
    ramp.jumpTo(0.9f);
    reference.jumpTo(0.9f);
    ramp.setTarget(0.13f);
    reference.setTarget(0.13f);
    unsigned seed = 5;
    for (const int n : param.blocks)
    {
        auto buffer = TQ::Test::noise(juce::jmax(1, param.channels), n, seed++);
        auto expected = buffer;
        juce::AudioBuffer<float> view(buffer.getArrayOfWritePointers(), param.channels, n);
        ramp.applyGain(view, n);
        for (int i = 0; i < n; ++i)
        {
            const float g = reference.next();
            for (int c = 0; c < param.channels; ++c)
                expected.getWritePointer(c)[i] *= g;
        }
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(buffer.getSample(c, i), expected.getSample(c, i)) << c << " " << i;
        ASSERT_EQ(ramp.isMoving(), reference.isMoving());
        ASSERT_EQ(ramp.current(), reference.current());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LinearRampGain,
                         testing::Values(RampCase{2, 300, {100, 150, 64, 90}}, RampCase{1, 64, {64, 10}},
                                         RampCase{3, 130, {129, 7}}, RampCase{0, 200, {150, 100}},
                                         RampCase{2, 0, {33}}));
} // namespace
