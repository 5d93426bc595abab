/*
 * Checks how a sample's playback position advances and how audio is read at that position.
 * Positions are fractions of the sample: 0 is its first frame, 1 its last, and 2.0 marks output
 * past the end, which reads as silence. The position tests go through a local render helper that
 * advances block by block and hands the positions to the interpolation, or look at the positions
 * directly. The interpolation tests pass in positions of their own, so a failure there doesn't
 * involve the advancing. Each test builds its own data, and the pseudo-random input has a fixed
 * seed, so runs repeat.
 */
#include "sampler/voices/SamplePlayback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using TQ::Audio::DrumSampler::InterpolationSettings;
using TQ::Audio::DrumSampler::PlaybackPosition;
namespace Interpolation = TQ::Audio::DrumSampler::Interpolation;

namespace
{
// One row of the ratio table: the two control values and the whole pitch shift they should add up
// to.
struct RatioCase
{
    // Fine runs from 0 to 1 with 0.5 as its centre, spanning one semitone down to one up.
    float tune, fine;
    double semitones;
};

class PitchRatio : public testing::TestWithParam<RatioCase>
{
};

// Tune counts in whole semitones, with halves going to the even neighbour: 1.5 and 2.5 both give
// 2, while 0.5 and -0.5 give 0. Twelve semitones then double the ratio.
TEST_P(PitchRatio, FollowsTuneAndFine)
{
    const auto c = GetParam();
    EXPECT_DOUBLE_EQ(PlaybackPosition::ratioFor(c.tune, c.fine), std::pow(2.0, c.semitones / 12.0));
}

INSTANTIATE_TEST_SUITE_P(Table, PitchRatio,
                         testing::Values(RatioCase{0, 0.5f, 0}, RatioCase{12, 0.5f, 12}, RatioCase{-12, 0.5f, -12},
                                         RatioCase{0, 0.0f, -1}, RatioCase{0, 1.0f, 1}, RatioCase{0.5f, 0.5f, 0},
                                         RatioCase{1.5f, 0.5f, 2}, RatioCase{2.5f, 0.5f, 2},
                                         RatioCase{-0.5f, 0.5f, 0}));

// Compared without tolerance: the ratios have to be exactly 2 and 0.5, or a pad tuned up and its
// layer tuned down would not return to the untuned sound.
TEST(PitchRatio, TwelveUpAndTwelveDownCancelExactly)
{
    EXPECT_EQ(PlaybackPosition::ratioFor(12, 0.5f) * PlaybackPosition::ratioFor(-12, 0.5f), 1.0);
}

// Plays a mono source at a fixed ratio in blocks of at most `block` samples, the size given to
// prepare. The last block takes the remainder: 3100 samples in blocks of 64 end with one of 28.
std::vector<float> render(const std::vector<float>& x, double ratio, int outputLength, int block)
{
    PlaybackPosition position;
    position.prepare(48000.0, block);
    position.start((std::int64_t) x.size(), 48000.0);
    position.setRatio(ratio);
    const float* channels[] = {x.data()};
    const Interpolation::Source source{channels, 1, (int) x.size()};
    std::vector<float> out((size_t) outputLength);
    for (int done = 0; done < outputLength; done += block)
    {
        const int n = std::min(block, outputLength - done);
        float* dest[] = {out.data() + done};
        // The view refers to out's own memory, so the interpolation writes straight into the
        // result at offset `done`.
        juce::AudioBuffer<float> view(dest, 1, n);
        // Advance comes first, as it fills the positions that the interpolation reads for these n
        // samples.
        position.advance(n);
        Interpolation::render(source, position.getPositions(), n, view, InterpolationSettings::catmullRom);
    }
    return out;
}

std::vector<float> wiggle(int n)
{
    std::vector<float> x((size_t) n);
    for (int i = 0; i < n; ++i)
        x[(size_t) i] = (float) (std::sin(i * 0.37) * 0.6 + std::sin(i * 2.1) * 0.3);
    return x;
}

TEST(Playback, RatioOneReproducesTheSourceFrameByFrame)
{
    const auto x = wiggle(3000);
    const auto y = render(x, 1.0, 3100, 64);
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR(y[i], x[i], 1e-5) << i;
    // Exact zero, not merely near it: positions past the end must add no tail.
    for (size_t i = x.size(); i < y.size(); ++i)
        ASSERT_EQ(y[i], 0.0f) << "after the last frame";
}

TEST(Playback, AnOctaveUpReadsEveryOtherFrame)
{
    const auto x = wiggle(2001);
    // Output 1000 reads frame 2000, the last of the 2001, so the whole range is covered without
    // running past the end.
    const auto y = render(x, 2.0, 1001, 512);
    for (size_t i = 0; i < 1001; ++i)
        ASSERT_NEAR(y[i], x[2 * i], 1e-5) << i;
}

TEST(Playback, BlockSizeDoesNotChangeTheResult)
{
    const auto x = wiggle(5000);
    const auto a = render(x, 1.37, 4000, 512);
    // At ratio 1.37 the 5000 frames run out near output 3649, so the comparison also covers the
    // end and the silence after it. Blocks of 7 put many block edges along the way, where an
    // accumulated rounding difference would show.
    const auto b = render(x, 1.37, 4000, 7);
    for (size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ(a[i], b[i]) << i;
}

TEST(Playback, PlaysTheLastFrameOnceThenPastTheEnd)
{
    PlaybackPosition p;
    p.prepare(48000.0, 8);
    p.start(4, 48000.0);
    p.advance(8);
    // Four frames span three steps, so frame i sits at i / 3. From the fifth output on, the marker
    // 2.0 replaces the growing fraction, and a further advance keeps it.
    const double expected[] = {0.0, 1.0 / 3, 2.0 / 3, 1.0, 2.0, 2.0, 2.0, 2.0};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(p.getPositions()[i], expected[i], 1e-12) << i;
    EXPECT_TRUE(p.isDone());
    p.advance(3);
    EXPECT_EQ(p.getPositions()[0], 2.0);
}

// No frames and a rate of zero must still give finite positions: 0, 1, then the past-the-end
// marker, with the playback done within its first block.
TEST(Playback, ASampleThatCannotPlayEndsAtOnce)
{
    PlaybackPosition p;
    p.prepare(48000.0, 4);
    p.start(0, 0.0);
    p.advance(4);
    EXPECT_EQ(p.getPositions()[0], 0.0);
    EXPECT_EQ(p.getPositions()[1], 1.0);
    EXPECT_EQ(p.getPositions()[2], 2.0);
    EXPECT_TRUE(p.isDone());
}

TEST(Interpolation, CatmullRomPassesThroughItsPointsAndLines)
{
    EXPECT_FLOAT_EQ(Interpolation::catmullRom(0.3f, -0.2f, 0.9f, 0.4f, 0.0f), -0.2f);
    EXPECT_FLOAT_EQ(Interpolation::catmullRom(0.3f, -0.2f, 0.9f, 0.4f, 1.0f), 0.9f);
    // Points on a straight line stay on it: a quarter of the way from 2 to 3 is 2.25.
    EXPECT_FLOAT_EQ(Interpolation::catmullRom(1.0f, 2.0f, 3.0f, 4.0f, 0.25f), 2.25f);
}

TEST(Interpolation, EveryKindMeetsTheFramesAndStaysInsideTheSample)
{
    const std::vector<float> x{0.5f, -1.0f, 0.25f, 0.75f, -0.5f};
    for (int kind : {0, 1, 2, 3})
    {
        for (int k = 0; k < 5; ++k)
            EXPECT_NEAR(Interpolation::sampleAt(x.data(), 5, k / 4.0, kind), x[(size_t) k], 1e-6)
                << "kind " << kind << " frame " << k;
        // Between 1 and 2 the last frame is held; only at 2.0 does the sample fall silent.
        EXPECT_EQ(Interpolation::sampleAt(x.data(), 5, 1.2, kind), -0.5f);
        EXPECT_EQ(Interpolation::sampleAt(x.data(), 5, 2.0, kind), 0.0f);
        const float one = 0.25f;
        EXPECT_EQ(Interpolation::sampleAt(&one, 1, 0.0, kind), 0.25f) << "a one-frame sample";
    }
}

TEST(Interpolation, AMonoSampleFeedsEveryOutputChannel)
{
    const std::vector<float> x{0.1f, 0.2f, 0.3f};
    const float* channels[] = {x.data()};
    juce::AudioBuffer<float> out(2, 3);
    // With three frames these positions land exactly on them, so the expected output is the source
    // itself.
    const double positions[] = {0.0, 0.5, 1.0};
    Interpolation::render({channels, 1, 3}, positions, 3, out, InterpolationSettings::catmullRom);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(out.getSample(0, i), x[(size_t) i]);
        EXPECT_FLOAT_EQ(out.getSample(1, i), x[(size_t) i]);
    }
}

// The block path (four samples at once inside the sample, one by one at its
// ends) gives exactly what the one-sample kernel gives, whatever the positions:
// rising at several ratios into and past the end, or in no order at all.
TEST(Interpolation, CatmullRomBlocksEqualTheOneSampleKernel)
{
    juce::Random random(7);
    // The shortest lengths leave little or no room for a four-point kernel inside the sample, so
    // its edge handling carries the result.
    for (int frames : {1, 2, 3, 4, 5, 40, 1000})
        for (int sourceChannels : {1, 2})
        {
            juce::AudioBuffer<float> x(sourceChannels, frames);
            for (int c = 0; c < sourceChannels; ++c)
                for (int i = 0; i < frames; ++i)
                    x.setSample(c, i, random.nextFloat() * 2.0f - 1.0f);
            for (int order = 0; order < 4; ++order)
            {
                // 203 is not a multiple of four, so a run of fours leaves samples over.
                std::vector<double> positions(203);
                double p = order == 3 ? 0.0 : -0.01;
                for (auto& q : positions)
                {
                    // Orders 0 to 2 rise from just below 0 in steps of 0.0021, 0.0042 and 0.0063;
                    // the last of these reaches about 1.26, beyond the last frame. Order 3 jumps
                    // about between -0.1 and 1.6.
                    q = order == 3 ? random.nextDouble() * 1.7 - 0.1 : p;
                    p += (order + 1) * 0.0021;
                }
                juce::AudioBuffer<float> out(2, (int) positions.size());
                Interpolation::render({x.getArrayOfReadPointers(), sourceChannels, frames}, positions.data(),
                                      (int) positions.size(), out, InterpolationSettings::catmullRom);
                for (int c = 0; c < 2; ++c)
                    for (size_t j = 0; j < positions.size(); ++j)
                        ASSERT_EQ(out.getSample(c, (int) j),
                                  Interpolation::sampleAt(x.getReadPointer(c % sourceChannels), frames, positions[j],
                                                          InterpolationSettings::catmullRom))
                            << frames << " frames, " << sourceChannels << " channels, order " << order << ", sample "
                            << j;
            }
        }
}

struct NeededCase
{
    const char* name;
    std::vector<double> positions;
    int frames;
    std::int64_t needed;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in place of the
// struct's contents.
void PrintTo(const NeededCase& c, std::ostream* os)
{
    *os << c.name;
}

class FramesNeeded : public testing::TestWithParam<NeededCase>
{
};

// The need is the furthest frame read plus three, capped at the sample's length: 0.2 of 1001
// frames is frame 200, so 203 frames, while 0.999 would give 1002 and is cut to 1001. Positions at
// 2.0 read nothing and don't count, so a block made only of them needs 0.
TEST_P(FramesNeeded, CoverTheFurthestReadWithTheKernelsLookAhead)
{
    const auto& c = GetParam();
    EXPECT_EQ(Interpolation::framesNeeded(c.positions.data(), (int) c.positions.size(), c.frames), c.needed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FramesNeeded,
    testing::Values(NeededCase{"StartOfSample", {0.0}, 1000, 3}, NeededCase{"MiddleOfBlock", {0.0, 0.1, 0.2}, 1001, 203},
                    NeededCase{"NearTheEnd", {0.999}, 1001, 1001}, NeededCase{"LastFrame", {0.9, 1.0, 2.0}, 500, 500},
                    NeededCase{"PastTheEnd", {2.0, 2.0}, 500, 0}, NeededCase{"EmptySample", {0.0}, 0, 0},
                    // 2^31 frames would overflow 32-bit arithmetic.
                    NeededCase{"Long", {0.5}, 2'000'000'001, 1'000'000'003}));
} // namespace
