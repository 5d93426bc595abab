/*
 * Runs the preset installer on one bad archive after another, all against the same folder tree,
 * and inspects the disk after each run. The archives come from stored fixtures and from ones built
 * here with escaping entry names.
 */
#include "../PresetTestSupport.h"
#include "LoadingFixtures.h"

#include "plugin/presets/Initializer.h"

#include <gtest/gtest.h>

#include <filesystem>

using TQ::Presets::Initializer::Installation;
using TQ::Presets::Initializer::Outcome;

// An archive whose entry names are not UTF-8, absolute or climbing out, that
// holds two directories, or a link (of any claimed size), is refused: the
// factory folder stays as it was, no link appears in it, and the next start
// tries again.
TEST(DamagedArchives, AreRefusedAndChangeNothing)
{
    const auto root = TQ::Test::freshFolder("damaged-archives");
    std::vector<std::pair<juce::String, juce::MemoryBlock>> archives;
    for (const auto* name : {"zip-entry-name-c0-80.zip", "zip-entry-name-da-61-af.zip", "zip-two-directories-da-61-af.zip",
                             "zip-two-directories-c0-80.zip", "zip-link-entry.zip", "zip-link-entry-claims-4GiB.zip"})
    {
        juce::MemoryBlock bytes;
        // Stops the test if a fixture can't be read; an empty block might be refused too and prove
        // nothing.
        ASSERT_TRUE(TQ::Test::damagedFixture(name).loadFileAsData(bytes));
        archives.emplace_back(name, bytes);
    }
    // The valid entry beside the climbing one shows that a single bad name refuses the whole
    // archive.
    archives.emplace_back("climbing", TQ::Test::makeArchive({{"Basic.json", "{}"}, {"../Escaped.json", "{}"}}));
    archives.emplace_back("absolute", TQ::Test::makeArchive({{"/tmp/Escaped.json", "{}"}}));
    // JUCE expands a leading ~ to the home folder, so this name is absolute although it has no
    // leading slash.
    archives.emplace_back("home", TQ::Test::makeArchive({{"~/Escaped.json", "{}"}}));

    for (const auto& [name, bytes] : archives)
    {
        SCOPED_TRACE(name);
        Installation in;
        in.factoryFolder = root.getChildFile("app").getChildFile("Kits");
        in.folder = in.factoryFolder;
        in.userFolder = root.getChildFile("docs").getChildFile("Kits");
        in.devFolder = root.getChildFile("no-dev-folder");
        // Points into the block held by the list, which must stay unchanged while the installer
        // runs.
        in.archive = {name, int(bytes.getSize()), static_cast<const char*>(bytes.getData())};
        in.factoryFolder.createDirectory();
        in.factoryFolder.getChildFile("Old.json").replaceWithText("{}");

        EXPECT_EQ(TQ::Presets::Initializer::install(in), Outcome::failed);
        EXPECT_TRUE(in.factoryFolder.getChildFile("Old.json").existsAsFile());
        EXPECT_FALSE(in.factoryFolder.getChildFile("Version.json").exists());
        // Where "../Escaped.json" would land when resolved from the Kits folder.
        EXPECT_FALSE(root.getChildFile("app").getChildFile("Escaped.json").exists());
        EXPECT_FALSE(root.getChildFile("app").getChildFile(".Kits.install").exists());
        EXPECT_FALSE(juce::File("~/Escaped.json").exists());
        // The walk doesn't follow links, and is_symlink looks at the entry itself, so a link with
        // no target is found too.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root.getFullPathName().toStdString()))
            EXPECT_FALSE(entry.is_symlink()) << entry.path();
    }
    root.deleteRecursively();
}
