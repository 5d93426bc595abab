// The registry over the fixture unit, registered under categories of the
// tests' own (the program's categories were registered before main).

#include "TestResourceUnit.h"
#include "foundation/resources/Binaries.h"

#include <gtest/gtest.h>

using namespace TQ::Binaries;

namespace
{
const juce::String category = "RegistryTest";

class Registry : public ::testing::Test
{
protected:
    // Registers the unit once for the whole suite. The tests share this category and must leave it
    // unchanged, so the one that registers more uses another category.
    static void SetUpTestSuite()
    {
        registerBinaries(TestResourceUnit::namedResourceList, TestResourceUnit::originalFilenames,
                         TestResourceUnit::namedResourceListSize, &TestResourceUnit::getNamedTestResource, category);
    }

    // Asks the unit directly, past the registry, for the expected pointer and size. The argument
    // is a resource name such as "Main_json", not a file name, and `name` stays empty.
    static BinaryInfo fromUnit(const char* resourceName)
    {
        BinaryInfo info;
        info.data = TestResourceUnit::getNamedTestResource(resourceName, info.size);
        return info;
    }
};
} // namespace

TEST_F(Registry, FindsFilesByExactName)
{
    const auto main = getBinaryInfo("Main.json", category);
    EXPECT_EQ(main.name, "Main.json");
    // Comparing pointers shows that the registry hands out the unit's own bytes and not a copy.
    EXPECT_EQ(main.data, fromUnit("Main_json").data);
    EXPECT_EQ(main.size, fromUnit("Main_json").size);
    // Reading the data as a C string relies on the zero that the unit keeps after the file's
    // bytes.
    EXPECT_STREQ(main.data, "{\"layout\": \"main\"}\n");

    // The file is found by its real UTF-8 name, while the resource name has lost the accented
    // letter.
    EXPECT_EQ(getBinaryInfo(Resource{juce::String::fromUTF8("Caf\xc3\xa9.json"), category}).data, fromUnit("Caf_json").data);
    EXPECT_NE(getBinaryInfo("SRC-Syn_INST-FX_KIT-1_NAME-F#m7.flac", category).data, nullptr);

    // An empty file is there: a pointer to its trailing zero, size 0.
    const auto empty = getBinaryInfo("Empty.txt", category);
    ASSERT_NE(empty.data, nullptr);
    EXPECT_EQ(empty.size, 0);
    // Existence goes by the pointer and not by the size, or an empty file would count as missing.
    EXPECT_TRUE(exists({"Empty.txt", category}));
}

TEST_F(Registry, MissesGiveTheEmptyInfo)
{
    // Names and categories must match in case, the resource name is no substitute for the file
    // name, and an empty name or category matches nothing.
    const std::pair<juce::String, juce::String> misses[] = {
        {"main.json", category},    {"Main_json", category}, {"Main.json", "registrytest"},
        {"Main.json", "NoSuchOne"}, {"", category},          {"Main.json", ""},
    };
    // This is a copy, so the comparison after the loop shows whether a failed lookup added an
    // entry, as operator[] on a map would.
    const auto before = getCategory(category);
    for (const auto& [name, cat] : misses)
    {
        const auto info = getBinaryInfo(name, cat);
        EXPECT_EQ(info.data, nullptr) << name << " in " << cat;
        EXPECT_EQ(info.size, 0);
        EXPECT_TRUE(info.name.isEmpty());
        EXPECT_FALSE(exists({name, cat}));
    }
    EXPECT_EQ(getCategory(category).size(), before.size());
    EXPECT_TRUE(getCategory("NoSuchOne").empty());
}

TEST_F(Registry, LaterOfTwoEqualNamesWins)
{
    // The unit holds two files with this name; the later one has the resource name ending in 2.
    const auto brush = getBinaryInfo("VelocityBrush.png", category);
    EXPECT_EQ(brush.data, fromUnit("VelocityBrush_png2").data);
    // The size must come from the later file too: with the 11 bytes of "first brush" this text
    // would end at "second brus".
    EXPECT_EQ(std::string(brush.data, (size_t) brush.size), "second brush, longer");
    // The earlier one is reachable only through the unit's lookup.
    EXPECT_EQ(std::string(fromUnit("VelocityBrush_png").data), "first brush");
}

TEST_F(Registry, CategoryListsFilesInOrder)
{
    std::vector<juce::String> names;
    for (const auto& [key, info] : getCategory(category))
    {
        EXPECT_EQ(key, info.name);
        names.push_back(key);
    }
    // Ten files give nine names, since the two brushes share one. Capitals sort before small
    // letters, which puts "discord.svg" after "Youtube.svg".
    const std::vector<juce::String> expected = {"3Dot.svg",  juce::String::fromUTF8("Caf\xc3\xa9.json"),  "Drag to Midi.svg",
                                                "Empty.txt", "Main.json",          "SRC-Syn_INST-FX_KIT-1_NAME-F#m7.flac",
                                                "VelocityBrush.png", "Youtube.svg", "discord.svg"};
    // juce::String orders by code point, so the UTF-8 name sorts as "Café".
    EXPECT_EQ(names, expected);
}

TEST_F(Registry, SecondRegistrationAddsAndReplaces)
{
    // The two arrays are matched by index: "Extra.json" is a new name for known bytes, "Main.json"
    // is a name already taken, and the last resource is not in the unit.
    const char* const resourceNames[] = {"Main_json", "Youtube_svg", "NotInTheUnit"};
    const char* const fileNames[] = {"Extra.json", "Main.json", "Ghost.svg"};
    const juce::String other = "RegistryTestTwo";
    registerBinaries(TestResourceUnit::namedResourceList, TestResourceUnit::originalFilenames,
                     TestResourceUnit::namedResourceListSize, &TestResourceUnit::getNamedTestResource, other);
    // The order of the two registrations matters, as the later one wins "Main.json". The arrays
    // have no end mark, so the 3 must equal their length.
    registerBinaries(resourceNames, fileNames, 3, &TestResourceUnit::getNamedTestResource, other);

    EXPECT_EQ(getBinaryInfo("Extra.json", other).data, fromUnit("Main_json").data);
    EXPECT_EQ(getBinaryInfo("Main.json", other).data, fromUnit("Youtube_svg").data);
    // Replacing an entry must change its size along with its pointer.
    EXPECT_EQ(getBinaryInfo("Main.json", other).size, fromUnit("Youtube_svg").size);

    // A file the lookup does not answer is listed, but does not exist.
    EXPECT_EQ(getCategory(other).count("Ghost.svg"), 1u);
    EXPECT_EQ(getBinaryInfo("Ghost.svg", other).data, nullptr);
    EXPECT_EQ(getBinaryInfo("Ghost.svg", other).size, 0);
    EXPECT_FALSE(exists({"Ghost.svg", other}));
    // Of the three names two are new and one replaces an entry, so the nine files become eleven.
    EXPECT_EQ(getCategory(other).size(), getCategory(category).size() + 2);
}

TEST(ResourceDefaults, CategoryDefaultsToBinaryData)
{
    EXPECT_EQ(Resource{"Main.json"}.category, "BinaryData");
    // A BinaryInfo made without values looks like the one a failed lookup returns: null data and
    // size 0.
    const BinaryInfo none;
    EXPECT_EQ(none.data, nullptr);
    EXPECT_EQ(none.size, 0);
}
