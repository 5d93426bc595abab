/*
 * Checks the kit preset, which saves and loads the sampler's pads, parameters and note mapping.
 * Documents are built by hand or with toJson, loaded into a new SamplerPreset, and the result is
 * read from its samplerState. A load first puts the pads' mapping records back to their defaults,
 * keeps sixteen pads whatever the document lists, and tells the sampler state's listeners once. A
 * refused document changes nothing.
 */
#include "instrument/presets/SamplerPreset.h"

#include "foundation/files/Folders.h"
#include "foundation/json/Json.h"

#include <gtest/gtest.h>

using namespace TQ;
using TQ::Audio::Plugins::Tambrix::SamplerPreset;

namespace
{
// Builds pads that hold only a name, so padsNamed(4, "Few") lists Few0 to Few3. Starting from an
// explicit array keeps a count of 0 an empty list, not null.
nlohmann::json padsNamed(int count, const std::string& prefix)
{
    auto list = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"name", prefix + std::to_string(i)}});
    return {{"Pads", list}};
}

// Reads the mapping records of notes 36 to 51, one for each pad in order.
std::vector<int> padNotes(const SamplerPreset& kit)
{
    std::vector<int> notes;
    for (int pad = 0; pad < 16; ++pad)
        notes.push_back(kit.samplerState.noteMapping[36 + pad].number.load());
    return notes;
}

// Indexed by pad: entry 2 is 37, so note 38 is mapped to 37 by default.
const std::vector<int> defaultNotes{36, 38, 37, 39, 42, 46, 49, 51, 57, 55, 43, 41, 54, 40, 53, 56};
} // namespace

TEST(SamplerPreset, FoldersProductAndArchive)
{
    SamplerPreset kit;
    EXPECT_EQ(kit.getProductName(), "Tambrix Kit");
    EXPECT_EQ(kit.getUserFolder(), Files::getDocumentsFolder().getChildFile("Kits"));
    EXPECT_EQ(kit.getFolder(), Files::getAppDataFolder().getChildFile("Kits"));
    EXPECT_EQ(kit.getFactoryArchive().fileName, "FactoryKits.zip");
    EXPECT_TRUE(kit.validate({{"version", "1.0.0"}, {"product", "Tambrix Kit"}}));
}

TEST(SamplerPreset, AFileHoldsPadsParamsAndMappingAndOnlyTheFullStateTheSwitches)
{
    SamplerPreset kit;
    const auto file = kit.toJson(ReflectorOptions::file());
    for (const char* key : {"Pads", "Params", "Mapping", "dirty", "id", "name", "product", "version"})
        EXPECT_TRUE(file.contains(key)) << key;
    EXPECT_FALSE(file.contains("LiveEnable"));
    EXPECT_EQ(file["product"], "Tambrix Kit");
    EXPECT_EQ(file["Pads"]["Pads"].size(), 16u);
    EXPECT_EQ(file["Mapping"]["Mappings"].size(), 128u);

    const auto full = kit.toJson(ReflectorOptions::hostState());
    EXPECT_EQ(full["LiveEnable"], nlohmann::json::parse(R"({"aux": true, "master": true, "sampler": true})"));

    // A preset file leaves the switches alone; the full state sets them.
    SamplerPreset other;
    auto switchesOff = full;
    // Turns all three switches off, the opposite of the defaults, so that it shows which load
    // reads them.
    switchesOff["LiveEnable"] = {{"sampler", false}, {"aux", false}, {"master", false}};
    other.loadFromJson(switchesOff, ReflectorOptions::file());
    EXPECT_TRUE(other.samplerState.liveEnable.pointer->sampler.load());
    other.loadFromJson(switchesOff, ReflectorOptions::hostState());
    EXPECT_FALSE(other.samplerState.liveEnable.pointer->sampler.load());
    EXPECT_FALSE(other.samplerState.liveEnable.pointer->master.load());
}

TEST(SamplerPreset, EveryLoadStartsFromTheDefaultPadNotes)
{
    SamplerPreset kit;
    // Overwrites all 128 records, so those a load resets stand apart from those it leaves at 0.
    for (int note = 0; note < 128; ++note)
        kit.samplerState.noteMapping[note].number.store(0);

    kit.loadFromJson({{"name", "no mapping"}}, ReflectorOptions::file());
    EXPECT_EQ(padNotes(kit), defaultNotes);
    EXPECT_EQ(kit.samplerState.noteMapping[35].number.load(), 0); // only the pad records are reset

    // A short list sets the records it has; the pad records keep the defaults.
    nlohmann::json shortList = {{"Mapping", {{"Mappings", {{{"number", 60}, {"type", 1}}, {{"number", 61}}}}}}};
    kit.loadFromJson(shortList, ReflectorOptions::file());
    EXPECT_EQ(kit.samplerState.noteMapping[0].number.load(), 60);
    EXPECT_EQ(kit.samplerState.noteMapping[0].type.load(), 1);
    EXPECT_EQ(kit.samplerState.noteMapping[1].number.load(), 61);
    EXPECT_EQ(padNotes(kit), defaultNotes);
}

TEST(SamplerPreset, AKitKeepsSixteenPadsWhateverTheDocumentLists)
{
    // With 4 listed, pad 3 is renamed and pad 15 keeps its default name. With 20, the last four
    // are dropped, so pad 15 is Many15. An empty list leaves the default names.
    const struct
    {
        int listed;
        const char* pad3;
        const char* pad15;
    } cases[] = {{4, "Few3", "FX 2"}, {16, "All3", "All15"}, {20, "Many3", "Many15"}, {0, "Clap", "FX 2"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.listed);
        SamplerPreset kit;
        const std::string prefix = c.listed == 4 ? "Few" : c.listed == 16 ? "All" : "Many";
        kit.loadFromJson({{"Pads", padsNamed(c.listed, prefix)}}, ReflectorOptions::file());
        // Must hold before pads 3 and 15 are read.
        ASSERT_EQ(kit.samplerState.pads.size(), 16);
        EXPECT_EQ(kit.samplerState.pads[3].name, c.pad3);
        EXPECT_EQ(kit.samplerState.pads[15].name, c.pad15);
    }
}

TEST(SamplerPreset, ALoadTellsTheSamplerStateAndAFileRoundTrips)
{
    SamplerPreset kit;
    kit.samplerState.pads[2].name = "Rimshot";
    kit.samplerState.noteMapping[36 + 2].number.store(70); // reset by every load, so not kept
    kit.samplerState.noteMapping[100].number.store(7);
    const auto document = kit.toJson(ReflectorOptions::file());

    SamplerPreset loaded;
    int published = 0;
    Events::Listener counter;
    counter.callback = [&] { ++published; };
    // Added before the load and not yet notified, so the count is that of the load alone.
    loaded.samplerState.broadcaster.add(counter);
    ASSERT_TRUE(loaded.loadFromJson(document, ReflectorOptions::file()));
    EXPECT_EQ(published, 1);
    EXPECT_EQ(loaded.samplerState.pads[2].name, "Rimshot");
    EXPECT_EQ(loaded.samplerState.noteMapping[100].number.load(), 7);
    // Only the pads are compared, because the mapping is not meant to match: the 70 stored for
    // note 38 is reset by the load.
    EXPECT_EQ(loaded.toJson(ReflectorOptions::file())["Pads"], document["Pads"]);

    // A refused document never reaches the content.
    struct Strict : SamplerPreset
    {
        // Far above the version the document was saved with, which is what gets that document
        // refused.
        Version getVersion() const override { return {9, 0, 0}; }
    } strict;
    // The same counter now listens here too, so a count still at 1 means that the refused load
    // told no one.
    strict.samplerState.broadcaster.add(counter);
    strict.loadFromJson(document, ReflectorOptions::file());
    EXPECT_EQ(published, 1);
    // The default name stays, although the document says Rimshot.
    EXPECT_EQ(strict.samplerState.pads[2].name, "Rim");
}
