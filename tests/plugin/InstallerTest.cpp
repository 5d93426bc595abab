/*
 * Installs factory presets from an archive in memory into a folder tree of each test's own, and
 * checks the returned outcome and the files left on disk. The version recorded in the factory
 * folder decides whether an install is needed, and the unpacking goes through a staging folder
 * beside it, so that a failure leaves the old content in place. Most tests call install directly;
 * one goes through a preset class, whose first default load starts the install.
 */
#include "PresetTestSupport.h"

#include "plugin/presets/Initializer.h"
#include "plugin/presets/PresetBase.h"
#include "plugin/presets/PresetList.h"

#include "foundation/files/FolderListing.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace TQ;
using TQ::Presets::Initializer::Installation;
using TQ::Presets::Initializer::Outcome;

namespace
{
// Three real presets and one entry of a top-level Mac folder. The last entry has MACOSX inside a
// deeper folder name, to show that only the top-level folder is dropped.
juce::MemoryBlock factoryArchive()
{
    return TQ::Test::makeArchive({
        {"Basic.json", TQ::Test::documentJson("1", 1).dump()},
        {"Genre/House.json", TQ::Test::documentJson("2", 2).dump()},
        {"__MACOSX/._Basic.json", "resource fork"},
        {"Genre/MACOSX stuff/Keep.json", TQ::Test::documentJson("3", 3).dump()},
    });
}

// Patches the uncompressed size of the first entry, in its local header and
// in the central directory, so its data ends before the size it claims.
juce::MemoryBlock withDamagedEntry(juce::MemoryBlock zip)
{
    auto* bytes = static_cast<juce::uint8*>(zip.getData());
    // The bound keeps all four signature bytes inside the data.
    for (size_t i = 0; i + 4 <= zip.getSize(); ++i)
    {
        if (bytes[i] != 'P' || bytes[i + 1] != 'K')
            continue;
        // The uncompressed size lies 22 bytes into a local header (PK 3 4) and 24 bytes into a
        // central directory record (PK 1 2). Other places where PK occurs give -1 and are left as
        // they are.
        const int sizeOffset = bytes[i + 2] == 3 && bytes[i + 3] == 4   ? 22
                               : bytes[i + 2] == 1 && bytes[i + 3] == 2 ? 24
                                                                        : -1;
        if (sizeOffset > 0)
            bytes[i + size_t(sizeOffset)] = juce::uint8(bytes[i + size_t(sizeOffset)] + 100);
    }
    return zip;
}

class InstallerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Named after the running test, so that tests do not see each other's files.
        root = TQ::Test::freshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        archive = factoryArchive();
    }

    // Describes an install under root, built anew at each call. The archive entry points into the
    // archive member without copying it, so a test that replaces the member must call this again
    // and not use an earlier result.
    Installation installation()
    {
        Installation in;
        in.factoryFolder = root.getChildFile("app").getChildFile("Presets");
        in.folder = in.factoryFolder;
        in.userFolder = root.getChildFile("docs").getChildFile("Presets");
        in.devFolder = root.getChildFile("Desktop").getChildFile("CorvaneDev").getChildFile("Presets");
        in.archive = {"FactoryPresets.zip", int(archive.getSize()), static_cast<const char*>(archive.getData())};
        return in;
    }

    juce::File factory() { return installation().factoryFolder; }
    // Gives "(none)" when no JSON object could be read and an empty string when the object has no
    // version.
    juce::String installedVersion()
    {
        nlohmann::json j;
        Json::readFile(j, factory().getChildFile("Version.json"));
        return j.is_object() ? juce::String(j.value("version", "")) : juce::String("(none)");
    }

    juce::File root;
    juce::MemoryBlock archive;
};
} // namespace

TEST_F(InstallerTest, AFreshInstallUnpacksTheArchiveAndRecordsTheVersion)
{
    EXPECT_EQ(Presets::Initializer::install(installation()), Outcome::installed);
    EXPECT_TRUE(factory().getChildFile("Basic.json").existsAsFile());
    EXPECT_TRUE(factory().getChildFile("Genre/House.json").existsAsFile());
    EXPECT_FALSE(factory().getChildFile("__MACOSX").exists());                          // a top-level Mac folder goes
    EXPECT_TRUE(factory().getChildFile("Genre/MACOSX stuff/Keep.json").existsAsFile()); // a deeper one stays
    EXPECT_TRUE(installation().userFolder.isDirectory());
    EXPECT_EQ(installedVersion(), "1.6.2");
    // Compares the exact text, so the indentation of four spaces and the missing final newline are
    // part of the check.
    EXPECT_EQ(factory().getChildFile("Version.json").loadFileAsString(), "{\n    \"version\": \"1.6.2\"\n}");
    EXPECT_FALSE(factory().getSiblingFile(".Presets.install").exists());
}

TEST_F(InstallerTest, TheRecordedVersionDecidesWhetherToInstallAgain)
{
    // An equal or newer recorded version is kept, so 2.0.0 is not taken back to 1.6.2. An older,
    // unreadable or missing version leads to an install.
    const struct
    {
        const char* versionFile; // null: none
        Outcome outcome;
    } cases[] = {
        {R"({"version": "1.6.2"})", Outcome::upToDate},
        {R"({"version": "2.0.0"})", Outcome::upToDate},
        {R"({"version": "1.6.1"})", Outcome::installed},
        {R"({"version": "garbage"})", Outcome::installed},
        {R"({"other": 1})", Outcome::installed},
        {"not json at all", Outcome::installed},
        {"{}", Outcome::installed},
        {nullptr, Outcome::installed},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.versionFile != nullptr ? c.versionFile : "(no file)");
        // Each case starts from an empty folder; otherwise the files of the previous install would
        // decide the checks.
        factory().deleteRecursively();
        factory().createDirectory();
        const auto own = factory().getChildFile("Placed by the user.json");
        own.replaceWithText("{}");
        if (c.versionFile != nullptr)
            factory().getChildFile("Version.json").replaceWithText(c.versionFile);

        EXPECT_EQ(Presets::Initializer::install(installation()), c.outcome);
        // A reinstall replaces the whole factory folder.
        EXPECT_EQ(own.exists(), c.outcome == Outcome::upToDate);
        EXPECT_EQ(factory().getChildFile("Basic.json").exists(), c.outcome == Outcome::installed);
    }
}

TEST_F(InstallerTest, ADamagedArchiveKeepsTheOldContentAndIsTriedAgain)
{
    const auto userFile = installation().userFolder.getChildFile("Mine.json");
    TQ::Test::writeDocument(userFile, TQ::Test::documentJson("u", 1));
    const auto old = factory().getChildFile("Old.json");
    TQ::Test::writeDocument(old, TQ::Test::documentJson("o", 1));
    // Older than the version to install, so each round below really tries to install instead of
    // stopping as up to date.
    factory().getChildFile("Version.json").replaceWithText(R"({"version": "1.0.0"})");

    // Three ways to fail: bytes that are no archive at all (17 is the length of the text), an
    // archive with a wrong entry size, and a valid archive without entries.
    const juce::MemoryBlock damaged[] = {
        juce::MemoryBlock("not a zip archive", 17),
        withDamagedEntry(archive),
        TQ::Test::makeArchive({}),
    };
    for (const auto& bytes : damaged)
    {
        archive = bytes;
        // Made anew in each round, so the text holds only this round's message.
        TQ::Test::LogCapture log;
        EXPECT_EQ(Presets::Initializer::install(installation()), Outcome::failed);
        EXPECT_TRUE(log.text().startsWith("Factory content install error: ")) << log.text();
        EXPECT_TRUE(old.existsAsFile());
        EXPECT_FALSE(factory().getChildFile("Basic.json").exists());
        // The old version stays recorded, which is what makes the next start try again.
        EXPECT_EQ(installedVersion(), "1.0.0");
        EXPECT_FALSE(factory().getSiblingFile(".Presets.install").exists());
    }

    archive = factoryArchive(); // the next start, with a sound archive
    EXPECT_EQ(Presets::Initializer::install(installation()), Outcome::installed);
    EXPECT_FALSE(old.exists());
    EXPECT_TRUE(userFile.existsAsFile()); // the user's folder is never touched
}

TEST_F(InstallerTest, EntriesThatWouldLeaveTheFolderAreRefused)
{
    // The first entry is fine, yet the whole install must fail. From the staging folder, "../"
    // leads to the app folder, so that is where the second entry would have landed.
    archive = TQ::Test::makeArchive({{"Good.json", "{}"}, {"../Escaped.json", "{}"}});
    TQ::Test::LogCapture log;
    EXPECT_EQ(Presets::Initializer::install(installation()), Outcome::failed);
    EXPECT_FALSE(factory().getSiblingFile("Escaped.json").exists());
    EXPECT_FALSE(root.getChildFile("app/.Presets.install").exists());
    EXPECT_EQ(installedVersion(), "(none)");
}

TEST_F(InstallerTest, TheDeveloperFolderOrNoArchiveInstallsNothing)
{
    auto in = installation();
    in.devFolder.createDirectory();
    // A target inside the existing developer folder is created but left empty, and the factory
    // folder keeps its old file.
    in.folder = in.devFolder.getChildFile("Tambrix");
    TQ::Test::writeDocument(in.factoryFolder.getChildFile("Old.json"), TQ::Test::documentJson("o", 1));
    EXPECT_EQ(Presets::Initializer::install(in), Outcome::developerFolder);
    EXPECT_TRUE(in.folder.isDirectory());
    EXPECT_TRUE(in.userFolder.isDirectory());
    EXPECT_TRUE(in.factoryFolder.getChildFile("Old.json").existsAsFile());
    EXPECT_EQ(in.folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);

    in.devFolder.deleteRecursively();
    in = installation();
    // Without archive data both folders are still created, but no version is recorded.
    in.archive = {};
    EXPECT_EQ(Presets::Initializer::install(in), Outcome::noArchive);
    EXPECT_TRUE(in.folder.isDirectory());
    EXPECT_TRUE(in.userFolder.isDirectory());
    EXPECT_EQ(installedVersion(), "(none)");
}

TEST_F(InstallerTest, OnlyTheFactoryFolderIsEverReplaced)
{
    auto in = installation();
    // Neither the factory folder nor inside the developer folder. As an install replaces the whole
    // target, it must refuse here, or the file below would be lost.
    in.folder = root.getChildFile("somewhere else");
    const auto precious = in.folder.getChildFile("precious.json");
    TQ::Test::writeDocument(precious, TQ::Test::documentJson("p", 1));
    TQ::Test::LogCapture log;
    EXPECT_EQ(Presets::Initializer::install(in), Outcome::failed);
    EXPECT_TRUE(precious.existsAsFile());
}

namespace
{
// A preset class of its own, so that its initializer is made by this test.
struct InstalledDocument : TQ::Test::FolderDocument
{
    using FolderDocument::FolderDocument;
};
} // namespace

TEST_F(InstallerTest, TheFirstDefaultLoadInstallsAndLaterPresetsShareItsSnapshot)
{
    TQ::Test::registerArchive("InstallerTestPresets.zip", factoryArchive());
    auto first = std::make_unique<InstalledDocument>(root);
    first->archiveName = "InstallerTestPresets.zip";
    // Set before the load, because the snapshot is taken from the preset that loads first.
    first->number = 42;
    first->loadDefault();
    const auto factoryFolder = first->getFactoryFolder();
    EXPECT_TRUE(factoryFolder.getChildFile("Basic.json").existsAsFile());
    EXPECT_EQ(first->getInitState().value("number", 0), 42);

    // A second preset while the first lives: no install, the first's snapshot.
    factoryFolder.getChildFile("Version.json").deleteFile();
    {
        InstalledDocument second(root);
        second.archiveName = first->archiveName;
        second.number = 7;
        second.loadDefault();
        // The deleted version file serves as a probe: an install would have written it again, so
        // its absence shows that none ran.
        EXPECT_FALSE(factoryFolder.getChildFile("Version.json").exists());
        // The second preset's own number is 7, so 42 can only come from the shared snapshot.
        EXPECT_EQ(second.getInitState().value("number", 0), 42);
    }

    // The scan outlives nothing: the preset that queued it may go first.
    first.reset();
    InstalledDocument third(root);
    third.archiveName = "InstallerTestPresets.zip";
    third.loadDefault();
    EXPECT_TRUE(factoryFolder.getChildFile("Version.json").existsAsFile()); // a new map tests again
    // Not 42: the snapshot went with the first preset, and a new one was taken from this one.
    EXPECT_EQ(third.getInitState().value("number", 0), 0);
    // Basic, House and Keep; the version file in the same folder is not listed as a preset.
    EXPECT_EQ(third.getPresetList().entries.size(), 3u);
}

// A factory folder (and its staging folder, left by a crash) holding entries
// named by bytes that are not UTF-8: a reinstall deletes them with the rest.
TEST_F(InstallerTest, AReinstallDeletesNamesThatAreNotUtf8)
{
    // Plain byte strings for std::filesystem, so that the invalid bytes reach the disk exactly as
    // written here.
    const auto base = factory().getFullPathName().toStdString();
    const auto staging = factory().getSiblingFile(".Presets.install").getFullPathName().toStdString();
    // The literal before "dir" is split because a \x escape takes all hex digits that follow, and
    // d is one. C0 80 is an overlong form that UTF-8 forbids, and DA needs a continuation byte,
    // which 61 is not.
    for (const auto& folder : {base + "/\xc0\x80" "dir", base + "/\xda\x61\xaf", staging + "/\xda\x61\xaf"})
        std::filesystem::create_directories(folder);
    // The second file lies in a folder made by the loop above, so the folders must come first.
    for (const auto& file : {base + "/\xc0\x80xxxxxxxxxxxxxxxxxxxx.json", base + "/\xda\x61\xaf/\xda\x61\xaf.json",
                             base + "/Old.json"})
        std::ofstream(file) << "{}";

    EXPECT_EQ(Presets::Initializer::install(installation()), Outcome::installed);
    EXPECT_TRUE(factory().getChildFile("Basic.json").existsAsFile());
    std::vector<std::string> left;
    // Walks the whole root, so leftovers in the staging folder would be found as well as those in
    // the factory folder.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root.getFullPathName().toStdString()))
        left.push_back(entry.path().filename().string());
    for (const auto& name : left)
        EXPECT_TRUE(TQ::Files::isValidUtf8(name.data(), name.size())) << TQ::Files::describeBytes(name.data(), name.size());
    EXPECT_FALSE(factory().getChildFile("Old.json").exists());
}
