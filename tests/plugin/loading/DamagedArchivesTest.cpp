#include "../PresetTestSupport.h"
#include "LoadingFixtures.h"

#include "plugin/presets/Initializer.h"

#include <gtest/gtest.h>

using TQ::Presets::Initializer::Installation;
using TQ::Presets::Initializer::Outcome;

// An archive whose entry names are not UTF-8, absolute or climbing out is
// refused before anything is unpacked: the factory folder stays as it was and
// the next start tries again.
TEST(DamagedArchives, AreRefusedAndChangeNothing)
{
    const auto root = TQ::Test::freshFolder("damaged-archives");
    std::vector<std::pair<juce::String, juce::MemoryBlock>> archives;
    for (const auto* name : {"zip-entry-name-c0-80.zip", "zip-entry-name-da-61-af.zip"})
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE(TQ::Test::damagedFixture(name).loadFileAsData(bytes));
        archives.emplace_back(name, bytes);
    }
    archives.emplace_back("climbing", TQ::Test::makeArchive({{"Basic.json", "{}"}, {"../Escaped.json", "{}"}}));
    archives.emplace_back("absolute", TQ::Test::makeArchive({{"/tmp/Escaped.json", "{}"}}));

    for (const auto& [name, bytes] : archives)
    {
        SCOPED_TRACE(name);
        Installation in;
        in.factoryFolder = root.getChildFile("app").getChildFile("Kits");
        in.folder = in.factoryFolder;
        in.userFolder = root.getChildFile("docs").getChildFile("Kits");
        in.devFolder = root.getChildFile("no-dev-folder");
        in.archive = {name, int(bytes.getSize()), static_cast<const char*>(bytes.getData())};
        in.factoryFolder.createDirectory();
        in.factoryFolder.getChildFile("Old.json").replaceWithText("{}");

        EXPECT_EQ(TQ::Presets::Initializer::install(in), Outcome::failed);
        EXPECT_TRUE(in.factoryFolder.getChildFile("Old.json").existsAsFile());
        EXPECT_FALSE(in.factoryFolder.getChildFile("Version.json").exists());
        EXPECT_FALSE(root.getChildFile("app").getChildFile("Escaped.json").exists());
        EXPECT_FALSE(root.getChildFile("app").getChildFile(".Kits.install").exists());
    }
    root.deleteRecursively();
}
