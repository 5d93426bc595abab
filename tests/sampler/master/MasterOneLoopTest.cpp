#include "sampler/master/MasterStages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <optional>
#include <random>

using TQ::Audio::DrumSampler::MasterStages;

namespace
{
constexpr double rate = 48000.0;
constexpr int capacity = 512;

// One block of the run: its length, the values, the switch and how loud.
struct Step
{
    int length;
    float compressor, crush, gain;
    bool filter, masterOn;
    float level;
};

MasterStages::Values valuesOf(const Step& s)
{
    MasterStages::Values v;
    v.gain = s.gain;
    v.compressor = s.compressor;
    v.crush = s.crush;
    v.filterEnable = s.filter ? 1.0f : 0.0f;
    v.filterCutoffNormalised = 0.8f;
    v.filterCutoff = 7000.0f;
    v.filterResonance = 0.9f;
    return v;
}

bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// process against processStepByStep from the same start, block after block,
// comparing every sample and the state each stage keeps, bit for bit.
void expectTheSame(const std::vector<Step>& steps, unsigned seed, bool specials)
{
    MasterStages loop, byStep;
    for (auto* m : {&loop, &byStep})
    {
        m->prepare(rate, capacity);
        m->setFilterSampleRate(rate);
    }
    std::mt19937 rng(seed);
    juce::AudioBuffer<float> a(2, capacity), b(2, capacity);
    int blockIndex = 0, summed = 0;
    for (const auto& s : steps)
    {
        std::uniform_real_distribution<float> sample(-s.level, s.level);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < capacity; ++i)
                a.setSample(c, i, sample(rng));
        if (specials && s.length > 4)
        {
            a.setSample(0, 1, std::numeric_limits<float>::denorm_min());
            a.setSample(1, 2, -0.0f);
            a.setSample(0, 3, std::numeric_limits<float>::infinity());
            a.setSample(1, 4, std::numeric_limits<float>::quiet_NaN());
        }
        b.makeCopyOf(a, true);
        const auto v = valuesOf(s);
        // Every other block on a view of its length, so that the loop adds up
        // the squares of what it leaves.
        float squares[2] = {};
        juce::AudioBuffer<float> view(a.getArrayOfWritePointers(), 2, s.length);
        const bool withSquares = blockIndex % 2 == 0;
        const bool squared = withSquares ? loop.process(view, s.length, v, s.masterOn, squares)
                                         : (loop.process(a, s.length, v, s.masterOn), false);
        byStep.processStepByStep(b, s.length, v, s.masterOn);
        SCOPED_TRACE(testing::Message() << "block " << blockIndex << ", length " << s.length);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < capacity; ++i)
                ASSERT_TRUE(sameBits(a.getSample(c, i), b.getSample(c, i)))
                    << "channel " << c << ", sample " << i << ": " << a.getSample(c, i) << " against "
                    << b.getSample(c, i);
        for (int c = 0; c < 2; ++c)
        {
            ASSERT_TRUE(sameBits(loop.getCompressor().getCompressor().getEnvelope(c),
                                 byStep.getCompressor().getCompressor().getEnvelope(c)));
            for (int st = 0; st < 2; ++st)
                for (int k = 0; k < 2; ++k)
                    ASSERT_TRUE(sameBits(loop.getFilter().getState(c, st, k), byStep.getFilter().getState(c, st, k)));
        }
        if (squared)
        {
            ++summed;
            for (int c = 0; c < 2; ++c)
            {
                float sum = 0.0f;
                for (int i = 0; i < s.length; ++i)
                    sum += b.getSample(c, i) * b.getSample(c, i);
                ASSERT_TRUE(sameBits(squares[c], sum)) << squares[c] << " against " << sum;
            }
        }
        ASSERT_TRUE(sameBits(loop.getGain().current(), byStep.getGain().current()));
        ASSERT_TRUE(
            sameBits(loop.getCompressor().getMakeUpRamp().current(), byStep.getCompressor().getMakeUpRamp().current()));
        ++blockIndex;
    }
    EXPECT_GT(summed, 10);
}

// Lengths 1 … 512 with each stage on and off: the compressor settled, then
// gliding (the stages run one by one) and its make-up moving after it;
// the crusher off, quantising, then holding; the gain at 1, gliding and
// settled elsewhere; quiet blocks and blocks loud enough to cross the
// threshold often, and in between, where the detector goes over and under.
std::vector<Step> table()
{
    const int lengths[] = {1, 2, 3, 4, 5, 7, 8, 9, 16, 31, 64, 100, 127, 255, 256, 333, 479, 480, 511, 512};
    std::vector<Step> steps;
    int n = 0;
    const auto add = [&](float compressor, float crush, float gain, bool filter, bool on, float level) {
        steps.push_back({lengths[n++ % std::size(lengths)], compressor, crush, gain, filter, on, level});
    };
    for (const float level : {0.2f, 3.0f, 1.3f})
    {
        for (int k = 0; k < 6; ++k)
            add(0.4f, 0.1f, 1.0f, true, true, level); // settled, all on
        add(0.4f, 0.0f, 1.0f, true, true, level);     // crusher off
        add(0.4f, 0.1f, 1.0f, false, true, level);    // filter off
        add(0.0f, 0.1f, 1.0f, true, true, level);     // compressor gliding to off
        for (int k = 0; k < 4; ++k)
            add(0.0f, 0.1f, 1.0f, true, true, level); // off, settled
        add(0.0f, 0.0f, 1.0f, false, true, level);    // nothing but the gain
        add(0.9f, 0.1f, 0.5f, true, true, level);     // compressor and gain gliding
        for (int k = 0; k < 14; ++k)
            add(0.9f, 0.1f, 0.5f, k % 3 != 0, true, level); // make-up and gain moving, then settled
        add(0.9f, 0.6f, 0.5f, true, true, level);           // the crusher holds
        add(0.9f, 0.1f, 0.5f, true, false, level);          // master stage off
        for (int k = 0; k < 20; ++k)
            add(0.9f, k % 2 == 0 ? 0.1f : 0.0f, 0.5f, true, true, level);
    }
    return steps;
}
} // namespace

TEST(MasterOneLoop, EqualsTheStepsOneByOne)
{
    for (unsigned seed : {1u, 2u, 3u})
        expectTheSame(table(), seed, false);
}

TEST(MasterOneLoop, EqualsTheStepsOneByOneWithNaNInfinityAndDenormals)
{
    // With and without denormals flushed, as the audio thread has it.
    expectTheSame(table(), 4u, true);
    const juce::ScopedNoDenormals flushed;
    expectTheSame(table(), 5u, true);
    expectTheSame(table(), 6u, false);
}
