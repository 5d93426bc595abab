// The generated lookup units: the fixture unit (made from tests/.../fixtures,
// part of it by a build step) against the files on disk, and the program's own
// two units against each other.

#include "BinaryData.h"
#include "TambrixFactorySamples.h"
#include "TestResourceUnit.h"
#include "foundation/resources/Binaries.h"
#include "foundation/resources/ResourceNaming.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
// Reads from the source tree given by the build, so the embedded bytes are compared with the files
// on disk.
juce::File fixture(const juce::String& relative)
{
    return juce::File(TAMBRIX_SOURCE_DIR).getChildFile("tests/foundation/resources/fixtures").getChildFile(relative);
}

// Gives units with differently named lookup functions one shape, so that a loop can go over them.
// `names` and `files` are matched by index and `count` is the length of both; `lookup` returns the
// data and sets the size through its reference. The view owns nothing.
struct UnitView
{
    const char* const* names;
    const char* const* files;
    int count;
    const char* (*lookup)(const char*, int&);
};

const UnitView gui{BinaryData::namedResourceList, BinaryData::originalFilenames, BinaryData::namedResourceListSize,
                   &BinaryData::getNamedResource};
const UnitView samples{TambrixFactorySamples::namedResourceList, TambrixFactorySamples::originalFilenames,
                       TambrixFactorySamples::namedResourceListSize, &TambrixFactorySamples::getNamedSampleResource};
const UnitView testUnit{TestResourceUnit::namedResourceList, TestResourceUnit::originalFilenames,
                        TestResourceUnit::namedResourceListSize, &TestResourceUnit::getNamedTestResource};

// A missing name becomes the text "(null)", so it can be compared like any content. Otherwise the
// string takes `size` bytes and keeps zeros inside the file.
std::string bytesOf(const char* name)
{
    int size = -1;
    const char* data = TestResourceUnit::getNamedTestResource(name, size);
    return data == nullptr ? std::string("(null)") : std::string(data, (size_t) size);
}
} // namespace

TEST(EmbeddedUnit, TablesFollowTheWalk)
{
    // File name and resource name for each entry, in table order. Spaces and dots become
    // underscores, a leading digit gets an underscore in front, and "-", "#" and the accented
    // letter are dropped: "F#m7.flac" ends as "Fm7_flac". The second of two equal results gets a
    // 2. Small letters sort after capitals, and the SRC entry stands last, outside that order.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"3Dot.svg", "_3Dot_svg"},
        {"Caf\xc3\xa9.json", "Caf_json"},
        {"Drag to Midi.svg", "Drag_to_Midi_svg"},
        {"Empty.txt", "Empty_txt"},
        {"Main.json", "Main_json"},
        {"VelocityBrush.png", "VelocityBrush_png"},
        {"VelocityBrush.png", "VelocityBrush_png2"},
        {"Youtube.svg", "Youtube_svg"},
        {"discord.svg", "discord_svg"},
        {"SRC-Syn_INST-FX_KIT-1_NAME-F#m7.flac", "SRCSyn_INSTFX_KIT1_NAMEFm7_flac"},
    };
    // The loop indexes `expected` by the unit's count, so a different length has to stop the test
    // here.
    ASSERT_EQ(testUnit.count, (int) expected.size());
    for (int i = 0; i < testUnit.count; ++i)
    {
        EXPECT_EQ(testUnit.files[i], expected[(size_t) i].first) << i;
        EXPECT_EQ(testUnit.names[i], expected[(size_t) i].second) << i;
    }
}

TEST(EmbeddedUnit, LookupGivesTheFileBytesAndAZeroAfterThem)
{
    // Resource name and the file its bytes came from. The last entry is stored on disk as
    // made.bin, although the unit lists it under its long SRC name.
    const std::pair<const char*, const char*> cases[] = {
        {"Main_json", "unit/Main.json"},
        {"_3Dot_svg", "unit/3Dot.svg"},
        {"Drag_to_Midi_svg", "unit/Drag to Midi.svg"},
        {"Caf_json", "unit/Caf\xc3\xa9.json"},
        {"VelocityBrush_png", "unit/VelocityBrush.png"},
        {"VelocityBrush_png2", "unit/sub/VelocityBrush.png"},
        {"Empty_txt", "unit/Empty.txt"},
        {"SRCSyn_INSTFX_KIT1_NAMEFm7_flac", "made.bin"},
    };
    for (const auto& [name, file] : cases)
    {
        juce::MemoryBlock expected;
        ASSERT_TRUE(fixture(juce::String::fromUTF8(file)).loadFileAsData(expected)) << file;
        // Starting at -1 exposes a lookup that leaves the size alone, even for the empty file,
        // where 0 is expected.
        int size = -1;
        const char* data = TestResourceUnit::getNamedTestResource(name, size);
        ASSERT_NE(data, nullptr) << name;
        EXPECT_EQ(size, (int) expected.getSize()) << name;
        EXPECT_EQ(std::string(data, (size_t) size), expected.toString().toStdString()) << name;
        // The zero lies just past the counted bytes; for the empty file it is data[0].
        EXPECT_EQ(data[size], 0) << name;
    }
}

TEST(EmbeddedUnit, NamesItDoesNotHoldGiveNothing)
{
    // The cast is needed because all elements of the list must have one type, and a bare nullptr
    // is not a const char*. File names and other spellings of case are no resource names either.
    for (const char* name : {(const char*) nullptr, "", "Main.json", "main_json", "hidden", "_hidden", "loop"})
    {
        // A value other than 0 shows that a miss really resets the size.
        int size = 123;
        EXPECT_EQ(TestResourceUnit::getNamedTestResource(name, size), nullptr) << (name ? name : "(null)");
        EXPECT_EQ(size, 0);
    }
    // Two brushes exist, so the numbering ends at 2.
    EXPECT_EQ(bytesOf("VelocityBrush_png3"), "(null)");
}

// Every name of a unit answers in its own unit and in no other, and no two
// names of the program's units share a hash.
TEST(EmbeddedUnit, ProgramUnitsAreDistinct)
{
    // Both directions are tried, so a name that answers in the wrong unit is found whichever of
    // the two it belongs to.
    const std::pair<const UnitView*, const UnitView*> pairs[] = {{&gui, &samples}, {&samples, &gui}};
    for (const auto& [own, other] : pairs)
    {
        for (int i = 0; i < own->count; ++i)
        {
            int size = -1;
            EXPECT_NE(own->lookup(own->names[i], size), nullptr) << own->names[i];
            // `size` already holds this name's length from the line above, so the index is right
            // and lands on the zero after the data.
            EXPECT_EQ(own->lookup(own->names[i], size) [size], 0) << own->names[i];
            EXPECT_EQ(other->lookup(own->names[i], size), nullptr) << own->names[i];
        }
        // The name table has a null entry after its last name, which `count` does not include.
        EXPECT_EQ(own->names[own->count], nullptr);
    }

    std::map<uint32_t, std::string> hashes;
    for (const auto* unit : {&gui, &samples})
        for (int i = 0; i < unit->count; ++i)
        {
            // emplace keeps the first entry when a hash comes up again and returns it, so the
            // message can give both names that clash.
            const auto [it, inserted] = hashes.emplace(TQ::Binaries::Naming::hashResourceName(unit->names[i]),
                                                       unit->names[i]);
            EXPECT_TRUE(inserted) << unit->names[i] << " and " << it->second;
        }
}

// The registration units ran before main: each category holds the distinct
// file names of its unit, the later of two equal names winning.
TEST(EmbeddedUnit, ProgramCategoriesAreRegistered)
{
    const std::pair<const UnitView*, const char*> units[] = {{&gui, "BinaryData"}, {&samples, "TambrixFactorySamples"}};
    for (const auto& [unit, category] : units)
    {
        // Built by the rule the registry follows: storing under the same file name again replaces
        // the earlier resource, so the last one stays.
        std::map<juce::String, const char*> lastByFile;
        for (int i = 0; i < unit->count; ++i)
            lastByFile[juce::String::fromUTF8(unit->files[i])] = unit->names[i];

        const auto& registered = TQ::Binaries::getCategory(category);
        // Equal sizes, together with finding every expected file below, rule out extra entries in
        // the category.
        EXPECT_EQ(registered.size(), lastByFile.size()) << category;
        for (const auto& [file, name] : lastByFile)
        {
            int size = 0;
            const char* data = unit->lookup(name, size);
            const auto info = TQ::Binaries::getBinaryInfo(file, category);
            // The pointers must be the same, so for a repeated file name the bytes of the earlier
            // resource would fail here.
            EXPECT_EQ(info.data, data) << file;
            EXPECT_EQ(info.size, size) << file;
            EXPECT_EQ(info.name, file);
        }
    }
}
