/*
 * Holds the default kit to a hand-written table of pad names, note mappings and layer samples. The
 * fixture builds one SamplerState through buildDefaultKit before its first test and deletes it
 * after the last; its tests only read that shared state, so their order does not matter. Expected
 * sample names come from looking a category and entry up in the sample catalogue, not from literal
 * file names. The last test leaves the shared kit alone and applies getPadInit to a pad of its
 * own.
 */
#include "instrument/state/DefaultKit.h"

#include "sampler/samples/FactoryLibrary.h"
#include "sampler/samples/SampleList.h"
#include "sampler/samples/SampleName.h"

#include "foundation/resources/Binaries.h"

#include <gtest/gtest.h>

using namespace TQ::Audio::Plugins::Tambrix;
namespace DrumSampler = TQ::Audio::DrumSampler;

namespace
{
// One pad's row. The row's position in the table is the pad index k, so reordering rows changes
// which pad they are compared with.
struct Layout
{
    const char* name;
    // The value stored in noteMapping[36 + k], not the pad's own note. Rim is row 2: its pad note
    // is 38, while note 38 maps to 37.
    int mappedNote;
    std::vector<std::pair<const char*, int>> layers; // category, entry (-1: the fixed kick body)
};

// The default kit as a drummer reads it: which pad sits on which note and
// what it plays.
const std::vector<Layout>& expectedKit()
{
    static const std::vector<Layout> kit = {
        {"Kick", 36, {{"BD-Body", -1}, {"BD-Hit", 1}}},
        {"Snare", 38, {{"Snare-Body", 1}, {"Snare-Hit", 1}}},
        {"Rim", 37, {{"Rim", 1}}},
        {"Clap", 39, {{"Clap", 1}}},
        {"Hi Hat Closed", 42, {{"Hat-Closed", 1}}},
        {"Hi Hat Open", 46, {{"Hat-Open", 1}}},
        {"Crash 1", 49, {{"Cymbal-Crash", 1}}},
        {"Ride", 51, {{"Cymbal-Ride", 1}}},
        {"Crash 2", 57, {{"Cymbal-Crash", 2}}},
        {"Tom Hi", 55, {{"Tom-Hi", 1}}},
        {"Tom Mid", 43, {{"Tom-Mid", 1}}},
        {"Tom Low", 41, {{"Tom-Lo", 1}}},
        {"Shaker", 54, {{"Shaker", 1}}},
        {"Triangle", 40, {{"Triangle", 1}}},
        {"FX 1", 53, {{"FX", 1}}},
        {"FX 2", 56, {{"FX", 2}}},
    };
    return kit;
}

// The kit lives behind a static pointer because gtest makes a new fixture object for each test;
// only static members carry over from one to the next.
struct DefaultKit : ::testing::Test
{
    static void SetUpTestSuite()
    {
        sampler = new DrumSampler::SamplerState();
        buildDefaultKit(*sampler);
    }
    static void TearDownTestSuite()
    {
        delete sampler;
        sampler = nullptr;
    }

    static DrumSampler::SamplerState* sampler;
};
DrumSampler::SamplerState* DefaultKit::sampler = nullptr;
} // namespace

TEST_F(DefaultKit, PadsNotesAndMapping)
{
    const auto& expected = expectedKit();
    // An assertion rather than an expectation, because the loop below indexes sixteen pads.
    ASSERT_EQ(sampler->pads.size(), 16);
    for (int k = 0; k < 16; ++k)
    {
        SCOPED_TRACE(expected[size_t(k)].name);
        const auto& pad = sampler->pads[k];
        EXPECT_EQ(pad.name, expected[size_t(k)].name);
        // Pad notes run on from 36 without gaps, so pad 15 has note 51. The current and the
        // default note must agree, as the kit is untouched since it was built.
        EXPECT_EQ(pad.params->note->get(), 36 + k);
        EXPECT_EQ(pad.params->note->defaultNote, 36 + k);
        EXPECT_EQ(sampler->noteMapping[36 + k].number.load(), expected[size_t(k)].mappedNote);
        EXPECT_EQ(sampler->noteMapping[36 + k].type.load(), 0);
    }
    // 35 and 52 are the notes just outside the pad range 36 to 51; 0 and 127 are the ends of the
    // note range.
    for (int n : {0, 35, 52, 60, 127})
        EXPECT_EQ(sampler->noteMapping[n].number.load(), n) << "notes off the pads map to themselves";
}

TEST_F(DefaultKit, LayersPlayTheirCategoryEntries)
{
    auto& catalogue = *DrumSampler::Sample::List::getInstance();
    for (int k = 0; k < 16; ++k)
    {
        const auto& layout = expectedKit()[size_t(k)];
        SCOPED_TRACE(layout.name);
        const auto& pad = sampler->pads[k];
        // Has to stop the test on a mismatch, since the loop takes its count from the table and
        // indexes the pad's layers with it.
        ASSERT_EQ(pad.layers.size(), layout.layers.size());
        for (size_t i = 0; i < layout.layers.size(); ++i)
        {
            const auto [category, entry] = layout.layers[i];
            const auto& layer = pad.layers[i];
            EXPECT_EQ(layer.category, category);
            const auto name = layer.sample.sample->getName();
            EXPECT_TRUE(TQ::Binaries::exists({name, DrumSampler::FactoryLibrary::category})) << name;
            // The fixed kick body is compared by file name and skips the catalogue, where -1 cast
            // to size_t would be a huge index.
            if (entry < 0)
            {
                EXPECT_EQ(name, DrumSampler::FactoryLibrary::kickBodyFileName);
                continue;
            }
            const auto& list = catalogue.getCategory(category);
            // Entries count from 0, so entry 1 is the second sample and needs a list of at least
            // two.
            ASSERT_GT(int(list.size()), entry) << "the factory library has the entry";
            EXPECT_EQ(name, list[size_t(entry)]->getName());
        }
    }
}

TEST_F(DefaultKit, KickBodyIsAKickBody)
{
    const auto fields = DrumSampler::parseSampleName(DrumSampler::FactoryLibrary::kickBodyFileName);
    EXPECT_EQ(fields.at("INST"), "BD");
    EXPECT_EQ(fields.at("TYPE"), "Body");
}

TEST(DefaultKitInit, AnEntryBeyondTheCategoryLeavesTheSample)
{
    DrumSampler::Pad pad;
    const auto before = pad.layers[0].sample.sample->getName();
    // The category is taken over even though the entry does not exist; only the sample stays as it
    // was.
    getPadInit("Triangle", 10000)(pad);
    EXPECT_EQ(pad.layers.size(), 1u);
    EXPECT_EQ(pad.layers[0].category, "Triangle");
    EXPECT_EQ(pad.layers[0].sample.sample->getName(), before);

    // The counter-check: an entry that exists does replace the sample on the same pad, so the
    // unchanged name above is not just an initialiser that does nothing.
    getPadInit("Rim", 1)(pad);
    EXPECT_NE(pad.layers[0].sample.sample->getName(), before);
}
