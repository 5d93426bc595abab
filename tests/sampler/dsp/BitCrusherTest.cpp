#include "sampler/voices/BitCrusher.h"
#include "DspTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <vector>

using TQ::Audio::DrumSampler::BitCrusher;

namespace
{
struct AmountCase
{
    float amount;
    int hold, bits;
};

void PrintTo(const AmountCase& c, std::ostream* os)
{
    *os << "amount " << c.amount;
}

class CrusherAmounts : public testing::TestWithParam<AmountCase>
{
};

TEST_P(CrusherAmounts, GiveHoldAndBitDepth)
{
    const auto p = GetParam();
    EXPECT_EQ(BitCrusher::holdFactor(p.amount), p.hold);
    EXPECT_EQ(BitCrusher::bitDepth(p.amount), p.bits);
}

INSTANTIATE_TEST_SUITE_P(Table, CrusherAmounts,
                         testing::Values(AmountCase{0.0f, 1, 16}, AmountCase{0.25f, 1, 7}, AmountCase{0.5f, 2, 4},
                                         AmountCase{0.75f, 12, 3}, AmountCase{1.0f, 64, 3}, AmountCase{-1.0f, 1, 16},
                                         AmountCase{2.0f, 64, 3}));

TEST(BitCrusher, AmountZeroPassesTheSignal)
{
    BitCrusher crusher;
    crusher.prepare(2);
    auto buffer = TQ::Test::noise(2, 1000, 15);
    const auto original = buffer;
    crusher.process(buffer, 0.0f);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(buffer.getSample(c, i), original.getSample(c, i));
}

TEST(BitCrusher, FullAmountHoldsSixtyFourSamplesOnEightLevels)
{
    BitCrusher crusher;
    crusher.prepare(1);
    auto buffer = TQ::Test::noise(1, 640, 16, 0.99f);
    crusher.process(buffer, 1.0f);
    std::set<float> levels;
    for (int i = 0; i < 640; ++i)
    {
        levels.insert(buffer.getSample(0, i));
        if (i % 64 != 0)
        {
            ASSERT_EQ(buffer.getSample(0, i), buffer.getSample(0, i - 1));
        }
    }
    for (float v : levels)
        EXPECT_EQ(std::fmod((v + 1.0f) * 4.0f, 1.0f), 0.0f) << v; // a multiple of 2/8, minus 1
    EXPECT_LE(levels.size(), 9u);
}

TEST(BitCrusher, QuantisationRoundsHalvesToEven)
{
    BitCrusher crusher;
    crusher.prepare(1);
    for (auto [x, expected] : {std::pair{-0.375f, -0.5f}, std::pair{-0.125f, 0.0f}, std::pair{0.125f, 0.0f},
                               std::pair{1.5f, 1.5f}}) // outside ±1 is not clamped first
    {
        crusher.prepare(1); // the first sample of a block after prepare is taken fresh
        juce::AudioBuffer<float> one(1, 1);
        one.setSample(0, 0, x);
        crusher.process(one, 1.0f);
        EXPECT_FLOAT_EQ(one.getSample(0, 0), expected) << x;
    }
}

// Four at a time or one at a time, every value is quantised as the rounding
// of (x + 1) · half to the nearest integer (halves to even) gives it: ties,
// values far outside ±1, values past 2^23 steps, tiny and signed ones.
TEST(BitCrusher, QuantisationMatchesNearbyintForEveryValue)
{
    const float amount = 0.25f; // hold 1, 7 bits
    const float half = 64.0f, step = 2.0f / 128.0f;
    std::vector<float> values;
    for (int k = -300; k <= 300; ++k)
        values.push_back((float) k / (2.0f * half) - 1.0f); // exact ties and integers
    juce::Random random(3);
    for (int k = 0; k < 2000; ++k)
        values.push_back((random.nextFloat() * 2.0f - 1.0f) * (k % 2 == 0 ? 3.0f : 1.0e-6f));
    for (float v : {1.0e6f, -1.0e6f, 2.0e5f, 131071.0f, 131073.5f, -131073.5f, 1.0e30f, -1.0e30f, -0.0f})
        values.push_back(v);
    juce::AudioBuffer<float> buffer(1, (int) values.size());
    for (size_t i = 0; i < values.size(); ++i)
        buffer.setSample(0, (int) i, values[i]);
    BitCrusher crusher;
    crusher.prepare(1);
    crusher.process(buffer, amount);
    for (size_t i = 0; i < values.size(); ++i)
        ASSERT_EQ(buffer.getSample(0, (int) i), std::nearbyint((values[i] + 1.0f) * half) * step - 1.0f)
            << values[i];
}

class CrusherSplits : public testing::TestWithParam<float>
{
};

// The hold counter carries over, so a block split anywhere gives the output
// of the whole block.
TEST_P(CrusherSplits, MatchTheWholeBlock)
{
    const auto source = TQ::Test::noise(2, 1000, 17);
    BitCrusher whole, split;
    whole.prepare(2);
    split.prepare(2);
    auto a = source, b = source;
    whole.process(a, GetParam());
    for (int cut : {1, 37, 63, 64, 65, 500, 999})
    {
        split.prepare(2);
        b = source;
        split.process(b, 0, cut, GetParam());
        split.process(b, cut, 1000 - cut, GetParam());
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 1000; ++i)
                ASSERT_EQ(a.getSample(c, i), b.getSample(c, i)) << "cut " << cut;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CrusherSplits, testing::Values(0.5f, 0.75f, 0.9f, 1.0f));

TEST(BitCrusher, ChannelsBeyondThePreparedOnesAreLeftAlone)
{
    BitCrusher crusher;
    crusher.prepare(1);
    auto buffer = TQ::Test::noise(2, 128, 18);
    const auto original = buffer;
    crusher.process(buffer, 1.0f);
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ(buffer.getSample(1, i), original.getSample(1, i));
}
} // namespace

namespace
{
// The drive's clip, its make-up and the quantisation in one pass give, to
// the bit, what the three passes give, at every length and offset around the
// vector steps, NaN and infinities included; quantise alone likewise.
TEST(BitCrusher, OnePassEqualsClipMultiplyAndQuantise)
{
    std::vector<float> source(80);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = std::sin(0.37f * (float) i) * 1.3f;
    source[5] = std::numeric_limits<float>::quiet_NaN();
    source[33] = std::numeric_limits<float>::infinity();
    source[62] = -std::numeric_limits<float>::infinity();
    source[70] = std::numeric_limits<float>::quiet_NaN();
    // Exact halves of the 64-step grid below: they round to even.
    source[9] = 33.5f / 32.0f - 1.0f;
    source[18] = 40.5f / 32.0f - 1.0f;
    source[27] = 20.5f / 32.0f - 1.0f;
    source[44] = 0.5f / 32.0f - 1.0f;
    // A limit so high that clipped values reach 2^23 after scaling takes the
    // general rounding; a usual one the rounding without the large-value pick.
    for (float limit : {0.46f, 3.0e6f})
    for (float makeUp : {1.0f, 0.76f})
        for (int offset : {0, 1, 3})
            for (int length = 0; length <= 72; ++length)
            {
                std::vector<float> a(source), b(source), c(source), d(source);
                const float half = 32.0f, step = 2.0f / 64.0f;
                BitCrusher::clipScaleQuantise(a.data() + offset, length, limit, makeUp, makeUp != 1.0f, half, step);
                juce::FloatVectorOperations::clip(b.data() + offset, b.data() + offset, -limit, limit, length);
                if (makeUp != 1.0f)
                    juce::FloatVectorOperations::multiply(b.data() + offset, makeUp, length);
                std::vector<float> plain(source);
                for (int i = 0; i < length; ++i)
                {
                    float x = b[(size_t) (offset + i)];
                    b[(size_t) (offset + i)] = std::nearbyint((x + 1.0f) * half) * step - 1.0f;
                    // Quantise alone, against the scalar rounding (large
                    // values are integers already).
                    x = d[(size_t) (offset + i)] * 1.0e7f;
                    d[(size_t) (offset + i)] = x;
                    plain[(size_t) (offset + i)] = std::nearbyint((x + 1.0f) * half) * step - 1.0f;
                }
                c = d;
                BitCrusher::quantise(c.data() + offset, length, half, step);
                for (size_t i = 0; i < a.size(); ++i)
                {
                    ASSERT_EQ(std::memcmp(&a[i], &b[i], sizeof(float)), 0)
                        << "make-up " << makeUp << ", offset " << offset << ", length " << length << ", at " << i;
                    if (std::isnan(plain[i]))
                        ASSERT_TRUE(std::isnan(c[i]));
                    else
                        ASSERT_EQ(c[i], plain[i]) << "length " << length << ", at " << i;
                }
            }
}
} // namespace
