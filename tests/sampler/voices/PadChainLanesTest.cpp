#include "sampler/voices/PadChainLanes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

using TQ::Audio::DrumSampler::PadChain;
using TQ::Audio::DrumSampler::PadChainLanes;
using TQ::Audio::Filters::Biquad;
using TQ::Audio::Filters::StateVariableFilter;

namespace
{
constexpr int longest = 512;

// Values that keep a chain settled (most of them, once its ramps come to
// rest), and some that never are: crushers that hold or do nothing, a
// make-up of exactly 1, stages off. A change keeps the cutoff and the drive
// half of the time, so that short blocks too reach settled ramps.
PadChain::Values randomValues(std::mt19937& random, const PadChain::Values& last)
{
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const bool settles = unit(random) < 0.6f;
    const auto on = [&] { return settles || unit(random) < 0.8f; };
    PadChain::Values v;
    v.hipassOn = on();
    v.hipass = unit(random) < 0.5f ? last.hipass : 5.0f + 400.0f * unit(random);
    v.driveOn = on();
    const float drives[] = {0.1f, 0.3f, 0.55f, 0.8f, 0.95f, 0.0f, 1.0e-9f};
    v.drive = unit(random) < 0.5f ? last.drive : drives[random() % (settles ? 5 : 7)];
    v.crushOn = on();
    const float crushes[] = {0.15f, 0.3f, 0.4f, 0.45f, 0.0f, 0.6f, 0.9f};
    v.bitCrush = crushes[random() % (settles ? 4 : 7)];
    v.filterOn = on();
    v.cutoff = 100.0f + 16000.0f * unit(random) * unit(random);
    v.resonance = 0.1f + 3.0f * unit(random);
    return v;
}

struct Voice
{
    PadChain alone, together;
    PadChain::Values values;
    juce::AudioBuffer<float> aloneBlock{2, longest}, togetherBlock{2, longest};
};

bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct LanesCase
{
    unsigned seed;
    int voices;
    int length; // 0: every block a length of its own, 1 … 512
    float mono = 0.0f; // the share of a voice's blocks with the same samples on both sides
};

class PadChainLanesTest : public testing::TestWithParam<LanesCase>
{
};

// Chains run as the pads synthesiser runs them (the settled ones in the
// lane pass, the others through the high-passes together, their own drive
// and crusher and the filters together) give, block after block, the bits
// and states of each chain run alone through process. Loud blocks clip,
// infinities turn the rest of a block into NaN (where the crusher's clip
// treats NaN one way in its vector steps and another in its tail).
TEST_P(PadChainLanesTest, SettledChainsInLanesEqualEachAlone)
{
    const auto [seed, count, fixedLength, mono] = GetParam();
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<std::unique_ptr<Voice>> voices;
    for (int k = 0; k < count; ++k)
    {
        auto v = std::make_unique<Voice>();
        v->values = randomValues(random, v->values);
        for (auto* chain : {&v->alone, &v->together})
        {
            chain->prepare(2, 48000.0, longest);
            chain->start(v->values);
        }
        voices.push_back(std::move(v));
    }

    int settledBlocks = 0;
    for (int block = 0; block < 240; ++block)
    {
        const int n = fixedLength > 0 ? fixedLength : 1 + (int) (random() % longest);
        const float loudness = block % 5 == 0 ? 4.0f : 0.7f;
        for (auto& v : voices)
        {
            if (unit(random) < 0.04f * (float) n / 256.0f)
                v->values = randomValues(random, v->values);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < n; ++i)
                    v->aloneBlock.setSample(c, i, loudness * (2.0f * unit(random) - 1.0f));
            if (unit(random) < 0.01f)
                v->aloneBlock.setSample((int) (random() % 2), (int) (random() % (unsigned) n),
                                        std::numeric_limits<float>::infinity());
            // A mono sound: both sides alike, and after a stereo block
            // alike samples over states that differ.
            if (mono > 0.0f && unit(random) < mono)
                v->aloneBlock.copyFrom(1, 0, v->aloneBlock, 0, 0, n);
            for (int c = 0; c < 2; ++c)
                v->togetherBlock.copyFrom(c, 0, v->aloneBlock, c, 0, n);
        }

        std::vector<PadChainLanes::Chain> settled;
        std::vector<Biquad*> pairs;
        std::vector<float*> lefts, rights;
        std::vector<int> rest;
        std::vector<juce::AudioBuffer<float>> views;
        views.reserve(voices.size());
        for (auto& v : voices)
        {
            views.emplace_back(v->togetherBlock.getArrayOfWritePointers(), 2, 0, n);
            auto& view = views.back();
            juce::AudioBuffer<float> alone(v->aloneBlock.getArrayOfWritePointers(), 2, 0, n);
            v->alone.process(alone, v->values);

            PadChainLanes::Chain chain;
            Biquad* hipass = v->together.startBeforeFilter(view, v->values);
            if (hipass != nullptr && PadChainLanes::available() &&
                v->together.settlesAfterHighPass(view, v->values, chain.stages))
            {
                chain.hipass = hipass;
                chain.left = view.getWritePointer(0);
                chain.right = view.getWritePointer(1);
                settled.push_back(chain);
                continue;
            }
            if (hipass != nullptr)
            {
                pairs.push_back(hipass);
                lefts.push_back(view.getWritePointer(0));
                rights.push_back(view.getWritePointer(1));
            }
            rest.push_back((int) views.size() - 1);
        }
        PadChainLanes::run(settled.data(), (int) settled.size(), n);
        Biquad::filterPairsTogether(pairs.data(), lefts.data(), rights.data(), (int) pairs.size(), n);
        std::vector<StateVariableFilter*> filters;
        std::vector<juce::AudioBuffer<float>*> filtered;
        for (int k : rest)
        {
            auto& v = *voices[(size_t) k];
            auto& view = views[(size_t) k];
            v.together.finishBeforeFilter(view, v.values);
            if (auto* f = v.together.filterFor(v.values))
            {
                filters.push_back(f);
                filtered.push_back(&view);
            }
        }
        StateVariableFilter::processTogether(filters.data(), filtered.data(), (int) filters.size(), n);
        settledBlocks += (int) settled.size();

        for (int k = 0; k < count; ++k)
        {
            const auto& v = *voices[(size_t) k];
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < n; ++i)
                    ASSERT_TRUE(sameBits(v.togetherBlock.getSample(c, i), v.aloneBlock.getSample(c, i)))
                        << "block " << block << " voice " << k << " channel " << c << " sample " << i << ": "
                        << v.togetherBlock.getSample(c, i) << " against " << v.aloneBlock.getSample(c, i);
            for (int c = 0; c < 2; ++c)
            {
                for (int j = 0; j < 3; ++j)
                    ASSERT_TRUE(sameBits(v.together.getHighPass().getChannel(c).state[(size_t) j],
                                         v.alone.getHighPass().getChannel(c).state[(size_t) j]))
                        << "block " << block << " voice " << k;
                for (int st = 0; st < StateVariableFilter::maxStages; ++st)
                    for (int j = 0; j < 2; ++j)
                        ASSERT_TRUE(
                            sameBits(v.together.getFilter().getState(c, st, j), v.alone.getFilter().getState(c, st, j)))
                            << "block " << block << " voice " << k;
            }
        }
    }
    if (PadChainLanes::available())
    {
        EXPECT_GT(settledBlocks, count * 240 / 10) << "the lane pass is reached";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PadChainLanesTest,
                         testing::Values(LanesCase{1, 1, 0}, LanesCase{2, 3, 0}, LanesCase{3, 4, 0}, LanesCase{4, 5, 0},
                                         LanesCase{5, 8, 0}, LanesCase{6, 9, 0}, LanesCase{7, 12, 0},
                                         LanesCase{8, 16, 0}, LanesCase{9, 17, 0}, LanesCase{10, 24, 512},
                                         LanesCase{11, 6, 1}, LanesCase{12, 7, 7}, LanesCase{13, 10, 13},
                                         LanesCase{14, 2, 64}, LanesCase{15, 16, 0, 1.0f},
                                         LanesCase{16, 9, 0, 0.7f}, LanesCase{17, 24, 512, 1.0f},
                                         LanesCase{20, 5, 64, 0.9f}, LanesCase{19, 13, 0, 0.5f}));
} // namespace
