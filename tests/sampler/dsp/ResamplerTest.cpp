/*
 * Checks the resampler's output length, its interpolation and its low-pass for falling rates. The
 * expected samples come from a slow sum over neighbouring source samples, with one sine computed
 * per tap, and the expected tone levels from the filter's magnitude formula. The slow sum does no
 * filtering, so for a falling rate the test low-passes a copy of the input before handing it over.
 */
#include "sampler/filters/Resampler.h"
#include "DspTestHelpers.h"
#include "sampler/filters/Biquad.h"

#include <gtest/gtest.h>

using TQ::Audio::Filters::resample;

namespace
{
// The interpolation written out tap by tap, one sine per tap.
std::vector<float> referenceInterpolation(const float* src, int n, int nOut, double srcRate, double dstRate)
{
    std::vector<float> out((size_t) nOut);
    for (int i = 0; i < nOut; ++i)
    {
        // Output index i as a position in source samples: from 48000 to 96000, i = 3 gives 1.5,
        // halfway between samples 1 and 2.
        const double h = i / (dstRate / srcRate);
        float sum = 0.0f;
        for (int m = -200; m <= 200; ++m)
        {
            const int k = (int) std::floor(h) + m;
            // Taps beyond either end count as silence, and the remaining weights are not scaled up
            // to make good for them.
            if (k < 0 || k >= n)
                continue;
            const double u = h - k;
            // At u = 0 the quotient would be 0/0, so its limit 1 is used. At u = 0.5 or -0.5 the
            // weight is about 0.637.
            const double w = u == 0.0 ? 1.0 : std::sin(3.141592653589793 * u) / (3.141592653589793 * u);
            sum += src[k] * (float) w;
        }
        out[(size_t) i] = sum;
    }
    return out;
}

struct LengthCase
{
    int n;
    double from, to;
    int expected;
};

// GoogleTest finds this overload through the namespace of LengthCase and uses it to print the
// parameter, so it must stay beside the type.
void PrintTo(const LengthCase& c, std::ostream* os)
{
    *os << c.n << " at " << c.from << " to " << c.to;
}

class ResamplerLengths : public testing::TestWithParam<LengthCase>
{
};

TEST_P(ResamplerLengths, RoundHalvesToEven)
{
    const auto p = GetParam();
    juce::AudioBuffer<float> source(2, p.n), destination;
    source.clear();
    resample(source, destination, p.from, p.to);
    EXPECT_EQ(destination.getNumSamples(), p.expected);
    EXPECT_EQ(destination.getNumChannels(), 2);
}

// The length is n * to / from, rounded, but at least 1. One sample at half the rate gives 0.5,
// which rounds to 0 and is raised to 1; 18892 samples give 17357.025, hence 17357.
INSTANTIATE_TEST_SUITE_P(Table, ResamplerLengths,
                         testing::Values(LengthCase{0, 48000, 44100, 1}, LengthCase{1, 96000, 48000, 1},
                                         LengthCase{3, 96000, 48000, 2}, // 1.5
                                         LengthCase{5, 96000, 48000, 2}, // 2.5
                                         LengthCase{7, 96000, 48000, 4}, // 3.5
                                         LengthCase{32, 96000, 48000, 16}, LengthCase{100, 48000, 96000, 200},
                                         LengthCase{18892, 48000, 44100, 17357}, LengthCase{1000, 44100, 44100, 1000}));

TEST(Resampler, EmptySourceGivesOneSilentSample)
{
    // The destination starts with another shape, so the test also shows that resample replaces
    // both the channel count and the length.
    juce::AudioBuffer<float> source(1, 0), destination(3, 10);
    resample(source, destination, 44100, 48000);
    ASSERT_EQ(destination.getNumChannels(), 1);
    ASSERT_EQ(destination.getNumSamples(), 1);
    EXPECT_EQ(destination.getSample(0, 0), 0.0f);
}

TEST(Resampler, EqualRatesAreNearlyTheIdentity)
{
    const auto source = TQ::Test::noise(2, 3000, 5);
    juce::AudioBuffer<float> destination;
    resample(source, destination, 48000, 48000);
    ASSERT_EQ(destination.getNumSamples(), 3000);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 3000; ++i)
            ASSERT_NEAR(destination.getSample(c, i), source.getSample(c, i), 1e-6f);
}

TEST(Resampler, DoublingKeepsEvenSamplesAndInterpolatesOddOnes)
{
    const auto source = TQ::Test::noise(1, 100, 6);
    juce::AudioBuffer<float> destination;
    resample(source, destination, 48000, 96000);
    const auto reference = referenceInterpolation(source.getReadPointer(0), 100, 200, 48000, 96000);
    for (int i = 0; i < 200; ++i)
    {
        // Even outputs fall exactly on a source sample, i = 6 on sample 3, and are also held to
        // the reference below. Odd ones lie halfway between two samples.
        if (i % 2 == 0)
        {
            ASSERT_NEAR(destination.getSample(0, i), source.getSample(0, i / 2), 1e-6f);
        }
        ASSERT_NEAR(destination.getSample(0, i), reference[(size_t) i], 1e-6f) << i;
    }
}

struct RatioCase
{
    double from, to;
};

void PrintTo(const RatioCase& c, std::ostream* os)
{
    *os << c.from << " to " << c.to;
}

class ResamplerMatchesTapByTapSum : public testing::TestWithParam<RatioCase>
{
};

// The one-sine-per-sample form gives the weights of the plain formula.
TEST_P(ResamplerMatchesTapByTapSum, ForRisingAndFallingRates)
{
    const auto p = GetParam();
    const auto source = TQ::Test::noise(2, 1500, 7);
    juce::AudioBuffer<float> destination;
    resample(source, destination, p.from, p.to);

    for (int c = 0; c < 2; ++c)
    {
        // A copy, because the filter below works in place and the source must stay as it was.
        std::vector<float> input(source.getReadPointer(c), source.getReadPointer(c) + 1500);
        if (p.from > p.to)
        {
            // Declared inside the channel loop so that the second channel starts with fresh filter
            // state. The filter runs at the source rate, before any interpolation.
            TQ::Audio::Filters::Biquad::ChannelFilter lowPass;
            TQ::Audio::Filters::Biquad::makeLowPass(lowPass.coefficients, p.from, (float) (p.to / 2.2), 0.70710677f);
            lowPass.processSamples(input.data(), (int) input.size());
        }
        // The reference takes its length from the destination, so this test does not check the
        // length itself.
        const auto reference = referenceInterpolation(input.data(), 1500, destination.getNumSamples(), p.from, p.to);
        for (int i = 0; i < destination.getNumSamples(); ++i)
            ASSERT_NEAR(destination.getSample(c, i), reference[(size_t) i], 2e-5f) << c << " " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ResamplerMatchesTapByTapSum,
                         testing::Values(RatioCase{44100, 48000}, RatioCase{48000, 44100}, RatioCase{96000, 44100},
                                         RatioCase{22050, 96000}));

struct ToneCase
{
    double from, to, tone;
};

void PrintTo(const ToneCase& c, std::ostream* os)
{
    *os << c.tone << " Hz, " << c.from << " to " << c.to;
}

class ResamplerTones : public testing::TestWithParam<ToneCase>
{
};

// A falling rate passes the source through the low-pass at to / 2.2 first: a
// tone comes out at the analytic magnitude of that filter, so one above the
// new Nyquist frequency is attenuated before it folds back.
TEST_P(ResamplerTones, FollowTheAntiAliasLowPass)
{
    const auto p = GetParam();
    const int n = (int) p.from; // one second
    const auto source = TQ::Test::sine(1, n, p.tone, p.from);
    juce::AudioBuffer<float> destination;
    resample(source, destination, p.from, p.to);

    // Where the tone lands after the rate change: 40000 Hz at a new rate of 48000 is above 24000
    // and folds to 8000, while 1000 Hz stays put.
    double folded = std::fmod(p.tone, p.to);
    if (folded > p.to / 2)
        folded = p.to - folded;
    const int m = destination.getNumSamples();
    // Measures the middle half only, away from the filter's settling at the start and the cut-off
    // taps at both ends.
    const double measured = TQ::Test::amplitudeAt(destination.getReadPointer(0), m / 4, m / 2, folded, p.to);

    const double pi = juce::MathConstants<double>::pi;
    // Tangents account for the frequency warping of a digital biquad. For 40000 Hz from 96000 to
    // 48000, w is about 4.31 and the expected level about 0.054.
    const double w = std::tan(pi * p.tone / p.from) / std::tan(pi * (p.to / 2.2) / p.from);
    const double expected = 1.0 / std::sqrt(1.0 + w * w * w * w); // Butterworth at Q = 1/√2
    EXPECT_NEAR(measured, expected, 0.02) << "tone " << p.tone;
    // A bound that does not depend on the formula above: without the low-pass, the folded tone
    // would come out near full level and fail here.
    if (p.tone > p.to / 2)
    {
        EXPECT_LT(measured, 0.3);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ResamplerTones,
                         testing::Values(ToneCase{96000, 48000, 1000}, ToneCase{96000, 48000, 40000},
                                         ToneCase{96000, 44100, 35000}, ToneCase{48000, 22050, 18000},
                                         ToneCase{48000, 44100, 5000}));
} // namespace
