#include "DspTestHelpers.h"
#include "sampler/filters/PartitionedConvolver.h"
#include "sampler/filters/Silence.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

using TQ::Audio::Filters::Partitioned::Config;
using TQ::Audio::Filters::Partitioned::Processor;

// A processor that skips the silent calls it may skip against one that
// processes every call: the same output to the bit, through bursts and
// silences of every length and calls of any size, so every partition and
// stage block stays where processing would have put it.
TEST(PartitionedProcessor, SkippedSilenceKeepsEveryPositionAsProcessingWould)
{
    struct Case
    {
        int maxBlock, length, place, places;
    };
    for (const auto& c : {Case{64, 30000, 1, 4}, Case{64, 700, 0, 1}, Case{512, 16, 0, 1}, Case{128, 9000, 3, 4}})
    {
        SCOPED_TRACE(testing::Message() << c.maxBlock << " " << c.length << " " << c.place);
        const auto response = TQ::Test::noise(1, c.length, 21);
        auto config = std::make_shared<const Config>(c.maxBlock, c.length);
        Processor skipping(config, response.getReadPointer(0), c.length, c.place, c.places);
        Processor running(config, response.getReadPointer(0), c.length, c.place, c.places);
        EXPECT_TRUE(skipping.holdsNoSignal());

        std::mt19937 rng(5);
        std::uniform_int_distribution<int> sizes(1, 3 * c.maxBlock);
        std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
        int skipped = 0, at = 0;
        // Sound, then silence shorter and longer than the processor's memory.
        for (const auto& [samples, sound] : std::vector<std::pair<int, bool>>{
                 {3000, false}, {2000, true}, {c.length / 2, false}, {1500, true}, {3 * c.length + 4000, false},
                 {2500, true}, {5 * c.maxBlock, false}, {1000, true}})
        {
            for (int done = 0; done < samples;)
            {
                const int n = juce::jmin(samples - done, sizes(rng));
                std::vector<float> a((size_t) n, 0.0f);
                if (sound)
                    for (auto& x : a)
                        x = noise(rng);
                auto b = a;
                if (!sound && skipping.holdsNoSignal())
                {
                    skipping.skipSilence(n);
                    ++skipped;
                }
                else
                    skipping.process(a.data(), n);
                running.process(b.data(), n);
                for (int i = 0; i < n; ++i)
                    ASSERT_EQ(a[(size_t) i], b[(size_t) i]) << "sample " << at + i;
                done += n;
                at += n;
            }
            if (sound)
                EXPECT_FALSE(skipping.holdsNoSignal());
        }
        EXPECT_GT(skipped, 10);
    }
}

// Zeros of either sign are silence at any length; anything else anywhere,
// a NaN or the smallest denormal included, is not.
TEST(Silence, FindsAnythingButZeroAnywhere)
{
    using TQ::Audio::Filters::isSilent;
    for (int length : {0, 1, 3, 4, 5, 63, 64, 65, 130, 200})
    {
        SCOPED_TRACE(length);
        std::vector<float> data((size_t) length + 1, 0.0f);
        for (int i = 0; i < length; i += 2)
            data[(size_t) i] = -0.0f;
        data[(size_t) length] = 1.0f; // just past the end: not looked at
        EXPECT_TRUE(isSilent(data.data(), (size_t) length));
        for (int at = 0; at < length; ++at)
            for (float x : {1.0f, -1.0e-30f, std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::quiet_NaN()})
            {
                const float kept = data[(size_t) at];
                data[(size_t) at] = x;
                ASSERT_FALSE(isSilent(data.data(), (size_t) length)) << at << " " << x;
                data[(size_t) at] = kept;
            }
    }
}
