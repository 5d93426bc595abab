#include "DspTestHelpers.h"
#include "foundation/resources/Binaries.h"
#include "sampler/filters/IRConvolver.h"
#include "support/TestSupport.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <tuple>
#include <utility>

using TQ::Audio::Filters::IRConvolver;
using TQ::Audio::Filters::PartitionedImplementation;
using TQ::Audio::Filters::SharedResponse;
using TQ::Audio::Filters::Partitioned::Config;

namespace
{
constexpr double rate = 48000.0;

// A decaying noise response, different per channel, like a small room.
juce::AudioBuffer<float> makeResponse(int length, int channels = 2)
{
    auto r = TQ::Test::noise(channels, length, 100u + (unsigned) length);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < length; ++i)
            r.setSample(c, i, r.getSample(c, i) * (float) std::exp(-3.0 * i / juce::jmax(1, length)));
    return r;
}

// y = x * h written out, in double.
std::vector<double> directConvolution(const float* x, int n, const float* h, int m)
{
    std::vector<double> y((size_t) n, 0.0);
    for (int i = 0; i < n; ++i)
    {
        double sum = 0.0;
        const int kMax = juce::jmin(i, m - 1);
        for (int k = 0; k <= kMax; ++k)
            sum += (double) h[k] * (double) x[i - k];
        y[(size_t) i] = sum;
    }
    return y;
}

struct Sequence
{
    const char* name;
    int maxBlock;
    int fixed; // 0: random sizes from 1 to maxBlock
};

void PrintTo(const Sequence& s, std::ostream* os)
{
    *os << s.name;
}

using ConvolutionCase = std::tuple<int, Sequence>;

class ConvolverAgainstDirect : public testing::TestWithParam<ConvolutionCase>
{
};

// Convolves noise in calls of the sequence's sizes and compares both
// channels with the direct convolution.
void expectCloseToDirect(int irLength, const Sequence& sequence, int staggerIndex = 0, int staggerCount = 1)
{
    const int n = irLength + 4000;
    const auto input = TQ::Test::noise(2, n, 7);

    IRConvolver convolver;
    convolver.setTailStagger(staggerIndex, staggerCount);
    convolver.setImpulseResponse(makeResponse(irLength), rate);
    convolver.prepare({rate, (juce::uint32) sequence.maxBlock, 2});
    auto* backEnd = dynamic_cast<PartitionedImplementation*>(convolver.getBackEnd());
    ASSERT_NE(backEnd, nullptr);
    const auto& normalised = backEnd->getResponse();
    ASSERT_EQ(normalised.getNumSamples(), irLength);

    auto output = input;
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> size(1, sequence.maxBlock);
    for (int start = 0; start < n;)
    {
        const int count = juce::jmin(n - start, sequence.fixed > 0 ? sequence.fixed : size(rng));
        juce::AudioBuffer<float> view(output.getArrayOfWritePointers(), 2, start, count);
        convolver.process(view);
        start += count;
    }

    for (int c = 0; c < 2; ++c)
    {
        const auto reference =
            directConvolution(input.getReadPointer(c), n, normalised.getReadPointer(c), normalised.getNumSamples());
        double peak = 0.0, error = 0.0;
        for (int i = 0; i < n; ++i)
        {
            peak = std::max(peak, std::abs(reference[(size_t) i]));
            error = std::max(error, std::abs(reference[(size_t) i] - output.getSample(c, i)));
        }
        ASSERT_GT(peak, 0.0);
        EXPECT_LE(error / peak, 1e-5) << "channel " << c;
    }
}

TEST_P(ConvolverAgainstDirect, StaysWithinOnePartInTenToTheFive)
{
    const auto [irLength, sequence] = GetParam();
    expectCloseToDirect(irLength, sequence);
}

INSTANTIATE_TEST_SUITE_P(Table, ConvolverAgainstDirect,
                         testing::Combine(testing::Values(1, 31, 64, 65, 512, 513, 18892),
                                          testing::Values(Sequence{"fixed64", 64, 64}, Sequence{"fixed512", 512, 512},
                                                          Sequence{"random512", 512, 0}, Sequence{"random64", 64, 0},
                                                          Sequence{"beyondPrepared", 64, 1000})),
                         [](const auto& info) {
                             return "ir" + std::to_string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

// A response long enough for several tail partitions at both block sizes
// (the tail starts at 2048 samples at blocks of 64, at 16384 at 512), fed in
// calls of every size.
INSTANTIATE_TEST_SUITE_P(LongResponse, ConvolverAgainstDirect,
                         testing::Combine(testing::Values(41000),
                                          testing::Values(Sequence{"random512", 512, 0}, Sequence{"random64", 64, 0})),
                         [](const auto& info) {
                             return "ir" + std::to_string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

// Responses that end just past the start of every stage and inside it, at
// the layouts of blocks of 64 and of 512, and on both sides of every length
// where the layout changes (one more stage, or other sizes; below it the
// stages before grow by partitions instead).
std::vector<int> stageLengths(int maxBlock)
{
    constexpr int longest = 30000;
    std::set<int> lengths;
    for (const auto& stage : Config::layoutFor(maxBlock, longest))
        for (int length : {stage.start + 1, stage.start + stage.size + stage.size / 2})
            lengths.insert(length);
    // Layouts change only where a partition count or a stage start does: at
    // lengths one past a multiple of the head's partition (maxBlock here).
    std::vector<int> sizes{maxBlock};
    for (int length = 1; length <= longest; length += maxBlock)
    {
        std::vector<int> now;
        for (const auto& stage : Config::layoutFor(maxBlock, length))
            now.push_back(stage.size);
        if (now != sizes)
        {
            lengths.insert({length - 1, length});
            sizes = now;
        }
    }
    lengths.erase(0);
    lengths.erase(1);
    return {lengths.begin(), lengths.upper_bound(longest)};
}

TEST(PartitionedLayout, StageLengthsReachSeveralStages)
{
    for (auto [maxBlock, stages] : {std::pair{64, 3u}, std::pair{256, 2u}, std::pair{512, 2u}})
    {
        size_t most = 0;
        for (int length : stageLengths(maxBlock))
            most = std::max(most, Config::layoutFor(maxBlock, length).size());
        EXPECT_GE(most, stages) << maxBlock;
    }
}

auto lengthName = [](const auto& info) {
    return "ir" + std::to_string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
};

INSTANTIATE_TEST_SUITE_P(StagesAt64, ConvolverAgainstDirect,
                         testing::Combine(testing::ValuesIn(stageLengths(64)),
                                          testing::Values(Sequence{"fixed64", 64, 64}, Sequence{"random64", 64, 0},
                                                          Sequence{"beyondPrepared", 64, 1000})),
                         lengthName);

INSTANTIATE_TEST_SUITE_P(StagesAt256, ConvolverAgainstDirect,
                         testing::Combine(testing::ValuesIn(stageLengths(256)),
                                          testing::Values(Sequence{"random256", 256, 0})),
                         lengthName);

INSTANTIATE_TEST_SUITE_P(StagesAt512, ConvolverAgainstDirect,
                         testing::Combine(testing::ValuesIn(stageLengths(512)),
                                          testing::Values(Sequence{"fixed512", 512, 512},
                                                          Sequence{"random512", 512, 0},
                                                          Sequence{"beyondPrepared", 512, 3000})),
                         lengthName);

// Tails started part-way into their first block (as the send reverbs run
// them) are the same convolution: every place of two and of three
// convolvers, with one tail partition and with several.
using StaggerCase = std::tuple<int, Sequence, std::pair<int, int>>;

class StaggeredTailAgainstDirect : public testing::TestWithParam<StaggerCase>
{
};

TEST_P(StaggeredTailAgainstDirect, StaysWithinOnePartInTenToTheFive)
{
    const auto [irLength, sequence, place] = GetParam();
    expectCloseToDirect(irLength, sequence, place.first, place.second);
}

INSTANTIATE_TEST_SUITE_P(Table, StaggeredTailAgainstDirect,
                         testing::Combine(testing::Values(3500, 41000),
                                          testing::Values(Sequence{"fixed64", 64, 64}, Sequence{"random64", 64, 0},
                                                          Sequence{"random512", 512, 0},
                                                          Sequence{"beyondPrepared", 64, 1000}),
                                          testing::Values(std::pair{1, 2}, std::pair{0, 2}, std::pair{2, 3})),
                         [](const auto& info) {
                             const auto place = std::get<2>(info.param);
                             return "ir" + std::to_string(std::get<0>(info.param)) + "_" +
                                    std::get<1>(info.param).name + "_place" + std::to_string(place.first) + "of" +
                                    std::to_string(place.second);
                         });

TEST(IRConvolver, StaggeredChannelsStartEveryStageAtSpreadPhases)
{
    // Two convolvers of two channels at blocks of 64: every later stage's
    // channels start at quarters of its block (rounded down to the head's 64),
    // in the order room 0, plate 0, room 1, plate 1.
    std::array<IRConvolver, 2> convolvers;
    for (int i = 0; i < 2; ++i)
    {
        convolvers[(size_t) i].setTailStagger(i, 2);
        convolvers[(size_t) i].setImpulseResponse(makeResponse(30000), rate);
        convolvers[(size_t) i].prepare({rate, 64, 2});
    }
    const auto& first = dynamic_cast<PartitionedImplementation&>(*convolvers[0].getBackEnd()).getProcessor(0);
    ASSERT_GE(first.numStages(), 3);
    for (int s = 1; s < first.numStages(); ++s)
    {
        const int size = Config::layoutFor(64, 30000)[(size_t) s].size;
        std::vector<int> phases, expected;
        for (int c = 0; c < 2; ++c)
            for (auto& convolver : convolvers)
            {
                auto& backEnd = dynamic_cast<PartitionedImplementation&>(*convolver.getBackEnd());
                phases.push_back(backEnd.getProcessor(c).getStagePhase(s));
                expected.push_back((int) phases.size() - 1);
            }
        for (auto& e : expected)
            e = e * size / 4 / 64 * 64;
        EXPECT_EQ(phases, expected) << "stage " << s;
    }
}

// Every layout: stages of growing powers of two, each beginning 2·L into the
// response where the one before ends, the last covering the response, no
// partition beyond 64 head partitions or 8192 samples.
TEST(PartitionedLayout, StagesFollowOnAndCoverTheResponse)
{
    for (int maxBlock : {1, 16, 64, 100, 512, 2048, 4096, 10000})
        for (int length : {0, 1, 64, 511, 512, 513, 2049, 6000, 18892, 41000, 101808, 400000})
        {
            const auto layout = Config::layoutFor(maxBlock, length);
            ASSERT_FALSE(layout.empty());
            const int b = juce::nextPowerOfTwo(juce::jmax(16, maxBlock));
            EXPECT_EQ(layout[0].size, b);
            EXPECT_EQ(layout[0].start, 0);
            for (size_t s = 0; s < layout.size(); ++s)
            {
                const auto& stage = layout[s];
                EXPECT_TRUE(juce::isPowerOfTwo(stage.size));
                EXPECT_LE(stage.size, juce::jmax(b, juce::jmin(64 * b, 8192)));
                EXPECT_GE(stage.partitions, 1);
                if (s > 0)
                {
                    EXPECT_GT(stage.size, layout[s - 1].size);
                    EXPECT_EQ(stage.start, 2 * stage.size);
                    EXPECT_EQ(layout[s - 1].start + layout[s - 1].partitions * layout[s - 1].size, stage.start);
                }
            }
            const auto& last = layout.back();
            EXPECT_GE(last.start + last.partitions * last.size, length) << maxBlock << " " << length;
            EXPECT_LT(last.start + (last.partitions - 1) * last.size, juce::jmax(1, length))
                << maxBlock << " " << length;
        }
}

// reset forgets every stage's history and returns it to its phase: the same
// input then gives the same output, to the bit, as from a fresh processor.
TEST(PartitionedProcessor, ResetStartsOverAsNew)
{
    using TQ::Audio::Filters::Partitioned::Processor;
    const auto response = makeResponse(30000, 1);
    const auto input = TQ::Test::noise(1, 40000, 9);
    auto config = std::make_shared<const Config>(64, 30000);
    Processor processor(config, response.getReadPointer(0), 30000, 1, 4);
    ASSERT_GE(processor.numStages(), 3);

    auto run = [&] {
        std::vector<float> out(input.getReadPointer(0), input.getReadPointer(0) + input.getNumSamples());
        std::mt19937 rng(4);
        std::uniform_int_distribution<int> size(1, 200);
        for (int start = 0; start < (int) out.size();)
        {
            const int count = juce::jmin((int) out.size() - start, size(rng));
            processor.process(out.data() + start, count);
            start += count;
        }
        return out;
    };
    const auto first = run();
    processor.reset();
    EXPECT_EQ(run(), first);
}

// The later stages sum a share of the bins over every partition on each
// call. With the head's part of the response silent (its output then exact
// zeros) what comes out is the stages' alone, which must not depend on how
// the calls cut the input: calls of any length against calls of one head
// partition, to the bit, through many wraps of every stage's ring, at
// several phases and for stages whose last chunk is short.
TEST(PartitionedProcessor, StageSharesGiveTheSameSumsForCallsOfAnyLength)
{
    using TQ::Audio::Filters::Partitioned::Processor;
    struct Case
    {
        int maxBlock, length, place, places;
    };
    for (const auto& c : {Case{64, 30000, 0, 1}, Case{64, 30000, 3, 4}, Case{16, 3000, 1, 2}, Case{512, 20000, 1, 3}})
    {
        SCOPED_TRACE(testing::Message() << c.maxBlock << " " << c.length << " " << c.place << "/" << c.places);
        auto config = std::make_shared<const Config>(c.maxBlock, c.length);
        ASSERT_GE(config->numStages(), 2);
        auto response = makeResponse(c.length, 1);
        const int headEnd = config->stage(1).start;
        response.clear(0, 0, headEnd);
        const auto input = TQ::Test::noise(1, 12 * c.length, 17);

        auto run = [&](bool anyLength) {
            Processor processor(config, response.getReadPointer(0), c.length, c.place, c.places);
            std::vector<float> out(input.getReadPointer(0), input.getReadPointer(0) + input.getNumSamples());
            std::mt19937 rng(8);
            std::uniform_int_distribution<int> size(1, 3 * c.maxBlock);
            for (int start = 0; start < (int) out.size();)
            {
                const int count = juce::jmin((int) out.size() - start, anyLength ? size(rng) : config->partitionSize());
                processor.process(out.data() + start, count);
                start += count;
            }
            return out;
        };
        const auto even = run(false);
        const auto any = run(true);
        for (size_t i = 0; i < even.size(); ++i)
            ASSERT_EQ(even[i], any[i]) << "sample " << i;
        // And the stages did give something.
        EXPECT_GT(*std::max_element(even.begin() + 4 * headEnd, even.end()), 0.01f);
    }
}

TEST(IRConvolver, NormalisesTheLoudestChannelToAnEighth)
{
    juce::AudioBuffer<float> response(2, 8);
    response.clear();
    response.setSample(0, 0, 2.0f); // energy 4
    response.setSample(1, 3, 1.0f); // energy 1
    EXPECT_FLOAT_EQ(PartitionedImplementation::normalisationGain(response), 0.0625f);

    IRConvolver convolver;
    convolver.setImpulseResponse(response, rate);
    convolver.prepare({rate, 64, 2});
    const auto& held = dynamic_cast<PartitionedImplementation&>(*convolver.getBackEnd()).getResponse();
    EXPECT_FLOAT_EQ(held.getSample(0, 0), 0.125f);
    EXPECT_FLOAT_EQ(held.getSample(1, 3), 0.0625f);

    juce::AudioBuffer<float> silent(2, 8);
    silent.clear();
    EXPECT_FLOAT_EQ(PartitionedImplementation::normalisationGain(silent), 1.0f);
}

TEST(IRConvolver, BuildsNoBackEndBelowTwentyTwoKilohertz)
{
    IRConvolver convolver;
    convolver.setImpulseResponse(makeResponse(100), rate);
    EXPECT_FALSE(convolver.hasBackEnd()); // stored only until the first preparation
    convolver.prepare({16000.0, 64, 2});
    EXPECT_FALSE(convolver.hasBackEnd());

    convolver.prepare({rate, 64, 2});
    auto* built = convolver.getBackEnd();
    ASSERT_NE(built, nullptr);
    convolver.prepare({16000.0, 64, 2}); // the previous back end stays
    EXPECT_EQ(convolver.getBackEnd(), built);

    IRConvolver empty;
    empty.prepare({rate, 64, 2});
    EXPECT_FALSE(empty.hasBackEnd());
    auto buffer = TQ::Test::noise(2, 64, 1);
    const auto original = buffer;
    empty.process(buffer);
    EXPECT_EQ(buffer.getSample(0, 10), original.getSample(0, 10));
}

struct RateCase
{
    double responseRate, hostRate;
    int frames;
};

void PrintTo(const RateCase& c, std::ostream* os)
{
    *os << c.responseRate << " to " << c.hostRate;
}

class IRConvolverRates : public testing::TestWithParam<RateCase>
{
};

TEST_P(IRConvolverRates, ConvertTheResponseToTheHostRate)
{
    const auto p = GetParam();
    IRConvolver convolver;
    convolver.setImpulseResponse(makeResponse(32), p.responseRate);
    convolver.prepare({p.hostRate, 128, 2});
    auto* backEnd = dynamic_cast<PartitionedImplementation*>(convolver.getBackEnd());
    ASSERT_NE(backEnd, nullptr);
    EXPECT_EQ(backEnd->getResponse().getNumSamples(), p.frames);
    EXPECT_EQ(convolver.getResponse().getNumSamples(), 32); // the original stays as loaded
}

INSTANTIATE_TEST_SUITE_P(Table, IRConvolverRates,
                         testing::Values(RateCase{96000.0, 48000.0, 16}, RateCase{96000.0, 96000.0, 32},
                                         RateCase{96000.0, 44100.0, 15}, RateCase{48000.0, 96000.0, 64}));

TEST(IRConvolver, EveryPreparationStartsAFreshTail)
{
    IRConvolver convolver;
    convolver.setImpulseResponse(makeResponse(2000), rate);
    convolver.prepare({rate, 256, 2});
    juce::AudioBuffer<float> block(2, 256);
    block.clear();
    block.setSample(0, 0, 1.0f);
    convolver.process(block);
    auto* first = convolver.getBackEnd();

    convolver.prepare({rate, 256, 2});
    EXPECT_NE(convolver.getBackEnd(), first);
    block.clear();
    convolver.process(block);
    EXPECT_EQ(block.getMagnitude(0, 256), 0.0f);
}

TEST(IRConvolver, OneChannelSpecUsesTheFirstResponseChannelOnly)
{
    juce::AudioBuffer<float> response(2, 4);
    response.clear();
    response.setSample(0, 1, 1.0f);
    response.setSample(1, 2, 1.0f);
    IRConvolver convolver;
    convolver.setImpulseResponse(response, rate);
    convolver.prepare({rate, 64, 1});
    juce::AudioBuffer<float> block(2, 64);
    block.clear();
    block.setSample(0, 0, 1.0f);
    block.setSample(1, 0, 1.0f);
    convolver.process(block);
    EXPECT_FLOAT_EQ(block.getSample(0, 1), 0.125f);
    // Nothing from the second channel's response (its 0.125 would land here);
    // within the transforms' rounding, as every result of the convolver.
    EXPECT_NEAR(block.getSample(0, 2), 0.0f, 1e-5f);
    EXPECT_EQ(block.getSample(1, 0), 1.0f); // the second channel is not touched
}

juce::MemoryBlock wavData(const juce::AudioBuffer<float>& audio, double sampleRate)
{
    juce::MemoryBlock data;
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(
            new juce::MemoryOutputStream(data, false), sampleRate, (unsigned) audio.getNumChannels(), 24, {}, 0));
        writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples());
    }
    return data;
}

TEST(IRConvolver, ReadsAResponseFromAudioFileData)
{
    const auto response = makeResponse(500);
    const auto data = wavData(response, 96000.0);
    IRConvolver convolver;
    EXPECT_TRUE(convolver.loadImpulseResponse(data.getData(), data.getSize()));
    EXPECT_EQ(convolver.getResponseRate(), 96000.0);
    ASSERT_EQ(convolver.getResponse().getNumChannels(), 2);
    ASSERT_EQ(convolver.getResponse().getNumSamples(), 500);
    EXPECT_NEAR(convolver.getResponse().getSample(1, 10), response.getSample(1, 10), 1e-6f);

    // More channels than the sampler takes from any file: refused, not allocated.
    const auto wide = wavData(makeResponse(16, 9), 48000.0);
    EXPECT_FALSE(convolver.loadImpulseResponse(wide.getData(), wide.getSize()));
    EXPECT_EQ(convolver.getResponse().getNumChannels(), 0);

    const char garbage[] = "not an audio file at all, just some text";
    EXPECT_FALSE(convolver.loadImpulseResponse(garbage, sizeof(garbage)));
    EXPECT_EQ(convolver.getResponseRate(), 0.0);
    EXPECT_EQ(convolver.getResponse().getNumChannels(), 0);
    convolver.prepare({rate, 64, 2});
    EXPECT_FALSE(convolver.hasBackEnd());
}

TEST(IRConvolver, ReadsAResponseFromAnEmbeddedResource)
{
    static const auto data = wavData(makeResponse(64), 48000.0);
    const char* resourceNames[] = {"TestRoom_wav"};
    const char* fileNames[] = {"TestRoom.wav"};
    TQ::Binaries::registerBinaries(
        resourceNames, fileNames, 1,
        [](const char*, int& size)
        {
            size = (int) data.getSize();
            return static_cast<const char*>(data.getData());
        },
        "BinaryData");

    IRConvolver convolver;
    EXPECT_TRUE(convolver.loadImpulseResponse(juce::String("TestRoom.wav")));
    EXPECT_EQ(convolver.getResponse().getNumSamples(), 64);
    EXPECT_FALSE(convolver.loadImpulseResponse(juce::String("Missing.wav")));
    EXPECT_EQ(convolver.getResponse().getNumSamples(), 0);
}

// The JUCE back end loads on its own thread; once it has, an impulse brings
// the response back (with JUCE's own normalisation).
TEST(IRConvolver, JuceBackEndConvolvesOnceItHasLoaded)
{
    const auto response = makeResponse(300);
    IRConvolver convolver(IRConvolver::juceBackEnd);
    convolver.setImpulseResponse(response, rate);
    convolver.prepare({rate, 512, 2});
    ASSERT_NE(dynamic_cast<TQ::Audio::Filters::JuceImplementation*>(convolver.getBackEnd()), nullptr);

    juce::AudioBuffer<float> block(2, 1024); // larger than prepared: fed in two pieces
    bool heard = false;
    for (int attempt = 0; attempt < 400 && !heard; ++attempt)
    {
        block.clear();
        block.setSample(0, 0, 1.0f);
        convolver.process(block);
        heard = block.getSample(0, 0) != 0.0f;
        if (!heard)
            juce::Thread::sleep(5);
    }
    ASSERT_TRUE(heard);
    double dot = 0, a = 0, b = 0;
    for (int i = 0; i < 300; ++i)
    {
        dot += block.getSample(0, i) * response.getSample(0, i);
        a += block.getSample(0, i) * block.getSample(0, i);
        b += response.getSample(0, i) * response.getSample(0, i);
    }
    EXPECT_GT(dot / std::sqrt(a * b), 0.999);
}

// Convolvers given the same response at the same rate and layout hold one
// normalised response and one set of transformed partitions between them;
// another rate, layout or response gets its own. What they share outlives
// the convolver that made it and goes with the last one.
TEST(IRConvolver, SameResponsesShareTheirSpectraBeyondTheFirstOwner)
{
    const int alreadyShared = SharedResponse::getNumShared();
    const auto response = makeResponse(30000);
    auto nudged = response;
    nudged.setSample(1, 29999, nudged.getSample(1, 29999) * 0.5f);

    auto first = std::make_unique<IRConvolver>();
    auto second = std::make_unique<IRConvolver>();
    IRConvolver otherRate, otherLayout, otherResponse;
    for (auto* c : {first.get(), second.get(), &otherRate, &otherLayout})
        c->setImpulseResponse(response, rate);
    otherResponse.setImpulseResponse(nudged, rate);
    first->prepare({rate, 256, 2});
    second->prepare({rate, 256, 2});
    otherRate.prepare({44100.0, 256, 2});
    otherLayout.prepare({rate, 64, 2});
    otherResponse.prepare({rate, 256, 2});

    const auto backEnd = [](const IRConvolver& c) -> const PartitionedImplementation& {
        return dynamic_cast<const PartitionedImplementation&>(*c.getBackEnd());
    };
    ASSERT_NE(backEnd(*first).getShared(), nullptr);
    EXPECT_EQ(backEnd(*first).getShared(), backEnd(*second).getShared());
    for (int c = 0; c < 2; ++c)
        EXPECT_EQ(backEnd(*first).getProcessor(c).getResponse(), backEnd(*second).getProcessor(c).getResponse());
    for (const auto* other : {&otherRate, &otherLayout, &otherResponse})
        EXPECT_NE(backEnd(*other).getShared(), backEnd(*first).getShared());
    EXPECT_EQ(SharedResponse::getNumShared(), alreadyShared + 4);

    // The maker goes (and something else takes its memory): the other keeps
    // convolving right.
    first.reset();
    std::vector<std::vector<float>> scribble;
    for (size_t size = 1024; size <= (1u << 19); size *= 2)
        scribble.emplace_back(size, 1.0e6f);
    EXPECT_EQ(SharedResponse::getNumShared(), alreadyShared + 4);
    const int n = 40000;
    const auto input = TQ::Test::noise(2, n, 5);
    auto output = input;
    for (int start = 0; start < n; start += 256)
    {
        juce::AudioBuffer<float> view(output.getArrayOfWritePointers(), 2, start, juce::jmin(256, n - start));
        second->process(view);
    }
    const auto& normalised = backEnd(*second).getResponse();
    for (int c = 0; c < 2; ++c)
    {
        const auto reference = directConvolution(input.getReadPointer(c), n, normalised.getReadPointer(c),
                                                 normalised.getNumSamples());
        double peak = 0.0, error = 0.0;
        for (int i = 0; i < n; ++i)
        {
            peak = std::max(peak, std::abs(reference[(size_t) i]));
            error = std::max(error, std::abs(reference[(size_t) i] - output.getSample(c, i)));
        }
        EXPECT_LE(error / peak, 1e-5) << "channel " << c;
    }

    second.reset();
    EXPECT_EQ(SharedResponse::getNumShared(), alreadyShared + 3);
}

TEST(IRConvolver, ProcessingDoesNotAllocate)
{
    IRConvolver convolver;
    convolver.setImpulseResponse(makeResponse(5000), rate);
    convolver.prepare({rate, 256, 2});
    auto storage = TQ::Test::noise(2, 4096, 8);
    TQ::Test::AllocationCounter counter;
    for (int size : {1, 256, 100, 255, 4096, 3, 256, 256, 700})
    {
        juce::AudioBuffer<float> view(storage.getArrayOfWritePointers(), 2, 0, size);
        convolver.process(view);
    }
    EXPECT_EQ(counter.count(), 0);
}

// Every stage's transforms (up to the largest partition, 8192, taken at
// blocks of 256) and sums run in these calls: none of them allocates, FFTW's
// own execution included.
TEST(IRConvolver, NoStageAllocatesWhileProcessing)
{
    for (int maxBlock : {64, 256, 512})
    {
        IRConvolver convolver;
        convolver.setImpulseResponse(makeResponse(101808), rate); // as long as the plate
        convolver.prepare({rate, (juce::uint32) maxBlock, 2});
        ASSERT_GE(Config::layoutFor(maxBlock, 101808).size(), 2u);
        auto storage = TQ::Test::noise(2, 4096, 8);
        TQ::Test::AllocationCounter counter;
        const int sizes[] = {1, maxBlock, 100, maxBlock - 1, 4096, 3, maxBlock, 700};
        for (int done = 0, i = 0; done < 40000; done += sizes[i % 8], ++i)
        {
            juce::AudioBuffer<float> view(storage.getArrayOfWritePointers(), 2, 0, sizes[i % 8]);
            convolver.process(view);
        }
        EXPECT_EQ(counter.count(), 0) << maxBlock;
    }
}
} // namespace
