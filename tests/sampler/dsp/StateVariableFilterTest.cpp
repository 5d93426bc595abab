/*
 * Drives the filter through its public calls and checks its output, coefficients and stored state
 * against closed formulas or a second computation. Most cases build a filter, give it a rate, then
 * a cutoff and resonance, and run juce buffers through it in place. The coefficient g comes from
 * cutoff and rate together, so several cases compare getG() directly with the tangent formula.
 * Integrator state survives from one process call to the next, and the block-splitting cases rely
 * on that. The last two cases demand exact equality, with a plain stage-by-stage cascade and
 * between filters run in a group and filters run singly.
 */
#include "sampler/filters/StateVariableFilter.h"
#include "DspTestHelpers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <tuple>
#include <vector>

using TQ::Audio::Filters::StateVariableFilter;

namespace
{
using StabilityCase = std::tuple<double, float, float, int>; // rate, cutoff, resonance, stages

class SvfStability : public testing::TestWithParam<StabilityCase>
{
};

// A cutoff at or above half the rate would put tan() on or past its pole; the
// filter keeps it below 0.45 fs and stays bounded for any cutoff asked.
TEST_P(SvfStability, StaysBoundedAtEveryRate)
{
    const auto [rate, cutoff, resonance, stages] = GetParam();
    StateVariableFilter filter(stages);
    filter.setSampleRate(rate);
    filter.setParameters(cutoff, resonance);
    EXPECT_TRUE(std::isfinite(filter.getG()));
    EXPECT_GE(filter.getG(), 0.0f);
    // tan(0.45π) is about 6.314. The factor 1.0001 leaves room for float rounding when the clamp
    // is active, as for 20000 Hz at a rate of 8000, where the plain ratio would be 2.5.
    EXPECT_LE(filter.getG(), std::tan(3.1415927f * 0.45f) * 1.0001f);

    auto buffer = TQ::Test::noise(2, (int) rate, 8);
    // One second in blocks of 512, the last one shorter: 8000 samples give 15 full blocks and one
    // of 320.
    for (int start = 0; start < buffer.getNumSamples(); start += 512)
    {
        // The view refers to the buffer's own memory, so the filter writes its output back into
        // buffer and the magnitude check afterwards sees the whole second.
        juce::AudioBuffer<float> view(buffer.getArrayOfWritePointers(), 2, start,
                                      juce::jmin(512, buffer.getNumSamples() - start));
        filter.process(view);
    }
    // The allowed peak grows with the gain at resonance: 2.5 with three stages gives 15.625 * 8 +
    // 8 = 133. The added 8 keeps a floor for low resonance, where 0.1 cubed would leave almost
    // nothing.
    const float bound = std::pow(resonance, (float) stages) * 8.0f + 8.0f;
    EXPECT_LT(buffer.getMagnitude(0, buffer.getNumSamples()), bound);
    EXPECT_TRUE(std::isfinite(buffer.getMagnitude(0, buffer.getNumSamples())));
}

// 6 * 4 * 3 * 2 = 144 combinations. 1.0e6 lies above every rate listed; 20000 is above 0.45 fs up
// to 44100 (limit 19845) and below it from 48000 (limit 21600).
INSTANTIATE_TEST_SUITE_P(Table, SvfStability,
                         testing::Combine(testing::Values(8000.0, 22050.0, 32000.0, 44100.0, 48000.0, 96000.0),
                                          testing::Values(10.0f, 1000.0f, 20000.0f, 1.0e6f),
                                          testing::Values(0.1f, 0.8f, 2.5f), testing::Values(2, 3)));

TEST(StateVariableFilter, ClampsTheCutoffBelowTheTangentPole)
{
    StateVariableFilter filter(3);
    filter.setSampleRate(44100.0);
    // The limit at 44100 is 19845 Hz, so 20000 is just over it and 19000 below is just under.
    filter.setParameters(20000.0f, 0.8f);
    EXPECT_FLOAT_EQ(filter.getG(), std::tan(3.1415927f * 0.45f));
    EXPECT_FLOAT_EQ(filter.getCutoff(), 20000.0f); // the stored value stays what was asked

    filter.setParameters(19000.0f, 0.8f); // below the limit: untouched
    EXPECT_FLOAT_EQ(filter.getG(), std::tan(3.1415927f * 19000.0f / 44100.0f));
    // k is the reciprocal of the resonance, here 1.25, and the cutoff limit has no part in it.
    EXPECT_FLOAT_EQ(filter.getK(), 1.0f / 0.8f);
}

using ResponseCase = std::tuple<int, float, double>; // stages, resonance, rate

class SvfResponse : public testing::TestWithParam<ResponseCase>
{
};

// Each stage is the prewarped 1/(s² + ks + 1): unity far below the cutoff
// and 1/k (the resonance) at it, so n stages give resonance^n.
TEST_P(SvfResponse, LowPassGainAtAndBelowTheCutoff)
{
    const auto [stages, resonance, rate] = GetParam();
    const float cutoff = 1000.0f;
    StateVariableFilter filter(stages);
    filter.setSampleRate(rate);
    filter.setParameters(cutoff, resonance);
    // Resonance 2 with three stages expects 8 at the cutoff. At 50 Hz, a twentieth of the cutoff,
    // the true gain is not quite 1: about 1.007 for that case and 0.993 for resonance 0.5, both
    // inside the 1 % tolerance.
    for (auto [probe, expected] :
         {std::pair{(double) cutoff, std::pow((double) resonance, stages)}, std::pair{50.0, 1.0}})
    {
        // Both probes use the same filter, so the state left by the first sine has to go before
        // the second starts.
        filter.reset();
        // Two seconds of sine, measured over the second one, so that the transient of the start
        // has died away.
        auto buffer = TQ::Test::sine(1, (int) rate * 2, probe, rate, 0.1f);
        filter.process(buffer);
        const double measured = TQ::Test::amplitudeAt(buffer.getReadPointer(0), (int) rate, (int) rate, probe, rate);
        // Dividing by the input amplitude 0.1 gives the gain. The tolerance is relative, so an
        // expected 8 may be off by 0.08 and an expected 0.125 by 0.00125.
        EXPECT_NEAR(measured / 0.1, expected, 0.01 * expected) << "probe " << probe;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SvfResponse,
                         testing::Combine(testing::Values(2, 3), testing::Values(0.5f, 0.8f, 2.0f),
                                          testing::Values(44100.0, 96000.0)));

TEST(StateVariableFilter, BandAndHighPassOutputs)
{
    const double rate = 48000.0;
    // With one stage and resonance 1, k is 1 and the band output itself reaches 1 at the cutoff.
    // The high pass at 20 Hz passes about (20/1000)², or 0.0004, which counts as 0 here.
    for (auto [mode, probe, expected] :
         {std::tuple{(int) StateVariableFilter::bandPass, 1000.0, 1.0}, // k·bp is unity at the cutoff
          std::tuple{(int) StateVariableFilter::highPass, 20.0, 0.0}})
    {
        StateVariableFilter filter(1, mode);
        filter.setSampleRate(rate);
        filter.setParameters(1000.0f, 1.0f);
        auto buffer = TQ::Test::sine(1, 96000, probe, rate);
        filter.process(buffer);
        // The tolerance is absolute because one expected value is 0, where a relative one would
        // have no width.
        EXPECT_NEAR(TQ::Test::amplitudeAt(buffer.getReadPointer(0), 48000, 48000, probe, rate), expected, 0.01);
    }
}

TEST(StateVariableFilter, RecomputesOnlyWhenSomethingChanged)
{
    StateVariableFilter filter(2);
    // The defaults can be read before a rate or parameters were given, and the steps below start
    // from them.
    EXPECT_FLOAT_EQ(filter.getCutoff(), 1000.0f);
    EXPECT_FLOAT_EQ(filter.getResonance(), 0.1f);
    filter.setSampleRate(48000.0);
    const float g = filter.getG();
    // The same values as the defaults, so g has to stay equal to the bit, not just close.
    filter.setParameters(1000.0f, 0.1f);
    EXPECT_EQ(filter.getG(), g);
    filter.setSampleRate(96000.0); // a new rate recomputes from the stored values
    // g is tan(π * cutoff / rate): about 0.0655 at 48000 and 0.0327 at 96000 for the stored 1000
    // Hz.
    EXPECT_LT(filter.getG(), g);
}

TEST(StateVariableFilter, ARateOfZeroKeepsTheLastOne)
{
    StateVariableFilter filter(3);
    filter.setSampleRate(48000.0);
    const float g = filter.getG();
    // NaN is in the list because it compares false with everything: a guard written as rate <= 0
    // would let it through to the tangent.
    for (double rate : {0.0, -1.0, std::nan("")})
    {
        filter.setSampleRate(rate);
        EXPECT_EQ(filter.getSampleRate(), 48000.0);
        EXPECT_EQ(filter.getG(), g);
    }
    // The filter must still run at the rate it kept. The second channel is the one read, so the
    // check covers more than the first.
    auto buffer = TQ::Test::noise(2, 512, 4);
    filter.process(buffer);
    for (int i = 0; i < 512; ++i)
        ASSERT_TRUE(std::isfinite(buffer.getSample(1, i)));
}

TEST(StateVariableFilter, SilenceFlushesTheStateToZero)
{
    StateVariableFilter filter(3);
    filter.setSampleRate(96000.0);
    // A low cutoff and a high resonance make the tail long, so the state passes slowly through the
    // tiny values where subnormals would show up.
    filter.setParameters(20.0f, 2.5f);
    juce::AudioBuffer<float> block(2, 64);
    block.clear();
    block.setSample(0, 0, 1.0f);
    block.setSample(1, 0, 1.0f);
    bool zero = false;
    // At most 50000 blocks of 64, about 33 seconds at 96000 Hz; the loop ends as soon as a block
    // leaves every state at zero.
    for (int n = 0; n < 50000 && !zero; ++n)
    {
        filter.process(block);
        // The first block carries the impulse; from here on the input is silence and only the
        // stored state feeds the filter.
        block.clear();
        zero = true;
        for (int c = 0; c < 2; ++c)
            for (int st = 0; st < 3; ++st)
                for (int i = 0; i < 2; ++i)
                {
                    // Twelve values per block: two channels, three stages, two integrators. Each
                    // must be zero or a normal number after every block, not just at the end, and
                    // a single nonzero one keeps the loop going.
                    const float s = filter.getState(c, st, i);
                    ASSERT_FALSE(TQ::Test::isSubnormal(s));
                    zero = zero && s == 0.0f;
                }
    }
    EXPECT_TRUE(zero);
}

TEST(StateVariableFilter, LeavesFurtherChannelsAndOutOfRangeSamplesAlone)
{
    StateVariableFilter filter(2);
    filter.setSampleRate(44100.0);
    filter.setParameters(300.0f, 0.7f);
    auto buffer = TQ::Test::noise(3, 256, 9);
    // A copy of the samples, taken first because process overwrites its buffer.
    const auto original = buffer;
    // Starts at frame 200 of 256, so 56 frames are left to filter. Sample 230 lies among them and
    // must change; frames before 200 and the third channel must not.
    filter.process(buffer, 200, 1000); // asks for more than there is
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(buffer.getSample(0, i), original.getSample(0, i));
    EXPECT_NE(buffer.getSample(0, 230), original.getSample(0, 230));
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(buffer.getSample(2, i), original.getSample(2, i));
}
} // namespace

namespace
{
// The filter as written: each stage over the whole block in turn, state
// carried from block to block.
struct ReferenceCascade
{
    // The coefficients are copied from the filter under test, so the comparison covers the
    // per-sample arithmetic and the flushing, not how g, h and k are derived.
    float g, h, k;
    int stages, mode;
    // Indexed by channel, stage and integrator. Four stages is the most this can hold, and the
    // zeros match a filter that has not run yet.
    float s[2][4][2] = {};

    void process(juce::AudioBuffer<float>& b)
    {
        for (int c = 0; c < 2; ++c)
            for (int st = 0; st < stages; ++st)
            {
                // Each stage works in place, so the next one reads the output of the one before.
                float* x = b.getWritePointer(c);
                for (int i = 0; i < b.getNumSamples(); ++i)
                {
                    auto& s1 = s[c][st][0];
                    auto& s2 = s[c][st][1];
                    // The high pass depends on outputs of the same sample: hp = x - k * bp - lp.
                    // Putting in bp and lp and solving for hp gives the factor 1 / (1 + g * (k +
                    // g)), whose place h takes. With g = k = 1, zero state and x = 1, h is 1/3 and
                    // hp, bp and lp are all 1/3.
                    const float hp = (x[i] - (k + g) * s1 - s2) * h;
                    const float bp = g * hp + s1;
                    const float lp = g * bp + s2;
                    // The states change only after all three outputs are known, since bp and lp
                    // need the old values. In the example above both become 2/3. The order of
                    // these operations is part of the test: regrouping them may change the last
                    // bit.
                    s1 = g * hp + bp;
                    s2 = g * bp + lp;
                    x[i] = mode == 0 ? lp : (mode == 1 ? bp : hp);
                }
                // Runs once per block and stage, not per sample, so the block boundaries influence
                // the result. Anything below the smallest normal float becomes +0, and so do -0
                // and NaN, which fails the comparison.
                for (auto& v : s[c][st])
                    v = std::abs(v) >= std::numeric_limits<float>::min() ? v : 0.0f;
            }
    }
};
} // namespace

TEST(StateVariableFilter, EqualsTheStageAfterStageCascadeToTheBit)
{
    for (int mode : {0, 1, 2})
        for (int stages : {1, 2, 3, 4})
        {
            TQ::Audio::Filters::StateVariableFilter filter(stages, mode);
            filter.setSampleRate(48000.0);
            filter.setParameters(1800.0f, 1.7f);
            // Filled in member order; s is left out and starts at zero.
            ReferenceCascade reference{filter.getG(), filter.getH(), filter.getK(), stages, mode};
            // Both filters live through all six blocks, so an error in the carried state shows up
            // in a later block. Lengths 1 and 3 are shorter than the longest cascade.
            for (int block : {37, 512, 1, 3, 4, 6})
            {
                auto a = TQ::Test::noise(2, block, (unsigned) (block + stages));
                auto b = a;
                filter.process(a);
                reference.process(b);
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < block; ++i)
                        ASSERT_EQ(a.getSample(c, i), b.getSample(c, i))
                            << "mode " << mode << " stages " << stages << " block " << block;
            }
        }
}

// Filters run together give, to the bit, what each gives on its own: any
// number of them (lanes left over, a pad synthesiser's 24), mono and stereo buffers, different
// coefficients, blocks of every length, and a filter unlike the first (other
// stage count) that runs on its own.
TEST(StateVariableFilter, TogetherEqualsEachOnItsOwn)
{
    using TQ::Audio::Filters::StateVariableFilter;
    for (int mode : {0, 1, 2})
        for (int count : {1, 2, 3, 5, 9, 24})
        {
            // Two sets of filters with the same settings: one is run as a group, the other one by
            // one.
            std::vector<std::unique_ptr<StateVariableFilter>> together, alone;
            std::vector<juce::AudioBuffer<float>> a, b;
            for (int i = 0; i < count; ++i)
                for (auto* list : {&together, &alone})
                {
                    // The odd one out with two stages; it appears only for counts above 3.
                    const int stages = i == 3 ? 2 : 3;
                    list->push_back(std::make_unique<StateVariableFilter>(stages, mode));
                    list->back()->setSampleRate(48000.0);
                    // The highest index, 23, gets 21000 Hz and resonance 7.4, still under the
                    // 21600 Hz limit at this rate.
                    list->back()->setParameters(300.0f + 900.0f * (float) i, 0.5f + 0.3f * (float) i);
                }
            // 512 has to stay last: the silence rounds below reuse the buffers of the final block
            // and compare 512 samples.
            for (int block : {37, 300, 4, 1, 512})
            {
                a.clear();
                b.clear();
                for (int i = 0; i < count; ++i)
                {
                    // Filter 1 gets a mono buffer, so a group mixes channel counts.
                    a.push_back(TQ::Test::noise(i == 1 ? 1 : 2, block, (unsigned) (block + 5 * i)));
                    b.push_back(a.back());
                }
                std::vector<StateVariableFilter*> filters;
                std::vector<juce::AudioBuffer<float>*> buffers;
                for (int i = 0; i < count; ++i)
                {
                    filters.push_back(together[(size_t) i].get());
                    // Pointers into a are taken only after the loop above has filled it, as a
                    // later push_back could move the buffers.
                    buffers.push_back(&a[(size_t) i]);
                    alone[(size_t) i]->process(b[(size_t) i]);
                }
                StateVariableFilter::processTogether(filters.data(), buffers.data(), count, block);
                for (int i = 0; i < count; ++i)
                {
                    for (int c = 0; c < a[(size_t) i].getNumChannels(); ++c)
                        for (int s = 0; s < block; ++s)
                            ASSERT_EQ(a[(size_t) i].getSample(c, s), b[(size_t) i].getSample(c, s))
                                << "mode " << mode << " count " << count << " filter " << i << " block " << block;
                    // Both channels of state are compared even for the mono buffer, so running in
                    // a group must not disturb the channel that has no audio.
                    for (int c = 0; c < 2; ++c)
                        for (int st = 0; st < together[(size_t) i]->getNumStages(); ++st)
                            for (int j = 0; j < 2; ++j)
                                ASSERT_EQ(together[(size_t) i]->getState(c, st, j), alone[(size_t) i]->getState(c, st, j));
                }
            }
            // Silence after: the tails die to the same bits and the states
            // are flushed to +0 together as alone.
            for (int round = 0; round < 40; ++round)
            {
                std::vector<StateVariableFilter*> filters;
                std::vector<juce::AudioBuffer<float>*> buffers;
                for (int i = 0; i < count; ++i)
                {
                    // Clears the samples only. The filters keep their state, so the output is the
                    // tail of the noise.
                    a[(size_t) i].clear();
                    b[(size_t) i].clear();
                    filters.push_back(together[(size_t) i].get());
                    buffers.push_back(&a[(size_t) i]);
                    alone[(size_t) i]->process(b[(size_t) i]);
                }
                StateVariableFilter::processTogether(filters.data(), buffers.data(), count, 512);
                for (int i = 0; i < count; ++i)
                {
                    // Compares bytes, because == would take -0 and +0 as equal.
                    for (int c = 0; c < a[(size_t) i].getNumChannels(); ++c)
                        ASSERT_EQ(std::memcmp(a[(size_t) i].getReadPointer(c), b[(size_t) i].getReadPointer(c),
                                              sizeof(float) * 512),
                                  0)
                            << "mode " << mode << " count " << count << " filter " << i << " round " << round;
                    // Goes up to maxStages, so stages a filter does not use are compared as well
                    // and must be zero at the end.
                    for (int c = 0; c < 2; ++c)
                        for (int st = 0; st < StateVariableFilter::maxStages; ++st)
                            for (int j = 0; j < 2; ++j)
                            {
                                const float x = together[(size_t) i]->getState(c, st, j);
                                const float y = alone[(size_t) i]->getState(c, st, j);
                                ASSERT_EQ(std::memcmp(&x, &y, sizeof(float)), 0)
                                    << "mode " << mode << " count " << count << " filter " << i << " round " << round;
                                // 40 rounds of 512 are about 0.43 seconds at 48000 Hz, long enough
                                // for these settings to decay below the float range. Before the
                                // last round the states only have to agree; now they must be +0.
                                if (round == 39)
                                {
                                    ASSERT_EQ(std::bit_cast<std::uint32_t>(x), 0u);
                                }
                            }
                }
            }
        }
}
