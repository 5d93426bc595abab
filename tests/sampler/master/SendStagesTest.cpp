/*
 * Drives the four send buses with constants or noise and checks what their returns add to the main
 * buffer. A block follows a fixed order: clear the buses, write the sends, clear main, then
 * process, which mixes the returns in. Some tests follow levels and fades through that path, while
 * others compare it with a plainer reference: stages that run through silence, or a return worked
 * out step by step. The last test checks that separately prepared instances share their responses.
 */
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
        // The buses are cleared before they are filled, and main is cleared because the returns
        // are added to it. Bus 0 is the room, 1 the plate, 2 the drive and 3 the plain bus.
        stages.clear(block);
        auto buffers = stages.getBuffers();
        for (int b = 0; b < 4; ++b)
            for (int c = 0; c < 2; ++c)
                juce::FloatVectorOperations::fill(buffers[(size_t) b]->getWritePointer(c), perBus[(size_t) b], block);
        main.clear();
        stages.process(main, block, drive, highCut);
    }

    // Rounds up to whole blocks: 4800 samples take 19 blocks, or 4864 samples. Afterwards main
    // holds just the last block's output.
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
    // Twice the ramp length, so the block measured lies beyond any level fade.
    runFor(2 * rampSamples, {0.5f, 0.0f, 0.0f, 0.0f});
    EXPECT_EQ(main.getMagnitude(0, block), 0.0f);

    // The same send at unity level is heard.
    stages.setLevels(1.0f, 0.0f, 0.0f);
    runFor(2 * rampSamples, {0.5f, 0.0f, 0.0f, 0.0f});
    EXPECT_GT(main.getMagnitude(0, block), 1.0e-3f);
}

TEST_F(SendStagesTest, ReturnsStartAtTheirLevelsAndFadeWhatChangesOverATenthOfASecond)
{
    // Prepared with the plain bus at unity: its first block passes as it is.
    stages.setLevels(0.0f, 0.0f, 0.0f);
    // setLevels takes no level for the plain bus, which therefore still has the unity level it was
    // prepared with.
    run({0.0f, 0.0f, 0.0f, 1.0f});
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < block; ++i)
            ASSERT_EQ(main.getSample(c, i), 1.0f);

    // Prepared at silence, it stays silent; a later rise is linear.
    stages.getBus(3).level = 0.0f;
    // Preparing makes the ramp start at the level set just before. Without this call the drop to 0
    // would be a fade and the next block would not be silent.
    stages.prepare(2, rate, block);
    run({0.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(main.getMagnitude(0, block), 0.0f);
    stages.getBus(3).level = 1.0f;
    run({0.0f, 0.0f, 0.0f, 1.0f});
    // The first sample already has one step of the ramp, 1 / 4800; the block's last sample has 256
    // steps, about 0.053.
    EXPECT_NEAR(main.getSample(0, 0), 1.0f / rampSamples, 1.0e-6f);
    EXPECT_NEAR(main.getSample(1, block - 1), (float) block / rampSamples, 1.0e-5f);

    // With the block above, this makes 20 blocks. The last one starts 4864 samples into the rise,
    // past its 4800, so exact unity is expected throughout.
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
        // The fade ends inside the 19th block: at done = 4608 the first sample is still about
        // 0.04, but the block's end would be 1 - 4864 / 4800, below zero, hence the clamp.
        const float expectedEnd = std::max(0.0f, 1.0f - float(done + block) / rampSamples);
        EXPECT_NEAR(main.getSample(0, block - 1), expectedEnd, 1.0e-4f) << done;
        // Compares with the previous block's last sample, so a repeated or restarted ramp value at
        // a block border fails.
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
        // The expected limits follow 10^(-3 * amount): 0.5 gives 10^-1.5, about 0.0316. The
        // tolerance scales with the limit, as a fixed one would be too loose for 0.001.
        EXPECT_NEAR(SendStages::clipLimit(c.amount), c.limit, c.limit * 1.0e-5f);
        // The amount is passed both as drive and as high cut. The low-pass frequency is read after
        // a block has run with these settings.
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
            // The sign flips with each block, so the bus carries a square wave of 512 samples per
            // period rather than a constant.
            run({0.0f, 0.0f, (done / block) % 2 ? 4.0f : -4.0f, 0.0f}, drive, 0.0f);
            peak = juce::jmax(peak, main.getMagnitude(0, block));
        }
        return peak;
    };
    const float open = peakFor(0.0f);
    // At full drive the clip limit is 0.001 against 1 at zero drive, so the two bounds lie far
    // apart.
    const float closed = peakFor(1.0f);
    EXPECT_GT(open, 0.1f);
    EXPECT_LT(closed, 0.01f);
}

TEST_F(SendStagesTest, ProcessingAllocatesNothing)
{
    stages.setLevels(1.0f, 1.0f, 1.0f);
    // One block runs before counting starts, which keeps first-use work out of the count. The
    // counted blocks use other drive and high cut values, so adapting to new settings must not
    // allocate either.
    run({0.1f, 0.1f, 0.1f, 0.1f});
    TQ::Test::AllocationCounter counter;
    for (int i = 0; i < 20; ++i)
        run({0.1f, 0.1f, 0.1f, 0.1f}, 0.3f, 0.6f);
    EXPECT_EQ(counter.count(), 0);
}

namespace
{
// One stretch of a run: blocks of `block` samples, the sends either silent or
// noise, with the kit's drive settings.
struct Stretch
{
    int samples, block;
    bool sound;
    float drive = 0.0f, highCut = 0.0f;
    int restingAfter = -1; // 1: the drive chain must be skipping by its end; 0: must not; -1: either
};

// A named sequence of stretches. The prepared size is what the stages are told to expect; a
// stretch's blocks may be longer, up to four times that, which is what the test buffers hold.
struct SkipCase
{
    const char* name;
    int prepared;
    bool roomAndPlateToo;
    std::vector<Stretch> stretches;
};

// Runs the same sends through stages that skip silent blocks and stages that
// run every block; their outputs must be the same numbers.
void compareSkipping(const SkipCase& c)
{
    SCOPED_TRACE(c.name);
    SendStages skipping, running;
    running.setSkipsSilence(false);
    // The fixed seed repeats the same noise on each run, so a failing sample index can be
    // reproduced.
    juce::Random random(17);
    juce::AudioBuffer<float> send(2, 4 * c.prepared), outSkip(2, 4 * c.prepared), outRun(2, 4 * c.prepared);
    for (auto* s : {&skipping, &running})
    {
        s->prepare(2, rate, c.prepared);
        s->setLevels(1.0f, 1.0f, 1.0f);
    }
    int signDifferences = 0, at = 0;
    for (const auto& stretch : c.stretches)
    {
        for (int done = 0; done < stretch.samples; done += stretch.block, at += stretch.block)
        {
            // Trims the last block to the stretch: 3000 samples in blocks of 256 end with one of
            // 184.
            const int n = juce::jmin(stretch.block, stretch.samples - done);
            send.clear();
            if (stretch.sound)
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < n; ++i)
                        send.setSample(ch, i, random.nextFloat() - 0.5f);
            for (auto* s : {&skipping, &running})
            {
                s->clear(n);
                auto buffers = s->getBuffers();
                for (int bus = 0; bus < SendStages::numBuses; ++bus)
                    if (bus == SendStages::driveBus || (c.roomAndPlateToo && bus != SendStages::plainBus))
                        for (int ch = 0; ch < 2; ++ch)
                            buffers[(size_t) bus]->copyFrom(ch, 0, send, ch, 0, juce::jmin(n, c.prepared));
            }
            // These views use the owners' memory with a length of exactly n, so the results can be
            // read back from outSkip and outRun below.
            auto outSkipView = juce::AudioBuffer<float>(outSkip.getArrayOfWritePointers(), 2, n);
            auto outRunView = juce::AudioBuffer<float>(outRun.getArrayOfWritePointers(), 2, n);
            outSkipView.clear();
            outRunView.clear();
            skipping.process(outSkipView, n, stretch.drive, stretch.highCut);
            running.process(outRunView, n, stretch.drive, stretch.highCut);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < n; ++i)
                {
                    const float a = outSkip.getSample(ch, i), b = outRun.getSample(ch, i);
                    ASSERT_EQ(a, b) << "sample " << at + i << " channel " << ch;
                    // 0.0f equals -0.0f in the comparison above, so differing signs of zero are
                    // counted separately.
                    signDifferences += std::signbit(a) != std::signbit(b);
                }
        }
        if (stretch.restingAfter >= 0)
            EXPECT_EQ(skipping.isResting(SendStages::driveBus), stretch.restingAfter == 1) << "at " << at;
    }
    EXPECT_FALSE(running.isResting(SendStages::driveBus));
    EXPECT_EQ(signDifferences, 0);
    EXPECT_EQ(skipping.getDriveGain().current(), running.getDriveGain().current());
    // Equal output isn't enough: the filter memory must match too, or the difference could surface
    // when sound returns.
    for (int ch = 0; ch < 2; ++ch)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(skipping.getDriveLowPass().getChannel(ch).state[(size_t) k],
                      running.getDriveLowPass().getChannel(ch).state[(size_t) k]);
}
} // namespace

TEST(SendStagesSkipping, SilentBlocksSkippedGiveTheSameNumbersAsRunningThem)
{
    constexpr int second = 48000;
    // The resting expectations bracket the chain's memory: after noise it must still run at 3000
    // silent samples and must rest by 48000. With nothing sent beforehand, 1000 samples are
    // enough.
    const std::vector<SkipCase> cases{
        {"silence from the start, the gain ramp moving through it",
         256,
         false,
         {{1000, 100, false, 0.0f, 0.0f, 1}, {3000, 256, true}, {second, 256, false, 0.0f, 0.0f, 1}}},
        {"a burst, rest, a burst again",
         256,
         true,
         {{6000, 256, true}, {second, 256, false, 0.0f, 0.0f, 1}, {4000, 256, true}, {second, 256, false, 0.0f, 0.0f, 1},
          {2000, 256, true}}},
        {"silence shorter than the chain's memory",
         256,
         false,
         {{6000, 256, true}, {512, 256, false, 0.0f, 0.0f, 0}, {2000, 256, true}, {3000, 256, false, 0.0f, 0.0f, 0},
          {2000, 256, true}}},
        {"odd blocks, and longer than prepared",
         128,
         true,
         {{5000, 37, true}, {second, 211, false, 0.0f, 0.0f, 1}, {3001, 77, true}, {second, 300, false}, {2000, 129, true},
          {second, 1, false}, {777, 3, true}}},
        {"the drive and high cut change during the silence",
         256,
         false,
         {{5000, 256, true, 0.2f, 0.1f}, {second, 256, false, 0.2f, 0.1f, 1}, {second / 2, 256, false, 0.9f, 0.8f, 1},
          {5000, 256, true, 0.9f, 0.8f}, {second, 64, false, 0.5f, 0.0f, 1}, {4000, 200, true, 0.0f, 1.0f}}},
    };
    for (const auto& c : cases)
        compareSkipping(c);
}

namespace
{
juce::AudioBuffer<float> randomBlock(int channels, int samples, juce::Random& random)
{
    juce::AudioBuffer<float> b(channels, samples);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            b.setSample(c, i, 2.0f * random.nextFloat() - 1.0f);
    return b;
}

// A bus's return (make-up, output ramp, add into main), in one pass where the
// ramp has settled, gives the bits of the three steps one after the other:
// a make-up and none, gains settled, at 1, gliding, fading to 0 and sitting
// at 0, a bus marked clear, a main with more channels than the bus, and
// lengths the wide steps cover whole or not.
TEST(SendStagesReturn, EqualsTheStepsOneByOne)
{
    struct Case
    {
        float makeUp, from, level;
        int length, mainChannels;
        bool busClear;
    };
    // 256 divides evenly into wide steps, while 203 and 5 leave remainders even at a width of
    // four.
    const Case cases[] = {
        {SendStages::roomMakeUp, 0.7f, 0.7f, 256, 2, false}, {SendStages::plateMakeUp, 0.7f, 0.7f, 203, 2, false},
        {1.0f, 1.0f, 1.0f, 203, 2, false},                   {SendStages::roomMakeUp, 1.0f, 1.0f, 5, 2, false},
        {SendStages::roomMakeUp, 0.2f, 0.9f, 256, 2, false}, {SendStages::plateMakeUp, 0.5f, 0.0f, 203, 2, false},
        {SendStages::roomMakeUp, 0.0f, 0.0f, 256, 2, false}, {SendStages::roomMakeUp, 0.7f, 0.7f, 256, 2, true},
        {SendStages::plateMakeUp, 0.6f, 0.6f, 203, 3, false},
    };
    juce::Random random(17);
    for (const auto& k : cases)
    {
        TQ::Audio::LinearRamp ramp(0.1), reference(0.1);
        for (auto* r : {&ramp, &reference})
        {
            r->setSampleRate(rate);
            r->jumpTo(k.from);
        }
        // Three blocks carry the ramp over block borders. They cover at most 768 samples, well
        // short of the 4800 in 0.1 s, so a gliding case is still moving at the end.
        for (int b = 0; b < 3; ++b)
        {
            auto bus = randomBlock(2, k.length, random);
            // JUCE's clear also marks the buffer as cleared, which lets its later gain and add
            // calls return early.
            if (k.busClear)
                bus.clear();
            // The expected copies are taken before mixReturn, which changes both the bus and main.
            auto expectedBus = bus;
            auto main = randomBlock(k.mainChannels, k.length, random);
            auto expected = main;

            SendStages::mixReturn(bus, k.makeUp, ramp, k.level, main);

            reference.setTarget(k.level);
            // Must be read after setTarget, so that a rise from 0 counts as moving, and before
            // applyGain, which advances the ramp.
            const bool silent = reference.current() == 0.0f && !reference.isMoving();
            if (k.makeUp != 1.0f)
                expectedBus.applyGain(k.makeUp);
            reference.applyGain(expectedBus, k.length);
            if (!silent)
                for (int c = 0; c < 2; ++c)
                    expected.addFrom(c, 0, expectedBus, c, 0, k.length);

            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < k.length; ++i)
                    ASSERT_EQ(bus.getSample(c, i), expectedBus.getSample(c, i))
                        << "case " << (&k - cases) << " block " << b << " " << c << " " << i;
            // Covers main's extra channel as well: the bus has two channels, so a third must come
            // out unchanged.
            for (int c = 0; c < k.mainChannels; ++c)
                for (int i = 0; i < k.length; ++i)
                    ASSERT_EQ(main.getSample(c, i), expected.getSample(c, i))
                        << "case " << (&k - cases) << " block " << b << " " << c << " " << i;
            EXPECT_EQ(ramp.current(), reference.current());
        }
    }
}
} // namespace

// Instances of the program hold one copy of each embedded response, and one
// of its transformed partitions at a rate and block size.
TEST(SendStagesSharing, InstancesHoldOneCopyOfEachResponse)
{
    SendStages one, other;
    one.prepare(2, rate, block);
    other.prepare(2, rate, block);
    const auto shared = [](const TQ::Audio::Filters::IRConvolver& convolver) {
        // Casting to a reference throws if the back end is of another type, which fails the test
        // instead of yielding a null pointer.
        return dynamic_cast<const TQ::Audio::Filters::PartitionedImplementation&>(*convolver.getBackEnd())
            .getShared();
    };
    for (auto get : {&SendStages::getRoom, &SendStages::getPlate, &SendStages::getDrive})
    {
        const auto& mine = (one.*get)();
        const auto& theirs = (other.*get)();
        // Rules out an empty response, for which sharing would prove nothing.
        ASSERT_GT(mine.getResponse().getNumSamples(), 0);
        EXPECT_EQ(&mine.getResponse(), &theirs.getResponse());
        EXPECT_EQ(shared(mine), shared(theirs));
    }
    // Guards against a trivial pass: if all convolvers used one shared object, the checks in the
    // loop would still hold.
    EXPECT_NE(shared(one.getRoom()), shared(one.getPlate()));
}
