#include "sampler/voices/CompressorStage.h"
#include "DspTestHelpers.h"
#include "sampler/filters/WideVectors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <tuple>

using TQ::Audio::DrumSampler::Compressor;
using TQ::Audio::DrumSampler::CompressorStage;

namespace
{
CompressorStage preparedStage(double rate, int channels = 2)
{
    CompressorStage stage;
    stage.prepare(rate, 512, channels);
    return stage;
}

class CompressorBypass : public testing::TestWithParam<float>
{
};

TEST_P(CompressorBypass, LeavesTheSignalUntouched)
{
    auto stage = preparedStage(44100.0);
    auto buffer = TQ::Test::noise(2, 2048, 10);
    const auto original = buffer;
    for (int start = 0; start < 2048; start += 256) // the ramp glides through small amounts
    {
        juce::AudioBuffer<float> view(buffer.getArrayOfWritePointers(), 2, start, 256);
        stage.process(view, GetParam());
    }
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 2048; ++i)
            ASSERT_EQ(buffer.getSample(c, i), original.getSample(c, i));
}

INSTANTIATE_TEST_SUITE_P(Table, CompressorBypass, testing::Values(0.0f, 0.0005f, 0.001f, -1.0f));

TEST(CompressorStage, AmountsJustAboveTheBypassCompress)
{
    auto stage = preparedStage(44100.0);
    auto buffer = TQ::Test::noise(2, 2048, 10);
    const auto original = buffer;
    stage.process(buffer, 0.5f);
    EXPECT_NE(buffer.getSample(0, 2000), original.getSample(0, 2000));
}

struct RampCase
{
    double rate;
    int steps;
};

void PrintTo(const RampCase& c, std::ostream* os)
{
    *os << c.rate << " Hz";
}

class CompressorAmountRamp : public testing::TestWithParam<RampCase>
{
};

TEST_P(CompressorAmountRamp, LastsTheSinglePrecisionTenMilliseconds)
{
    const auto p = GetParam();
    EXPECT_EQ(CompressorStage::amountSteps(p.rate), p.steps);
    auto stage = preparedStage(p.rate);
    juce::AudioBuffer<float> one(2, 1);
    int moving = 0;
    stage.process(one, 0.5f);
    for (; stage.getAmountRamp().isMoving() && moving < 10000; ++moving)
        stage.process(one, 0.5f);
    EXPECT_EQ(moving + 1, p.steps);
    EXPECT_FLOAT_EQ(stage.getAmountRamp().current(), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Table, CompressorAmountRamp,
                         testing::Values(RampCase{44100.0, 440}, RampCase{48000.0, 479}, RampCase{96000.0, 959}));

TEST(CompressorStage, MapsTheAmountToThresholdRatioAndMakeUp)
{
    EXPECT_FLOAT_EQ(CompressorStage::thresholdFor(0.0f), 0.0f);
    EXPECT_NEAR(CompressorStage::thresholdFor(1.0f), -13.979f, 1e-3f);
    EXPECT_FLOAT_EQ(CompressorStage::thresholdFor(2.0f), -100.0f); // g ≤ 0
    EXPECT_FLOAT_EQ(CompressorStage::ratioFor(0.0f), 4.0f);
    EXPECT_FLOAT_EQ(CompressorStage::ratioFor(1.0f), 10.0f);
    EXPECT_FLOAT_EQ(CompressorStage::makeUpFor(1.0f), 1.54999995f);
}

using SteadyCase = std::tuple<float, float>; // amount, input level in dB

class CompressorSteadyState : public testing::TestWithParam<SteadyCase>
{
};

// With a constant level L above the threshold T the peak detector settles on
// L and the output settles on T + (L − T) / ratio, plus the make-up.
TEST_P(CompressorSteadyState, FollowsTheRatio)
{
    const auto [amount, levelDb] = GetParam();
    auto stage = preparedStage(48000.0, 1);
    juce::AudioBuffer<float> buffer(1, 48000);
    const float level = juce::Decibels::decibelsToGain(levelDb);
    for (int block = 0; block < 3; ++block)
    {
        for (int i = 0; i < 48000; ++i)
            buffer.setSample(0, i, level);
        stage.process(buffer, amount);
    }
    const float t = CompressorStage::thresholdFor(amount);
    const float expectedDb = (levelDb > t ? t + (levelDb - t) / CompressorStage::ratioFor(amount) : levelDb) +
                             juce::Decibels::gainToDecibels(CompressorStage::makeUpFor(amount));
    EXPECT_NEAR(juce::Decibels::gainToDecibels(buffer.getSample(0, 47999)), expectedDb, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Table, CompressorSteadyState,
                         testing::Combine(testing::Values(0.25f, 0.5f, 1.0f), testing::Values(-20.0f, -6.0f, 0.0f)));

// The detector, gain computer and times are those of JUCE's compressor.
TEST(Compressor, MatchesJuceCompressor)
{
    juce::dsp::ProcessSpec spec{44100.0, 512, 2};
    juce::dsp::Compressor<float> reference;
    reference.prepare(spec);
    Compressor ours;
    ours.prepare(spec);
    ours.setThreshold(-12.0f);
    ours.setRatio(6.0f);
    ours.setAttack(70.0f);
    ours.setRelease(10.0f);
    reference.setThreshold(-12.0f);
    reference.setRatio(6.0f);
    reference.setAttack(70.0f);
    reference.setRelease(10.0f);

    auto a = TQ::Test::noise(2, 44100, 11);
    auto b = a;
    juce::dsp::AudioBlock<float> block(b);
    reference.process(juce::dsp::ProcessContextReplacing<float>(block));
    ours.process(a, 0, a.getNumSamples());
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
            ASSERT_NEAR(a.getSample(c, i), b.getSample(c, i), 1e-6f) << c << " " << i;
}

// Whole blocks (both channels in one loop, a third on its own) give, to the
// bit, what processSample gives sample by sample.
TEST(Compressor, BlocksEqualSampleBySample)
{
    for (int channels : {1, 2, 3})
    {
        Compressor blocks, samples;
        for (auto* c : {&blocks, &samples})
        {
            c->prepare({48000.0, 512, (juce::uint32) channels});
            c->setThreshold(-9.0f);
            c->setRatio(7.0f);
            c->setAttack(5.0f);
            c->setRelease(40.0f);
        }
        auto a = TQ::Test::noise(channels, 3000, 31);
        auto b = a;
        for (int start = 0; start < 3000; start += 300)
        {
            blocks.process(a, start, 300);
            for (int c = 0; c < channels; ++c)
                for (int i = start; i < start + 300; ++i)
                    b.setSample(c, i, samples.processSample(c, b.getSample(c, i)));
            samples.flushDenormals();
        }
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < 3000; ++i)
                ASSERT_EQ(a.getSample(c, i), b.getSample(c, i)) << channels << " channels, " << c << " " << i;
    }
}

TEST(Compressor, SilenceFlushesTheDetectorToZero)
{
    auto stage = preparedStage(44100.0);
    auto loud = TQ::Test::noise(2, 512, 12);
    stage.process(loud, 1.0f);
    juce::AudioBuffer<float> silence(2, 512);
    bool zero = false;
    for (int n = 0; n < 2000 && !zero; ++n)
    {
        silence.clear();
        stage.process(silence, 1.0f);
        const auto& c = stage.getCompressor();
        ASSERT_FALSE(TQ::Test::isSubnormal(c.getEnvelope(0)));
        ASSERT_FALSE(TQ::Test::isSubnormal(c.getEnvelope(1)));
        zero = c.getEnvelope(0) == 0.0f && c.getEnvelope(1) == 0.0f;
    }
    EXPECT_TRUE(zero);
}

TEST(CompressorStage, RestartJumpsAndForgetsTheLastHit)
{
    auto stage = preparedStage(44100.0);
    auto loud = TQ::Test::noise(2, 4096, 13);
    stage.process(loud, 0.2f);
    stage.restart(0.8f);
    EXPECT_FALSE(stage.getAmountRamp().isMoving());
    EXPECT_FLOAT_EQ(stage.getAmountRamp().current(), 0.8f);
    EXPECT_FLOAT_EQ(stage.getMakeUpRamp().current(), CompressorStage::makeUpFor(0.8f));
    EXPECT_EQ(stage.getCompressor().getEnvelope(0), 0.0f);
}

// More channels than prepared: the extra ones get make-up only, nothing is
// written past the detector's state.
TEST(CompressorStage, WiderBuffersThanPreparedAreSafe)
{
    auto stage = preparedStage(44100.0, 1);
    auto buffer = TQ::Test::noise(3, 2048, 14);
    stage.process(buffer, 0.7f);
    stage.process(buffer, 0.7f);
    EXPECT_TRUE(std::isfinite(buffer.getMagnitude(0, 2048)));
}
} // namespace

namespace
{
// Compressors run together give, to the bit, what each one's process gives:
// the detectors share lanes, the gain curve is applied where they cross.
// Runs every compressor of `together` on its buffer of a in one call, and
// every one of `alone` on its buffer of b by itself.
void runBoth(std::vector<Compressor>& together, std::vector<Compressor>& alone, std::vector<juce::AudioBuffer<float>>& a,
             std::vector<juce::AudioBuffer<float>>& b, int length, const Compressor::Owed* const* owed = nullptr)
{
    std::vector<Compressor*> compressors;
    std::vector<juce::AudioBuffer<float>*> buffers;
    for (size_t k = 0; k < together.size(); ++k)
    {
        compressors.push_back(&together[k]);
        buffers.push_back(&a[k]);
        alone[k].process(b[k], 0, b[k].getNumSamples());
    }
    Compressor::processTogether(compressors.data(), buffers.data(), (int) together.size(), length, owed);
}

TEST(Compressor, TogetherEqualsEachAlone)
{
    for (int count : {1, 3, 4, 5, 16, 17})
        for (int length : {1, 7, 8, 13, 512, 1500})
        {
            std::vector<Compressor> together((size_t) count), alone((size_t) count);
            std::vector<juce::AudioBuffer<float>> a, b;
            for (int k = 0; k < count; ++k)
            {
                // The last one mono, the one before it on a buffer shorter
                // than the call: both run on their own inside the call.
                const int channels = k == count - 1 && count > 3 ? 1 : 2;
                const int samples = k == count - 2 && count > 3 ? length / 2 : length;
                for (auto* c : {&together[(size_t) k], &alone[(size_t) k]})
                {
                    c->prepare({48000.0, 512, (juce::uint32) channels});
                    c->setThreshold(-2.0f - 1.5f * (float) k);
                    c->setRatio(4.0f + (float) k);
                    c->setAttack(k % 2 == 0 ? 70.0f : 3.0f);
                    c->setRelease(10.0f + (float) k);
                }
                // Loud enough that many samples cross, so the list of
                // crossings fills and the detector resumes.
                a.push_back(TQ::Test::noise(channels, samples, 40u + (unsigned) k, 1.5f));
                b.push_back(a.back());
            }
            for (int block = 0; block < 2; ++block)
            {
                runBoth(together, alone, a, b, length);
                for (int k = 0; k < count; ++k)
                {
                    for (int c = 0; c < a[(size_t) k].getNumChannels(); ++c)
                    {
                        ASSERT_EQ(together[(size_t) k].getEnvelope(c), alone[(size_t) k].getEnvelope(c));
                        for (int i = 0; i < a[(size_t) k].getNumSamples(); ++i)
                            ASSERT_EQ(a[(size_t) k].getSample(c, i), b[(size_t) k].getSample(c, i))
                                << count << " compressors, " << length << " samples, block " << block << ", " << k
                                << " " << c << " " << i;
                    }
                }
            }
        }
}
} // namespace

namespace
{
// Buffers owed their samples (source · gain per channel) beside buffers that
// hold them: every buffer ends as process leaves the samples made first,
// where the owed ones that never take the gain curve stay owed and untouched.
// Loud pairs (crossings) and quiet ones (none), a mono and a short buffer
// (they run on their own, so are paid first), one pair alone and more than
// sixteen, lengths around the eight-sample steps, two blocks in a row.
TEST(Compressor, OwedSamplesAreWrittenOnlyWhereNeeded)
{
    constexpr float untouched = 7.0f;
    for (int count : {1, 2, 5, 17})
        for (int length : {13, 512, 600})
        {
            std::vector<Compressor> together((size_t) count), alone((size_t) count);
            for (int k = 0; k < count; ++k)
            {
                const int channels = k == 4 ? 1 : 2;
                for (auto* c : {&together[(size_t) k], &alone[(size_t) k]})
                {
                    c->prepare({48000.0, 512, (juce::uint32) channels});
                    c->setThreshold(-6.0f);
                    c->setRatio(4.0f + (float) k);
                    c->setAttack(0.5f);
                    c->setRelease(10.0f);
                }
            }
            for (int block = 0; block < 2; ++block)
            {
                std::vector<juce::AudioBuffer<float>> sources, a, b;
                std::vector<Compressor::Owed> owes((size_t) count);
                std::vector<const Compressor::Owed*> owed((size_t) count, nullptr);
                std::unique_ptr<bool[]> flags(new bool[(size_t) count]);
                for (int k = 0; k < count; ++k)
                {
                    const int channels = k == 4 ? 1 : 2;
                    const int samples = k == 3 ? length / 2 : length;
                    const float level = k % 3 == 0 ? 1.5f : 0.05f;
                    sources.push_back(TQ::Test::noise(2, length, 70u + (unsigned) (k + 31 * block), level));
                    const float gain[2] = {0.8f, 0.55f + 0.01f * (float) k};
                    b.emplace_back(channels, samples);
                    for (int c = 0; c < channels; ++c)
                        juce::FloatVectorOperations::multiply(b.back().getWritePointer(c),
                                                              sources.back().getReadPointer(c), gain[c], samples);
                    flags[(size_t) k] = k % 2 == 0;
                    if (flags[(size_t) k])
                    {
                        a.emplace_back(channels, samples);
                        for (int c = 0; c < channels; ++c)
                            juce::FloatVectorOperations::fill(a.back().getWritePointer(c), untouched, samples);
                        owes[(size_t) k] = {{sources.back().getReadPointer(0), sources.back().getReadPointer(1)},
                                            {gain[0], gain[1]},
                                            &flags[(size_t) k]};
                        owed[(size_t) k] = &owes[(size_t) k];
                    }
                    else
                        a.push_back(b.back());
                }
                runBoth(together, alone, a, b, length, owed.data());
                for (int k = 0; k < count; ++k)
                {
                    const bool stillOwed = owed[(size_t) k] != nullptr && flags[(size_t) k];
                    // Only the quiet pairs that run in lanes may stay owed.
                    if (owed[(size_t) k] != nullptr && (k % 3 == 0 || k == 3 || k == 4))
                        EXPECT_FALSE(stillOwed) << k;
#if TQ_WIDE_VECTORS
                    else if (owed[(size_t) k] != nullptr && TQ::Audio::wideVectors)
                        EXPECT_TRUE(stillOwed) << k;
#endif
                    for (int c = 0; c < a[(size_t) k].getNumChannels(); ++c)
                    {
                        ASSERT_EQ(together[(size_t) k].getEnvelope(c), alone[(size_t) k].getEnvelope(c));
                        for (int i = 0; i < a[(size_t) k].getNumSamples(); ++i)
                        {
                            const float expected = b[(size_t) k].getSample(c, i);
                            if (stillOwed)
                            {
                                ASSERT_EQ(a[(size_t) k].getSample(c, i), untouched);
                                ASSERT_EQ(sources[(size_t) k].getSample(c, i) * owes[(size_t) k].gain[c], expected);
                            }
                            else
                                ASSERT_EQ(a[(size_t) k].getSample(c, i), expected)
                                    << count << " compressors, " << length << " samples, block " << block << ", "
                                    << k << " " << c << " " << i;
                        }
                    }
                }
            }
        }
}
} // namespace

namespace
{
bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A NaN or an infinity in the input takes the gain curve together as it does
// alone (the lanes test a whole step of eight samples at once), from the
// sample it arrives at to the end.
TEST(Compressor, TogetherTakesNaNAndInfinityAsAlone)
{
    constexpr int count = 3, length = 40;
    std::vector<Compressor> together((size_t) count), alone((size_t) count);
    std::vector<juce::AudioBuffer<float>> a, b;
    for (int k = 0; k < count; ++k)
    {
        for (auto* c : {&together[(size_t) k], &alone[(size_t) k]})
        {
            c->prepare({48000.0, 512, 2});
            c->setThreshold(-6.0f);
            c->setRatio(4.0f);
            c->setAttack(3.0f);
        }
        a.push_back(TQ::Test::noise(2, length, 90u + (unsigned) k, 0.05f));
    }
    a[1].setSample(0, 21, std::numeric_limits<float>::quiet_NaN());
    a[2].setSample(1, 13, std::numeric_limits<float>::infinity());
    b = a;
    runBoth(together, alone, a, b, length);
    for (int k = 0; k < count; ++k)
        for (int c = 0; c < 2; ++c)
        {
            EXPECT_TRUE(sameBits(together[(size_t) k].getEnvelope(c), alone[(size_t) k].getEnvelope(c)));
            for (int i = 0; i < length; ++i)
                ASSERT_TRUE(sameBits(a[(size_t) k].getSample(c, i), b[(size_t) k].getSample(c, i)))
                    << k << " " << c << " " << i << ": " << a[(size_t) k].getSample(c, i) << " against "
                    << b[(size_t) k].getSample(c, i);
        }
    EXPECT_TRUE(std::isnan(b[1].getSample(0, length - 1)));
}
} // namespace
