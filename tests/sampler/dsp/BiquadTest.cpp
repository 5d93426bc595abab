/*
 * Checks the biquad filter's coefficients against theory, then checks that every way of running it
 * gives the same samples. makeFilter() builds a configured filter, magnitude() evaluates the
 * stored coefficients and prototype() supplies the expected response. The processing tests compare
 * stereo with mono, many filters with one, and different block sizes, to the exact value, since
 * state carried between blocks must not depend on the route taken. The rest covers when
 * coefficients are recomputed, how state decays to zero, and how processRange() moves the cutoff
 * and position.
 */
#include "sampler/filters/Biquad.h"
#include "DspTestHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <vector>

using TQ::Audio::Filters::Biquad;

namespace
{
// |H(e^jω)| of a stored coefficient set, in double.
double magnitude(const Biquad::Coefficients& c, double f, double fs)
{
    // For order n the set holds n + 1 numerator values, then n denominator values; the
    // denominator's leading 1 is not stored, which is why den starts at 1. With five values n is
    // 2: indices 0 to 2 are the numerator, 3 and 4 the denominator. zk runs through the powers of
    // z^-1 on the unit circle.
    const int n = c.order();
    const std::complex<double> z1 = std::polar(1.0, -2.0 * juce::MathConstants<double>::pi * f / fs);
    std::complex<double> num = 0, den = 1, zk = 1;
    for (int k = 0; k <= n; ++k)
    {
        num += (double) c.values[(size_t) k] * zk;
        if (k > 0)
            den += (double) c.values[(size_t) (n + k)] * zk;
        zk *= z1;
    }
    return std::abs(num / den);
}

Biquad makeFilter(int type, float f, float q, float gain, double fs)
{
    Biquad b;
    b.setType(type);
    b.setSampleRate(fs);
    b.setParameters(f, q, gain);
    // The setters only mark the set as out of date; without this call the coefficients would not
    // exist yet.
    b.updateCoefficients();
    return b;
}

// The analogue prototypes behind types 0–4, at the prewarped frequency.
double prototype(int type, double probe, double f0, double q, double fs)
{
    const double pi = juce::MathConstants<double>::pi;
    // The bilinear transform bends the frequency axis by a tangent, so the probe is measured
    // relative to f0 after the same bending. At the probe f0 itself w is 1 and den is 1 / q, so
    // the low-pass and high-pass give q, the band-pass 1 and the notch 0. The default branch
    // serves the remaining type, whose magnitude is 1 at any frequency.
    const double w = std::tan(pi * probe / fs) / std::tan(pi * f0 / fs);
    const double den = std::sqrt((1 - w * w) * (1 - w * w) + (w / q) * (w / q));
    switch (type)
    {
    case Biquad::lowPass:
        return 1.0 / den;
    case Biquad::highPass:
        return w * w / den;
    case Biquad::bandPass:
        return (w / q) / den;
    case Biquad::notch:
        return std::abs(1 - w * w) / den;
    default:
        return 1.0;
    }
}

using PassCase = std::tuple<int, float, float, double>; // type, frequency, Q, rate

class BiquadPassTypes : public testing::TestWithParam<PassCase>
{
};

TEST_P(BiquadPassTypes, MatchesAnalyticMagnitude)
{
    const auto [type, f0, q, fs] = GetParam();
    const auto filter = makeFilter(type, f0, q, 0.0f, fs);
    ASSERT_EQ(filter.getCoefficients().size, 5);
    for (double ratio : {0.1, 0.5, 0.9, 1.0, 1.1, 2.0, 4.0})
    {
        const double probe = f0 * ratio;
        // Near half the sample rate the tangent in prototype() grows without limit. For example,
        // 8000 Hz times 4 is 32000 Hz, beyond what a rate of 44100 can carry, so that probe is
        // skipped.
        if (probe >= fs * 0.49)
            continue;
        const double expected = prototype(type, probe, f0, q, fs);
        const double actual = magnitude(filter.getCoefficients(), probe, fs);
        // Single-precision coefficients limit how deep a low notch gets.
        const double floor = type == Biquad::notch ? 3e-3 : 1e-4;
        // The allowance is a fixed floor plus half a percent: an expected peak of 4 may be off by
        // about 0.02, while an expected 0 still has the floor to work with.
        EXPECT_NEAR(actual, expected, floor + 5e-3 * expected) << "probe " << probe;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BiquadPassTypes,
                         testing::Combine(testing::Values(0, 1, 2, 3, 4), testing::Values(100.0f, 1000.0f, 8000.0f),
                                          testing::Values(0.3f, 0.70710677f, 4.0f),
                                          testing::Values(44100.0, 48000.0, 96000.0)));

using ShelfCase = std::tuple<int, float, float, float, double>; // type, frequency, Q, gain, rate

class BiquadShelvesAndPeak : public testing::TestWithParam<ShelfCase>
{
};

TEST_P(BiquadShelvesAndPeak, HitsGainAtDcCentreAndNyquist)
{
    const auto [type, f0, q, gain, fs] = GetParam();
    const auto filter = makeFilter(type, f0, q, gain, fs);
    const auto& c = filter.getCoefficients();
    // The gain is a linear factor, and a shelf passes its corner frequency halfway in decibels,
    // which is the square root: gain 4 gives 2 there, gain 0.25 gives 0.5. The peak type instead
    // reaches the full gain at its centre and returns to 1 at both ends.
    const double A = std::sqrt((double) gain);
    const double dc = magnitude(c, 0.0, fs), nyquist = magnitude(c, fs / 2, fs), centre = magnitude(c, f0, fs);
    const double tol = 2e-3;
    if (type == Biquad::lowShelf)
    {
        EXPECT_NEAR(dc, gain, tol * gain);
        EXPECT_NEAR(nyquist, 1.0, tol);
        EXPECT_NEAR(centre, A, tol * A);
    }
    else if (type == Biquad::highShelf)
    {
        EXPECT_NEAR(dc, 1.0, tol);
        EXPECT_NEAR(nyquist, gain, tol * gain);
        EXPECT_NEAR(centre, A, tol * A);
    }
    else
    {
        EXPECT_NEAR(dc, 1.0, tol);
        EXPECT_NEAR(nyquist, 1.0, tol);
        EXPECT_NEAR(centre, gain, tol * gain);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BiquadShelvesAndPeak,
                         testing::Combine(testing::Values(5, 6, 7), testing::Values(200.0f, 3000.0f),
                                          testing::Values(0.5f, 2.0f), testing::Values(0.25f, 4.0f),
                                          testing::Values(44100.0, 96000.0)));

// The filter itself runs the set it computed: a sine comes out at the set's
// magnitude, per channel.
TEST(Biquad, FilteringFollowsTheCoefficients)
{
    const double fs = 48000.0;
    for (int type = 0; type <= 7; ++type)
    {
        auto filter = makeFilter(type, 2000.0f, 0.8f, 2.0f, fs);
        const double probe = 3000.0;
        auto buffer = TQ::Test::sine(2, 48000, probe, fs);
        // The right channel is halved so that swapped or mixed channels would give the wrong
        // amplitude.
        buffer.applyGain(1, 0, buffer.getNumSamples(), 0.5f);
        for (int start = 0; start < buffer.getNumSamples(); start += 480)
        {
            juce::AudioBuffer<float> view(buffer.getArrayOfWritePointers(), 2, start, 480);
            filter.processBlock(view);
        }
        const double expected = magnitude(filter.getCoefficients(), probe, fs);
        // Only the second half is measured, after the filter's start-up transient has died away.
        EXPECT_NEAR(TQ::Test::amplitudeAt(buffer.getReadPointer(0), 24000, 24000, probe, fs), expected, 1e-3)
            << "type " << type;
        EXPECT_NEAR(TQ::Test::amplitudeAt(buffer.getReadPointer(1), 24000, 24000, probe, fs), 0.5 * expected, 1e-3)
            << "type " << type;
    }
}

// Two channels filtered together give, to the bit, what each channel gives
// filtered on its own, block after block.
TEST(Biquad, StereoBlocksEqualEachChannelAlone)
{
    for (int type : {0, 1, 5, 7})
    {
        auto stereo = makeFilter(type, 700.0f, 0.7f, 2.0f, 48000.0);
        // Each channel alone needs its own filter, because a filter carries the state of its
        // channels from block to block.
        Biquad mono[2] = {makeFilter(type, 700.0f, 0.7f, 2.0f, 48000.0), makeFilter(type, 700.0f, 0.7f, 2.0f, 48000.0)};
        auto buffer = TQ::Test::noise(2, 3000, 21);
        juce::AudioBuffer<float> single[2] = {juce::AudioBuffer<float>(1, 3000), juce::AudioBuffer<float>(1, 3000)};
        // The copies must be made before the loop, since processBlock() overwrites the buffer in
        // place.
        for (int c = 0; c < 2; ++c)
            single[c].copyFrom(0, 0, buffer, c, 0, 3000);
        for (int start = 0; start < 3000; start += 300)
        {
            juce::AudioBuffer<float> view(buffer.getArrayOfWritePointers(), 2, start, 300);
            stereo.processBlock(view);
            for (int c = 0; c < 2; ++c)
            {
                juce::AudioBuffer<float> one(single[c].getArrayOfWritePointers(), 1, start, 300);
                mono[c].processBlock(one);
            }
        }
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 3000; ++i)
                ASSERT_EQ(buffer.getSample(c, i), single[c].getSample(0, i)) << "type " << type << " channel " << c;
        // The tail dying in silence, in short blocks so that many blocks end
        // while the state passes the size where it is stored as zero: the
        // same bits of state after every block (the pair keeps its state in
        // its own way).
        for (int n = 0; n < 4000; ++n)
        {
            juce::AudioBuffer<float> silence(2, 7);
            silence.clear();
            stereo.processBlock(silence);
            for (int c = 0; c < 2; ++c)
            {
                juce::AudioBuffer<float> one(1, 7);
                one.clear();
                mono[c].processBlock(one);
                // Comparing bytes is stricter than comparing values: it also tells 0 from -0,
                // which == treats as equal.
                ASSERT_EQ(std::memcmp(silence.getReadPointer(c), one.getReadPointer(0), sizeof(float) * 7), 0)
                    << "type " << type << " channel " << c << " block " << n;
                ASSERT_EQ(std::memcmp(stereo.getChannel(c).state.data(), mono[c].getChannel(0).state.data(),
                                      sizeof(float) * 2),
                          0)
                    << "type " << type << " channel " << c << " block " << n;
            }
        }
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(stereo.getChannel(c).state[0], 0.0f) << "type " << type;
    }
}

// The stereo pairs of several filters run together give, to the bit, what
// each filter gives alone: any number of them (groups left over), blocks of
// every length, filters of different types, block after block.
TEST(Biquad, PairsTogetherEqualEachAlone)
{
    for (int count : {1, 3, 4, 5, 9, 16, 23, 24, 25, 50})
        for (int block : {1, 3, 4, 8, 37, 64, 200})
        {
            std::vector<Biquad> together, alone;
            std::vector<juce::AudioBuffer<float>> a, b;
            for (int f = 0; f < count; ++f)
            {
                // The types cycle through 1, 0 and 7 so that neighbouring filters differ. Cutoffs
                // rise by 400 Hz to 19660 Hz for the fiftieth filter, still below half of 48000.
                const int type = f % 3 == 0 ? 1 : (f % 3 == 1 ? 0 : 7);
                for (auto* list : {&together, &alone})
                    list->push_back(makeFilter(type, 60.0f + 400.0f * (float) f, 0.5f + 0.1f * (float) f, 3.0f, 48000.0));
                a.push_back(TQ::Test::noise(2, 4 * block, (unsigned) (7 + f)));
                b.push_back(a.back());
            }
            for (int start = 0; start < 4 * block; start += block)
            {
                // The filter pointers are taken only after both vectors are full, because a
                // push_back could move the elements. The sample pointers are rebuilt for each
                // block as start advances.
                std::vector<Biquad*> filters;
                std::vector<float*> left, right;
                for (int f = 0; f < count; ++f)
                {
                    filters.push_back(&together[(size_t) f]);
                    left.push_back(a[(size_t) f].getWritePointer(0, start));
                    right.push_back(a[(size_t) f].getWritePointer(1, start));
                    juce::AudioBuffer<float> view(b[(size_t) f].getArrayOfWritePointers(), 2, start, block);
                    // Confirms that this block qualifies for pair filtering, so that the
                    // comparison is between pairs run alone and pairs run together.
                    ASSERT_TRUE(alone[(size_t) f].filtersAsPair(view));
                    alone[(size_t) f].processBlock(view);
                }
                Biquad::filterPairsTogether(filters.data(), left.data(), right.data(), count, block);
            }
            for (int f = 0; f < count; ++f)
            {
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < 4 * block; ++i)
                        ASSERT_EQ(a[(size_t) f].getSample(c, i), b[(size_t) f].getSample(c, i))
                            << count << " filters, block " << block << ", filter " << f << " channel " << c;
                // Equal output could still hide a difference that shows up later, so all three
                // state values are compared as well.
                for (int c = 0; c < 2; ++c)
                    for (int k = 0; k < 3; ++k)
                        ASSERT_EQ(together[(size_t) f].getChannel(c).state[(size_t) k],
                                  alone[(size_t) f].getChannel(c).state[(size_t) k]);
            }
        }
}

struct ClampCase
{
    int type;
    float asked;
    float computedAs;
    double rate;
};

// GoogleTest finds this function by argument lookup, so it must stay in the same namespace as
// ClampCase; without it, failures would print the struct as raw bytes.
void PrintTo(const ClampCase& c, std::ostream* os)
{
    *os << "type " << c.type << ", " << c.asked << " Hz at " << c.rate;
}

class BiquadClamps : public testing::TestWithParam<ClampCase>
{
};

TEST_P(BiquadClamps, ComputeAtTheLimitedFrequency)
{
    const auto p = GetParam();
    const auto asked = makeFilter(p.type, p.asked, 0.7f, 2.0f, p.rate);
    const auto limit = makeFilter(p.type, p.computedAs, 0.7f, 2.0f, p.rate);
    // Exact equality is right here: a limited frequency must enter the same calculation as the
    // limit itself, not merely give a similar response.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(asked.getCoefficients().values[(size_t) i], limit.getCoefficients().values[(size_t) i]);
}

// The lower limit depends on the type: 1 Hz for the low-pass and high-pass, 2 Hz for the shelves
// and the peak, so 1.5 Hz is raised only for the latter. The upper limit is half the rate, 22050
// Hz at 44100.
INSTANTIATE_TEST_SUITE_P(Table, BiquadClamps,
                         testing::Values(ClampCase{Biquad::lowPass, 0.0f, 1.0f, 44100.0},
                                         ClampCase{Biquad::highPass, -50.0f, 1.0f, 44100.0},
                                         ClampCase{Biquad::lowPass, 30000.0f, 22050.0f, 44100.0},
                                         ClampCase{Biquad::notch, 30000.0f, 22050.0f, 44100.0},
                                         ClampCase{Biquad::lowShelf, 1.5f, 2.0f, 48000.0},
                                         ClampCase{Biquad::peak, 1.5f, 2.0f, 48000.0},
                                         ClampCase{Biquad::highShelf, 0.0f, 2.0f, 48000.0}));

TEST(Biquad, RecomputesOnlyAfterAChange)
{
    auto filter = makeFilter(Biquad::lowPass, 500.0f, 0.7f, 0.0f, 44100.0);
    EXPECT_FALSE(filter.needsUpdate());
    filter.setParameters(500.0f, 0.7f, 0.0f);
    filter.setType(Biquad::lowPass);
    filter.setSampleRate(44100.0);
    EXPECT_FALSE(filter.needsUpdate());
    // NaN differs from every number, itself included, so setting it counts as a change.
    filter.setParameters(std::nanf(""), 0.7f, 0.0f);
    EXPECT_TRUE(filter.needsUpdate());
    // No update runs in between, so the flag raised by the NaN has to survive further changes.
    filter.setParameters(600.0f, 0.7f, 0.0f);
    filter.setSampleRate(48000.0);
    EXPECT_TRUE(filter.needsUpdate());
}

TEST(Biquad, UnknownTypeKeepsTheOldSetAndClearsTheFlag)
{
    auto filter = makeFilter(Biquad::highPass, 500.0f, 0.7f, 0.0f, 44100.0);
    const auto before = filter.getCoefficients().values;
    // Types run from 0 to 7, so 8 is the first unknown one. Clearing the flag anyway means the
    // filter does not retry on later blocks, and the last good coefficients stay in use.
    filter.setType(8);
    filter.updateCoefficients();
    EXPECT_FALSE(filter.needsUpdate());
    EXPECT_EQ(filter.getCoefficients().values, before);
}

TEST(Biquad, SilentBeforeTheFirstComputation)
{
    Biquad filter;
    auto buffer = TQ::Test::noise(2, 256, 1);
    filter.processBlock(buffer);
    EXPECT_EQ(buffer.getMagnitude(0, 256), 0.0f);
    EXPECT_EQ(filter.getChannel(0).order, 3);
}

// Until its owner gives it a rate the filter computes nothing: no NaN
// coefficients, and the first real rate still computes.
TEST(Biquad, NothingIsComputedWithoutARate)
{
    for (int type : {0, 1, 2, 3, 4, 5, 6, 7})
    {
        SCOPED_TRACE(type);
        Biquad filter;
        filter.setType(type);
        filter.setParameters(500.0f, 0.7f, 2.0f);
        filter.updateCoefficients();
        // Unlike an unknown type, a missing rate leaves the flag up. If it were cleared here,
        // nothing would tell the filter that its coefficients are still to be computed.
        EXPECT_TRUE(filter.needsUpdate());
        auto buffer = TQ::Test::noise(2, 256, 3);
        filter.processBlock(buffer);
        EXPECT_EQ(buffer.getMagnitude(0, 256), 0.0f);

        filter.setSampleRate(44100.0);
        filter.updateCoefficients();
        EXPECT_FALSE(filter.needsUpdate());
        EXPECT_EQ(filter.getCoefficients().size, 5);
        // The first pass turned the buffer into zeros, so fresh noise is needed to test the
        // computed filter.
        buffer = TQ::Test::noise(2, 256, 3);
        filter.processBlock(buffer);
        for (int i = 0; i < 256; ++i)
            ASSERT_TRUE(std::isfinite(buffer.getSample(0, i)));
    }
}

TEST(Biquad, ChannelsBeyondTwoAreLeftAlone)
{
    auto filter = makeFilter(Biquad::lowPass, 200.0f, 0.7f, 0.0f, 44100.0);
    auto buffer = TQ::Test::noise(3, 512, 2);
    const auto original = buffer;
    filter.processBlock(buffer);
    // Shows that the filter did run; otherwise the untouched third channel would prove nothing.
    EXPECT_NE(buffer.getSample(0, 100), original.getSample(0, 100));
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ(buffer.getSample(2, i), original.getSample(2, i));
}

// Feedback state decays over silence to exactly zero and never sits on a
// denormal number between blocks, even without flush-to-zero.
TEST(Biquad, SilenceFlushesTheStateToZero)
{
    for (int type : {0, 1, 2, 3, 4, 5, 6, 7})
    {
        // A low cutoff with a high Q at a high rate rings for a long time, which gives the state a
        // slow passage through the very small values. The limit of 20000 blocks is 1.28 million
        // samples, and the loop stops as soon as both channels are at zero.
        auto filter = makeFilter(type, 50.0f, 8.0f, 2.0f, 96000.0);
        juce::AudioBuffer<float> block(2, 64);
        block.clear();
        block.setSample(0, 0, 1.0f);
        block.setSample(1, 0, -1.0f);
        bool reachedZero = false;
        for (int n = 0; n < 20000 && !reachedZero; ++n)
        {
            filter.processBlock(block);
            for (int c = 0; c < 2; ++c)
                for (float s : filter.getChannel(c).state)
                    ASSERT_FALSE(TQ::Test::isSubnormal(s)) << "type " << type;
            const auto& st0 = filter.getChannel(0).state;
            const auto& st1 = filter.getChannel(1).state;
            reachedZero = st0[0] == 0 && st0[1] == 0 && st1[0] == 0 && st1[1] == 0;
            // The block is filtered in place, so it holds the filter's own output by now and must
            // be cleared to be silence again. Only the first pass sees the impulse.
            block.clear();
        }
        EXPECT_TRUE(reachedZero) << "type " << type;
    }
}

// Only denormal numbers (and NaN) are dropped at a block's end: a small
// normal state goes on as it would within a block.
TEST(Biquad, OnlyDenormalStateIsStoredAsZero)
{
    // 64 times the smallest denormal is 2^-143, still under 2^-126, where normal floats begin.
    const float denormal = std::numeric_limits<float>::denorm_min() * 64.0f;
    struct Case
    {
        float carried, kept;
    };
    // -1.0e-30 is tiny but normal, so it is kept. 5.0e-9 and 2.0e-8 lie on either side of the
    // 1.0e-8 bound used for resting in the next test, and neither may be dropped here.
    for (const auto& c : {Case{denormal, 0.0f}, Case{-denormal, 0.0f}, Case{std::nanf(""), 0.0f},
                          Case{5.0e-9f, 5.0e-9f}, Case{-1.0e-30f, -1.0e-30f}, Case{2.0e-8f, 2.0e-8f}})
    {
        Biquad::ChannelFilter ch;
        ch.coefficients.clear();
        // With all coefficients zero, input and feedback add nothing, so after one sample the
        // first state value is exactly what the second one held. That isolates the rounding at the
        // block's end from the filter's arithmetic.
        for (float v : {0.0f, 0.0f, 0.0f, 0.0f, 0.0f})
            ch.coefficients.append(v);
        ch.order = 2;
        float x = 0.0f;
        ch.state = {0.0f, c.carried, 0.0f}; // s1 takes s2's value at the block's end
        ch.processSamples(&x, 1);
        EXPECT_EQ(ch.state[0], c.kept) << c.carried;
    }
}

// A filter left on silence rests from the sample where its state falls
// below the bound, however its input is cut into blocks; before that it gives
// the numbers of filterChannels, and after it exact zeros.
TEST(Biquad, AFilterLeftOnSilenceComesToRestOnOneSampleWhateverTheBlocks)
{
    constexpr int burst = 2000, total = 60000;
    constexpr float bound = 1.0e-8f;
    auto input = TQ::Test::noise(2, total, 9);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::clear(input.getWritePointer(c, burst), total - burst);

    struct Case
    {
        int type;
        float frequency, q;
    };
    // The drive's high-pass, DC block and low-pass.
    for (const auto& c : {Case{Biquad::highPass, 380.0f, 0.5f}, Case{Biquad::highPass, 8.0f, 1.0f},
                          Case{Biquad::lowPass, 4500.0f, 0.3f}})
    {
        // Every render starts with a new filter and a fresh copy of the input, so runs differ only
        // in block size and in whether the filter may rest. The last block is cut short when the
        // size does not divide the total: blocks of 333 leave 60 samples.
        auto renderWith = [&](int size, bool toRest) {
            auto filter = makeFilter(c.type, c.frequency, c.q, 0.0f, 48000.0);
            auto out = input;
            for (int done = 0; done < total; done += size)
            {
                juce::AudioBuffer<float> view(out.getArrayOfWritePointers(), 2, done, juce::jmin(size, total - done));
                if (toRest)
                    filter.filterChannelsToRest(view, view.getNumSamples(), bound);
                else
                    filter.filterChannels(view, 0, view.getNumSamples());
            }
            // EXPECT is needed because the lambda returns a buffer, which ASSERT does not allow.
            if (toRest)
                for (int ch = 0; ch < 2; ++ch)
                    EXPECT_EQ(filter.getChannel(ch).state, (std::array<float, 3>{})) << "at rest by the end";
            return out;
        };
        // With blocks of one sample, resting can begin at any sample, so this run fixes where it
        // has to begin. The second run never rests and shows what the plain filter would have
        // produced.
        const auto reference = renderWith(1, true);
        const auto running = renderWith(512, false);
        for (int ch = 0; ch < 2; ++ch)
        {
            // Walks back over the trailing zeros, leaving rest at the first sample of the final
            // silence.
            int rest = total;
            while (rest > 0 && reference.getSample(ch, rest - 1) == 0.0f)
                --rest;
            ASSERT_GT(rest, burst);
            // Also keeps rest inside the buffer, which the reads at that index further down rely
            // on.
            ASSERT_LT(rest, total - 1000) << "type " << c.type << " at " << c.frequency << " Hz rests in time";
            for (int i = 0; i < rest; ++i)
                ASSERT_EQ(reference.getSample(ch, i), running.getSample(ch, i)) << "sample " << i;
            EXPECT_LT(std::abs(running.getSample(ch, rest)), bound) << "what resting leaves out is tiny";
        }
        for (int size : {64, 333, 512, 4096})
        {
            const auto other = renderWith(size, true);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < total; ++i)
                    ASSERT_EQ(other.getSample(ch, i), reference.getSample(ch, i))
                        << "type " << c.type << ", blocks of " << size << ", channel " << ch << " sample " << i;
        }
    }
}

TEST(Biquad, ProcessRangeStepsTheCutoffOncePerCall)
{
    Biquad filter;
    filter.setType(Biquad::highPass);
    filter.setSampleRate(44100.0);
    juce::SmoothedValue<float> cutoff;
    // Four steps from 100 to 500 make 100 Hz per step, so the first call that filters anything
    // must compute at 200 Hz.
    cutoff.reset(4);
    cutoff.setCurrentAndTargetValue(100.0f);
    cutoff.setTargetValue(500.0f);
    auto buffer = TQ::Test::noise(2, 64, 3);
    Biquad::RangeContext context{buffer, 0.5f, cutoff};

    int position = 10;
    // The range is empty, so the call must neither step the cutoff nor compute coefficients. A
    // step taken here would shift the whole ramp.
    filter.processRange(position, 10, context);
    EXPECT_EQ(position, 10);
    EXPECT_TRUE(filter.needsUpdate()); // nothing ran
    EXPECT_FLOAT_EQ(cutoff.getCurrentValue(), 100.0f);

    filter.processRange(position, 11, context);
    EXPECT_EQ(position, 11);
    EXPECT_FLOAT_EQ(filter.getFrequency(), 200.0f);
    EXPECT_FLOAT_EQ(filter.getQ(), 0.5f);
    // The ramp is used up after three more calls; the remaining ones must hold the cutoff at 500.
    while (position < 64)
        filter.processRange(position, position + 1, context);
    EXPECT_FLOAT_EQ(filter.getFrequency(), 500.0f);
}

// A call with a range past the buffer's end filters only what the buffer holds.
TEST(Biquad, ProcessRangeStaysInsideTheBuffer)
{
    auto filter = makeFilter(Biquad::highPass, 100.0f, 0.5f, 0.0f, 44100.0);
    juce::SmoothedValue<float> cutoff(100.0f);
    auto buffer = TQ::Test::noise(2, 32, 4);
    Biquad::RangeContext context{buffer, 0.5f, cutoff};
    int position = 16;
    // Only samples 16 to 31 exist, but the position still moves to the requested end, so a caller
    // that loops until it gets there will finish.
    filter.processRange(position, 100, context);
    EXPECT_EQ(position, 100);
}
} // namespace
