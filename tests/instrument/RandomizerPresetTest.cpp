/*
 * Checks the preset that carries the step randomizer's settings: where its files live, what it
 * writes and how it reads incomplete or odd documents. Settings are put into stepRandomize,
 * written with toJson and read back with loadFromJson, using the file options throughout. A
 * missing key leaves a setting as it was, but a velocity range that is present is read from zero.
 * Validation turns away a document of another product.
 */
#include "instrument/presets/RandomizerPreset.h"

#include "foundation/files/Folders.h"
#include "foundation/json/Json.h"

#include <gtest/gtest.h>

using namespace TQ;
using TQ::Audio::Plugins::Tambrix::Randomizer::Preset;

TEST(RandomizerPreset, FoldersProductAndArchive)
{
    Preset preset;
    EXPECT_EQ(preset.getProductName(), "Tambrix Step Randomizer");
    EXPECT_EQ(preset.getUserFolder(), Files::getDocumentsFolder().getChildFile("Step Randomizer"));
    EXPECT_EQ(preset.getFolder(), Files::getAppDataFolder().getChildFile("Step Randomizer"));
    EXPECT_EQ(preset.getFactoryArchive().fileName, "RandomizerPresets.zip");
    EXPECT_EQ(preset.getVersion(), Version(0, 0, 0));
}

TEST(RandomizerPreset, SavesTheSettingsUnderRandomizeAndLoadsThemBack)
{
    Preset preset;
    auto& s = preset.stepRandomize;
    s.triggerChance = 0.25f;
    s.noteOnOff = false;
    s.possibleSlices = {3, 5};
    // Saved as null, not as an empty array, and it has to load back as an empty list.
    s.possibleNotes = {};
    s.velocityRange = {0.2f, 0.9f};
    s.currentPage = 2;
    const auto j = preset.toJson(ReflectorOptions::file());
    EXPECT_EQ(j["product"], "Tambrix Step Randomizer");
    const auto& r = j.at("Randomize");
    for (const char* key : {"noteOnOff", "onlyFillEmpty", "slice", "noteNumbers", "velocity", "currentPage",
                            "triggerChance", "spacing", "possibleSlices", "possibleNotes", "velocityRange"})
        EXPECT_TRUE(r.contains(key)) << key;
    EXPECT_TRUE(r["possibleNotes"].is_null()); // an empty list
    EXPECT_EQ(r["possibleSlices"], nlohmann::json::parse(R"([{"value": 3}, {"value": 5}])"));

    Preset loaded;
    // Filled beforehand, so the list can only end up empty if the null in the document clears it.
    loaded.stepRandomize.possibleNotes = {1, 2};
    ASSERT_TRUE(loaded.loadFromJson(j, ReflectorOptions::file()));
    const auto& l = loaded.stepRandomize;
    EXPECT_EQ(l.triggerChance, 0.25f);
    EXPECT_FALSE(l.noteOnOff);
    EXPECT_EQ(l.possibleSlices, (std::vector<int>{3, 5}));
    EXPECT_TRUE(l.possibleNotes.empty());
    EXPECT_EQ(l.velocityRange, juce::Range<float>(0.2f, 0.9f));
    EXPECT_EQ(l.currentPage, 2);
}

TEST(RandomizerPreset, AVelocityRangeIsReadFromZeroAndItsEndRaisedToItsStart)
{
    // A missing or unreadable bound counts as 0, and an end below the start is then raised to it.
    // With only a start of 0.3 the end is 0 and becomes 0.3, while "0.4" as text is read as a
    // number and "x" is not.
    const struct
    {
        const char* range;
        float start, end;
    } cases[] = {
        {R"({"start": 0.8, "end": 0.2})", 0.8f, 0.8f},
        {R"({"end": 0.7})", 0.0f, 0.7f},
        {R"({"start": 0.3})", 0.3f, 0.3f},
        {R"({})", 0.0f, 0.0f},
        {R"({"start": "0.4", "end": "x"})", 0.4f, 0.4f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.range);
        Preset preset;
        // Neither bound is 0, so anything kept from the old range would show in the result.
        preset.stepRandomize.velocityRange = {0.5f, 0.6f};
        nlohmann::json j = {{"Randomize", {{"velocityRange", nlohmann::json::parse(c.range)}}}};
        preset.loadFromJson(j, ReflectorOptions::file());
        EXPECT_EQ(preset.stepRandomize.velocityRange, juce::Range<float>(c.start, c.end));
    }
}

TEST(RandomizerPreset, MissingKeysKeepTheSettings)
{
    Preset preset;
    preset.stepRandomize.velocityRange = {0.5f, 0.6f};
    preset.stepRandomize.spacing = 0.9f;
    // This document has no Randomize section at all; the next has one that holds a single key.
    // Both must leave the other settings alone.
    preset.loadFromJson({{"name", "x"}}, ReflectorOptions::file());
    preset.loadFromJson({{"Randomize", {{"slice", false}}}}, ReflectorOptions::file());
    EXPECT_EQ(preset.stepRandomize.velocityRange, juce::Range<float>(0.5f, 0.6f));
    EXPECT_EQ(preset.stepRandomize.spacing, 0.9f);
    EXPECT_FALSE(preset.stepRandomize.slice);
}

TEST(RandomizerPreset, OnlyDocumentsOfItsOwnProductAreValid)
{
    Preset preset;
    EXPECT_TRUE(preset.validate({{"version", "0.0.1"}, {"product", "Tambrix Step Randomizer"}}));
    // Its version is above the preset's own 0.0.0, as is the accepted one's, so the product name
    // makes the difference.
    EXPECT_FALSE(preset.validate({{"version", "1.6.2"}, {"product", "Tambrix"}}));
}
