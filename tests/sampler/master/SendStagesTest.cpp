#include "sampler/master/SendStages.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using TQ::Audio::DrumSampler::SendStages;

namespace
{
constexpr double rate = 48000.0;
constexpr int block = 256;
constexpr int rampSamples = 4800; // 0.1 s

struct SendStagesTest : ::testing::Test
{
    SendStages stages;
    juce::AudioBuffer<float> main{2, block};

    void SetUp() override { stages.prepare(2, rate, block); }

    // One block: every bus gets `perBus[b]` as a constant on both channels.
    void run(std::array<float, 4> perBus, float drive = 0.0f, float highCut = 0.0f)
    {
        stages.clear(block);
        auto buffers = stages.getBuffers();
        for (int b = 0; b < 4; ++b)
            for (int c = 0; c < 2; ++c)
                juce::FloatVectorOperations::fill(buffers[(size_t) b]->getWritePointer(c), perBus[(size_t) b], block);
        main.clear();
        stages.process(main, block, drive, highCut);
    }

    void runFor(int samples, std::array<float, 4> perBus)
    {
        for (int done = 0; done < samples; done += block)
            run(perBus);
    }
};
} // namespace

TEST_F(SendStagesTest, TheThreeResponsesAreEmbeddedAndBuilt)
{
    EXPECT_TRUE(stages.getRoom().hasBackEnd());
    EXPECT_TRUE(stages.getPlate().hasBackEnd());
    EXPECT_TRUE(stages.getDrive().hasBackEnd());
}

TEST_F(SendStagesTest, RoomAtItsFloorIsSilentWhileItsSendIsFull)
{
    stages.setLevels(0.0f, 0.0f, 0.0f);
    runFor(2 * rampSamples, {0.5f, 0.0f, 0.0f, 0.0f});
    EXPECT_EQ(main.getMagnitude(0, block), 0.0f);

    // The same send at unity level is heard.
    stages.setLevels(1.0f, 0.0f, 0.0f);
    runFor(2 * rampSamples, {0.5f, 0.0f, 0.0f, 0.0f});
    EXPECT_GT(main.getMagnitude(0, block), 1.0e-3f);
}

TEST_F(SendStagesTest, PlainBusFadesInOverATenthOfASecondThenPassesAtUnity)
{
    stages.setLevels(0.0f, 0.0f, 0.0f);
    run({0.0f, 0.0f, 0.0f, 1.0f});
    // The ramp starts from 0 after construction and rises linearly.
    EXPECT_NEAR(main.getSample(0, 0), 1.0f / rampSamples, 1.0e-6f);
    EXPECT_NEAR(main.getSample(1, block - 1), (float) block / rampSamples, 1.0e-5f);

    runFor(rampSamples, {0.0f, 0.0f, 0.0f, 1.0f});
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < block; ++i)
            ASSERT_EQ(main.getSample(c, i), 1.0f);
}

TEST_F(SendStagesTest, AFadeToSilenceIsHeardToItsEnd)
{
    // Start at unity, then take the plain bus down: every block of the fade
    // is mixed in, falling steadily, until the ramp reaches silence.
    stages.setLevels(0.0f, 0.0f, 0.0f);
    runFor(2 * rampSamples, {0.0f, 0.0f, 0.0f, 1.0f});
    stages.getBus(3).level = 0.0f;
    float last = 1.0f;
    for (int done = 0; done < rampSamples; done += block)
    {
        run({0.0f, 0.0f, 0.0f, 1.0f});
        const float expectedEnd = std::max(0.0f, 1.0f - float(done + block) / rampSamples);
        EXPECT_NEAR(main.getSample(0, block - 1), expectedEnd, 1.0e-4f) << done;
        EXPECT_LT(main.getSample(0, 0), last) << done;
        EXPECT_GT(main.getSample(0, 0), 0.0f) << "the fade's first sample is still heard at " << done;
        last = main.getSample(0, block - 1);
    }
    run({0.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(main.getMagnitude(0, block), 0.0f);
}

TEST_F(SendStagesTest, DriveClipLevelsAndLowPassFollowTheKit)
{
    struct Case
    {
        float amount, limit, lowPass;
    };
    for (const auto& c : {Case{0.0f, 1.0f, 6000.0f}, Case{0.5f, 0.031622775f, 4500.0f}, Case{1.0f, 0.001f, 3000.0f}})
    {
        SCOPED_TRACE(c.amount);
        EXPECT_NEAR(SendStages::clipLimit(c.amount), c.limit, c.limit * 1.0e-5f);
        run({0.0f, 0.0f, 0.2f, 0.0f}, c.amount, c.amount);
        EXPECT_EQ(stages.getDriveLowPass().getFrequency(), c.lowPass);
        EXPECT_EQ(stages.getDriveLowPass().getType(), 0);
    }
}

TEST_F(SendStagesTest, DriveBusIsBoundedByTheClipBeforeItsFilters)
{
    // A loud send drives the shaper towards its ceiling of 1; the clip keeps
    // the high drive setting far below it.
    stages.setLevels(0.0f, 0.0f, 1.0f);
    auto peakFor = [&](float drive)
    {
        float peak = 0.0f;
        for (int done = 0; done < 4 * rampSamples; done += block)
        {
            run({0.0f, 0.0f, (done / block) % 2 ? 4.0f : -4.0f, 0.0f}, drive, 0.0f);
            peak = juce::jmax(peak, main.getMagnitude(0, block));
        }
        return peak;
    };
    const float open = peakFor(0.0f);
    const float closed = peakFor(1.0f);
    EXPECT_GT(open, 0.1f);
    EXPECT_LT(closed, 0.01f);
}

TEST_F(SendStagesTest, ProcessingAllocatesNothing)
{
    stages.setLevels(1.0f, 1.0f, 1.0f);
    run({0.1f, 0.1f, 0.1f, 0.1f});
    TQ::Test::AllocationCounter counter;
    for (int i = 0; i < 20; ++i)
        run({0.1f, 0.1f, 0.1f, 0.1f}, 0.3f, 0.6f);
    EXPECT_EQ(counter.count(), 0);
}
