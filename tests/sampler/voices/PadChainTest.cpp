/*
 * Runs a PadChain over a fixed stereo test signal and checks each stage by comparing whole buffers
 * or by reading the chain's ramp and filter state. Most tests go through run, which builds a fresh
 * chain per call, so two results can differ only through their Values. Tests about state carried
 * between blocks or hits keep a chain of their own, and call prepare, start and process in that
 * order.
 */
#include "sampler/voices/PadChain.h"

#include <gtest/gtest.h>

#include <cmath>

using TQ::Audio::DrumSampler::PadChain;

namespace
{
// Deterministic, so a second call serves as the untouched reference. At 48 kHz the sines lie near
// 23 Hz and 6.9 kHz, well to either side of the cutoffs used here, and together they peak near
// 1.1, past the clip limits 0.55 and 0.1.
juce::AudioBuffer<float> signal(int n = 2048)
{
    juce::AudioBuffer<float> b(2, n);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < n; ++i)
            b.setSample(c, i, (float) (0.8 * std::sin(i * 0.003 + c) + 0.3 * std::sin(i * 0.9)));
    return b;
}

// Each block gets the same signal from its beginning, and only the last output is returned: by
// default 6144 samples have gone through the chain before it.
juce::AudioBuffer<float> run(const PadChain::Values& values, int blocks = 4)
{
    PadChain chain;
    chain.prepare(2, 48000.0, 2048);
    chain.start(values);
    juce::AudioBuffer<float> out;
    for (int b = 0; b < blocks; ++b)
    {
        out = signal();
        chain.process(out, values);
    }
    return out;
}

// The largest absolute gap over all samples, so 0.0 stands for equal output. The loops take their
// bounds from a, so b must be at least as large.
double difference(const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    double d = 0;
    for (int c = 0; c < a.getNumChannels(); ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
            d = std::max(d, (double) std::abs(a.getSample(c, i) - b.getSample(c, i)));
    return d;
}

PadChain::Values hipass(float frequency)
{
    PadChain::Values v;
    v.hipassOn = true;
    v.hipass = frequency;
    return v;
}

PadChain::Values drive(float amount)
{
    PadChain::Values v;
    v.driveOn = true;
    v.drive = amount;
    return v;
}

TEST(PadChain, HipassBelowTenHertzFiltersAtTenHertz)
{
    const auto atTen = run(hipass(10.0f));
    EXPECT_EQ(difference(run(hipass(1.0f)), atTen), 0.0);
    EXPECT_EQ(difference(run(hipass(-5.0f)), atTen), 0.0);
    EXPECT_GT(difference(run(hipass(40.0f)), atTen), 1e-3);
    // Without this the equalities above would also hold for a stage that does nothing.
    EXPECT_GT(difference(atTen, signal()), 1e-4) << "the filter does act";
}

TEST(PadChain, HipassGlidesToANewFrequency)
{
    PadChain chain;
    chain.prepare(2, 48000.0, 512);
    chain.start(hipass(100.0f));
    auto b = signal(512);
    // The target jumps from 100 to 400 Hz, but one block of 512 samples (about 11 ms) is too short
    // for the ramp to arrive, hence the strict bounds on both sides.
    chain.process(b, hipass(400.0f));
    EXPECT_TRUE(chain.getHipassRamp().isMoving());
    EXPECT_GT(chain.getHighPass().getFrequency(), 100.0f);
    EXPECT_LT(chain.getHighPass().getFrequency(), 400.0f);
}

TEST(PadChain, AHitStartsWithNothingOfTheLastHitInItsFilters)
{
    // The voice's previous hit leaves state in the high-pass and the filter;
    // the next hit's first samples must be its own alone.
    auto values = hipass(200.0f);
    values.filterOn = true;
    values.cutoff = 800.0f;
    PadChain chain;
    chain.prepare(2, 48000.0, 2048);
    chain.start(values);
    auto loud = signal();
    chain.process(loud, values);

    // No second prepare: start alone has to wipe the filters.
    chain.start(values);
    juce::AudioBuffer<float> again(2, 2048);
    // clear raises JUCE's cleared flag and setSample drops it, which leaves silence that is not
    // marked as such and cannot be passed over on account of the flag.
    again.clear();
    again.setSample(0, 0, 1.0f); // marks the buffer as holding samples
    again.setSample(0, 0, 0.0f);
    chain.process(again, values);
    EXPECT_EQ(again.getMagnitude(0, 0, 2048), 0.0f);
    EXPECT_EQ(again.getMagnitude(1, 0, 2048), 0.0f);
}

// With amount 0.5 an input of 0.8 is clipped to 0.55 and scaled by 0.7, giving 0.385. With amount
// 0 the limit of 100 is out of the signal's reach.
struct DriveCase
{
    float amount;
    float limit, makeUp;
};

class Drive : public testing::TestWithParam<DriveCase>
{
};

TEST_P(Drive, ClipsAndScales)
{
    const auto c = GetParam();
    const auto in = signal();
    const auto out = run(drive(c.amount));
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < in.getNumSamples(); ++i)
            ASSERT_FLOAT_EQ(out.getSample(ch, i), juce::jlimit(-c.limit, c.limit, in.getSample(ch, i)) * c.makeUp);
}

INSTANTIATE_TEST_SUITE_P(Table, Drive,
                         testing::Values(DriveCase{0.0f, 100.0f, 1.0f}, DriveCase{1.0f, 0.1f, 0.4f},
                                         DriveCase{0.5f, 0.55f, 0.7f}));

TEST(PadChain, DriveOffOrAtZeroLeavesTheSignal)
{
    auto off = drive(1.0f);
    off.driveOn = false;
    EXPECT_EQ(difference(run(off), signal()), 0.0);
    EXPECT_EQ(difference(run(drive(0.0f)), signal()), 0.0);
}

TEST(PadChain, FilterFollowsACutoffChangeAtOnce)
{
    PadChain::Values v;
    v.filterOn = true;
    v.cutoff = 500.0f;
    v.resonance = 0.7f;
    PadChain chain;
    chain.prepare(2, 48000.0, 256);
    chain.start(v);
    auto b = signal(256);
    chain.process(b, v);
    v.cutoff = 2000.0f;
    chain.process(b, v);
    // Exact after a single block: the cutoff jumps where the high-pass frequency glides. K is the
    // reciprocal of the resonance, here about 1.43.
    EXPECT_EQ(chain.getFilter().getCutoff(), 2000.0f);
    EXPECT_FLOAT_EQ(chain.getFilter().getK(), 1.0f / 0.7f);
}

TEST(PadChain, CrusherAndFilterRunOnlyWhenOn)
{
    // Both amounts are set while their switches are off and must have no effect; then one switch
    // at a time is turned on.
    PadChain::Values v;
    v.bitCrush = 1.0f;
    v.cutoff = 200.0f;
    EXPECT_EQ(difference(run(v), signal()), 0.0);
    v.crushOn = true;
    EXPECT_GT(difference(run(v), signal()), 0.01);
    v.crushOn = false;
    v.filterOn = true;
    EXPECT_GT(difference(run(v), signal()), 0.01);
}

struct VelocityCase
{
    int velocity7Bit;
    float gain;
};

class Velocity : public testing::TestWithParam<VelocityCase>
{
};

TEST_P(Velocity, GivesTheGain)
{
    const auto c = GetParam();
    const auto v14 = juce::MPEValue::from7BitInt(c.velocity7Bit).as14BitInt();
    EXPECT_NEAR(PadChain::velocityGain(v14), c.gain, 1e-4);
}

// from7BitInt widens 1 to 128, 64 to 8192 and 127 to 16383, so the gain for 64 is about 0.525, and
// the softest hit keeps a little over 0.05.
INSTANTIATE_TEST_SUITE_P(Table, Velocity,
                         testing::Values(VelocityCase{127, 1.0f}, VelocityCase{1, 0.95f * 128.0f / 16383.0f + 0.05f},
                                         VelocityCase{64, 0.95f * 8192.0f / 16383.0f + 0.05f}));
} // namespace
