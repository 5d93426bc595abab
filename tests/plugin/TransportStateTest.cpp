/*
 * Checks how a TransportState turns a host's position, or its own count when there is none, into
 * one beat position per sample. Each update takes the block's start, decides whether it jumped
 * from expectedSamplePosition, fills the positions and moves on to the block's end, so the result
 * of one call is the input of the next. The count runs from an anchor of sample and beat, which is
 * what keeps positions independent of the block size. The play heads and segments at the end show
 * the same block to readers that expect a JUCE play head.
 */
#include "plugin/transport/TransportState.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace TQ::Audio;
using PositionInfo = juce::AudioPlayHead::PositionInfo;

namespace
{
struct FakeHost : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> info;
    juce::Optional<PositionInfo> getPosition() const override { return info; }

    // Replaces the whole info, so anything else set on it before, such as loop points, is gone. A
    // host that gives no position is made by emptying info instead.
    void set(std::int64_t sample, double ppq, bool playing, juce::Optional<double> bpm = 120.0)
    {
        PositionInfo p;
        p.setTimeInSamples(sample);
        p.setPpqPosition(ppq);
        p.setIsPlaying(playing);
        p.setBpm(bpm);
        info = p;
    }
};

constexpr double rate = 48000.0;
// One beat is 24000 samples at this rate and tempo.
constexpr double beatsPerSampleAt120 = 1.0 / (rate * 60.0 / 120.0);

// A state prepared for blocks of `size`, after one block from the host at
// the sample and beat.
struct HostBlocks
{
    HostBlocks(int size, std::int64_t sample, double ppq, bool playing, juce::Optional<double> bpm = 120.0)
    {
        s.prepare(rate, size);
        host.set(sample, ppq, playing, bpm);
        s.update(&host, size);
    }

    // Tests unpack this with auto [s, host], which binds the members in the order they are
    // declared.
    TransportState s;
    FakeHost host;
};
} // namespace

TEST(TransportState, NewStateAndPrepare)
{
    TransportState s;
    // Without a sample rate there is no beat length yet. prepare works it out from the initial 100
    // bpm: 28800 samples a beat.
    EXPECT_EQ(s.beatsPerSample, 0.0);
    EXPECT_TRUE(s.position.getIsPlaying());
    EXPECT_EQ(*s.position.getBpm(), 100.0);
    EXPECT_EQ(s.position.getTimeSignature()->numerator, 4);
    s.prepare(rate, 256);
    EXPECT_EQ(s.getNumSamples(), 0);
    EXPECT_DOUBLE_EQ(s.beatsPerSample, 1.0 / (rate * 60.0 / 100.0));
}

// The host's block starts `offset` samples from where the previous one ended.
TEST(TransportState, JumpRuleAroundTheExpectedPosition)
{
    struct Case
    {
        bool playing;
        int offset;
        bool jumped;
    };
    // While playing, offsets from -30 to 29 pass as the host's jitter; the bounds differ, as 30
    // late is a jump and 30 early is not. A stopped transport has no reason to move, so one sample
    // is enough.
    const Case cases[] = {{true, 0, false},  {true, 29, false}, {true, 30, true}, {true, -30, false},
                          {true, -31, true}, {false, 0, false}, {false, 1, true}, {false, -1, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "playing " << c.playing << " offset " << c.offset);
        TransportState s;
        s.prepare(rate, 512);
        FakeHost host;
        host.set(10000, 8.0, c.playing);
        s.update(&host, 512);
        const auto expected = s.expectedSamplePosition;
        // The expected sample is 10512 when playing and 10000 when stopped. Beat 9.0 is far from
        // the count in both cases, yet offset 0 is no jump: only the samples decide.
        host.set(expected + c.offset, 9.0, c.playing);
        s.update(&host, 512);
        EXPECT_EQ(s.jumped, c.jumped);
    }
}

TEST(TransportState, FirstBlockAtALargeHostPositionJumps)
{
    TransportState s;
    s.prepare(rate, 64);
    FakeHost host;
    host.set(1 << 20, 100.0, true);
    s.update(&host, 64);
    EXPECT_TRUE(s.jumped);
    // The first block reports a change of playing even though a new state's position already says
    // it is playing.
    EXPECT_TRUE(s.playingChanged);
}

TEST(TransportState, ForcedJumpLastsOneBlock)
{
    TransportState s;
    s.prepare(rate, 64);
    // One plain block goes first, so that the jump below can only come from the flag, which update
    // clears itself.
    s.update(nullptr, 64);
    s.forceJump = true;
    s.update(nullptr, 64);
    EXPECT_TRUE(s.jumped);
    EXPECT_FALSE(s.forceJump);
    s.update(nullptr, 64);
    EXPECT_FALSE(s.jumped);
}

TEST(TransportState, HostWithoutPositionContinuesFromTheAdvancedOne)
{
    auto [s, host] = HostBlocks(100, 0, 0.0, true);
    // update has left the position at the block's end, sample 100, and the next block goes on from
    // there at the same tempo.
    host.info = {};
    s.update(&host, 100);
    EXPECT_FALSE(s.jumped);
    EXPECT_EQ(s.blockStartSample, 100);
    EXPECT_DOUBLE_EQ(s.positionAt(0), 100 * beatsPerSampleAt120);
    EXPECT_DOUBLE_EQ(s.blockEndBeat, 200 * beatsPerSampleAt120);
    EXPECT_EQ(s.expectedSamplePosition, 200);
}

TEST(TransportState, HostWithoutTempoRunsAt100)
{
    auto [s, host] = HostBlocks(16, 0, 2.0, true, juce::nullopt);
    EXPECT_DOUBLE_EQ(s.beatsPerSample, 1.0 / (rate * 60.0 / 100.0));
    const auto segment = TransportSegment::wholeBlock(s);
    PlayHeadTransportView view(segment);
    // The view reports the tempo in use, so its readers get one even when the host gave none.
    EXPECT_EQ(*view.getPosition()->getBpm(), 100.0);
}

TEST(TransportState, StoppedBlocksHoldThePosition)
{
    auto [s, host] = HostBlocks(32, 5000, 3.5, false);
    s.update(&host, 32);
    EXPECT_FALSE(s.jumped);
    ASSERT_EQ(s.getNumSamples(), 32);
    for (int i = 0; i < s.getNumSamples(); ++i)
        EXPECT_EQ(s.positionAt(i), 3.5);
    // A stopped block still has a position for each sample, all of them equal, and it doesn't move
    // the expected sample.
    EXPECT_EQ(s.blockEndBeat, s.blockStartBeat);
    EXPECT_EQ(s.expectedSamplePosition, 5000);
}

// The note player searches positions said to rise instead of looking at
// each: only finite positions in order may say so.
TEST(TransportState, PositionsRiseOnlyWhenFiniteAndInOrder)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Equal positions count as rising, so a stopped block and a tempo of 0 qualify. A negative
    // tempo runs backwards, and NaN or infinity can't be ordered for a search.
    struct Case
    {
        const char* what;
        double ppq;
        bool playing;
        double bpm;
        bool rise;
    } cases[] = {
        {"playing", 3.0, true, 120.0, true},           {"stopped", 3.0, false, 120.0, true},
        {"negative tempo", 3.0, true, -120.0, false},  {"no tempo", 3.0, true, 0.0, true},
        {"NaN position", std::nan(""), true, 120.0, false}, {"stopped at NaN", std::nan(""), false, 120.0, false},
        {"infinite position", inf, true, 120.0, false}, {"NaN tempo", 3.0, true, std::nan(""), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto [s, host] = HostBlocks(64, 1000, c.ppq, c.playing, c.bpm);
        EXPECT_EQ(s.positionsRise, c.rise);
        if (c.rise)
            for (int i = 1; i < s.getNumSamples(); ++i)
                ASSERT_GE(s.positionAt(i), s.positionAt(i - 1));
    }
}

TEST(TransportState, EmptyAndOversizedBlocks)
{
    TransportState s;
    s.prepare(rate, 8);
    FakeHost host;
    host.set(0, 1.0, true);
    // An empty block advances nothing, so the next one may start at sample 0 again without a gap.
    s.update(&host, 0);
    EXPECT_EQ(s.getNumSamples(), 0);
    EXPECT_EQ(s.blockEndBeat, s.blockStartBeat);
    EXPECT_EQ(s.expectedSamplePosition, 0);

    // More samples than prepared for are neither cut off nor split: all 100 get a position, the
    // last one 1.0 + 99 / 24000.
    s.update(&host, 100);
    ASSERT_EQ(s.getNumSamples(), 100);
    EXPECT_DOUBLE_EQ(s.positionAt(99), 1.0 + 99 * beatsPerSampleAt120);
    EXPECT_EQ(s.expectedSamplePosition, 100);
}

// The own clock, as the transport control drives it, cut into blocks of any
// size: every sample gets bit for bit the position it gets in one long block.
TEST(TransportState, PositionsDoNotDependOnTheBlockSize)
{
    constexpr int total = 20000;
    auto run = [&](int blockSize)
    {
        TransportState s;
        s.prepare(44100.0, blockSize);
        s.position.setBpm(137.0);
        s.position.setPpqPosition(0.0);
        std::vector<double> all;
        for (int done = 0; done < total; done += blockSize)
        {
            const int n = std::min(blockSize, total - done);
            // prepare ran while the tempo was still 100, so the step for 137 bpm is set here,
            // before each update. Adding it up block by block would round differently for each
            // block size.
            s.beatsPerSample = 1.0 / (44100.0 * 60.0 / 137.0);
            s.update(nullptr, n);
            for (int i = 0; i < s.getNumSamples(); ++i)
                all.push_back(s.positionAt(i));
            // Only the first block may jump.
            EXPECT_FALSE(done > 0 && s.jumped);
        }
        return all;
    };
    const auto reference = run(total);
    for (int size : {1, 7, 64, 512, 4096})
    {
        SCOPED_TRACE(size);
        // The comparison is exact, without a tolerance. Sizes that don't divide 20000 end in a
        // shorter block, for 7 a single sample.
        EXPECT_TRUE(run(size) == reference);
    }
}

TEST(TransportState, UpdateWithinThePreparedSizeDoesNotAllocate)
{
    TransportState s;
    s.prepare(rate, 512);
    FakeHost host;
    host.set(0, 0.0, true);
    // Created after prepare, whose allocations are allowed.
    TQ::Test::AllocationCounter counter;
    // The sizes stay within 1 to 512. The host remains at sample 0, so from the third block on
    // each of its turns lies at least 39 samples back and takes the jump path too.
    for (int i = 0; i < 50; ++i)
        s.update(i % 2 ? nullptr : &host, 1 + (i * 37) % 512);
    EXPECT_EQ(counter.count(), 0);
}

TEST(PlayHeads, InternalAndSegmentViews)
{
    TransportState s;
    s.prepare(rate, 64);
    FakeHost host;
    host.set(1000, 4.0, true);
    host.info->setLoopPoints(juce::AudioPlayHead::LoopPoints{0.0, 8.0});
    s.update(&host, 64);

    // This play head stands at the block's end, 1064, while the view below stands at its segment's
    // start, 1000 + 10.
    InternalPlayHead internal(s);
    EXPECT_EQ(*internal.getPosition()->getTimeInSamples(), 1064);
    EXPECT_DOUBLE_EQ(*internal.getPosition()->getPpqPosition(), 4.0 + 64 * beatsPerSampleAt120);

    // part takes an offset and a length, so this one ends at sample 30. The block did jump, but
    // only a part that begins at the block's start carries the flag.
    const auto segment = TransportSegment::wholeBlock(s).part(10, 20);
    EXPECT_FALSE(segment.jumped);
    PlayHeadTransportView view(segment);
    const auto info = *view.getPosition();
    EXPECT_EQ(*info.getTimeInSamples(), 1010);
    EXPECT_DOUBLE_EQ(*info.getPpqPosition(), 4.0 + 10 * beatsPerSampleAt120);
    EXPECT_EQ(*info.getBpm(), 120.0);
    EXPECT_EQ(info.getLoopPoints()->ppqEnd, 8.0);
    EXPECT_DOUBLE_EQ(segment.endPosition(), 4.0 + 30 * beatsPerSampleAt120);
    EXPECT_TRUE(TransportSegment::wholeBlock(s).part(0, 5).jumped);
}

// A host's musical position that differs from the count from the anchor by
// no more than a host rounds it (one tick of 1/960 beat) leaves the count
// alone; further, a new tempo, or a jump, and the block starts at the host's.
TEST(TransportState, TheHostsPositionMovesTheAnchorOnlyBeyondItsRounding)
{
    // At 120 bpm a tick is 25 samples.
    constexpr double tick = 1.0 / 960.0;
    struct Case
    {
        const char* what;
        double off;   // beats between the host's position and the count's
        double bpm;   // of the second block
        int samples;  // between the second block's start and the expected one
        bool follows; // the second block starts at the host's position
    };
    // Each case that follows the host has one cause: 1.1 ticks, a loop back, a new tempo, or 40
    // samples, which is past the jump limit of 30. With 20 samples the count simply goes on.
    const Case cases[] = {{"rounded up", 0.9 * tick, 120.0, 0, false},
                          {"rounded down", -tick, 120.0, 0, false},
                          {"beyond a tick", 1.1 * tick, 120.0, 0, true},
                          {"a loop", -2.0, 120.0, 0, true},
                          {"a new tempo", 0.0001, 121.0, 0, true},
                          {"a block late", 0.0001, 120.0, 20, false},
                          {"a jump", 0.0001, 120.0, 40, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto [s, host] = HostBlocks(512, 1000, 3.0, true);
        const auto at = s.expectedSamplePosition + c.samples;
        // The anchor is the first block's sample 1000 and beat 3.0. For the late block, at is
        // 1532, so the count gives 3.0 + 532 / 24000.
        const double counted = 3.0 + (double) (at - 1000) * beatsPerSampleAt120;
        host.set(at, counted + c.off, true, c.bpm);
        s.update(&host, 512);
        EXPECT_EQ(s.positionAt(0), c.follows ? counted + c.off : counted);
        EXPECT_EQ(s.blockStartBeat, s.positionAt(0));
    }
}
