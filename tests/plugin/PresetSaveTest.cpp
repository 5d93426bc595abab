/*
 * Drives a preset document through saving, reloading and validation, and checks which file and
 * folder it picks. Saving gives the document a new id and name, and makes the validator judge that
 * path afresh. The validator is one shared object that remembers its answers by path, so the tests
 * that write documents each work in a folder of their own. The last test uses the process's real
 * folders instead, and so has to remove what it creates.
 */
#include "PresetTestSupport.h"

#include "plugin/presets/PresetBase.h"
#include "plugin/presets/Validator.h"

#include "foundation/files/DevFolder.h"
#include "foundation/files/Folders.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace TQ;
using TQ::Test::FolderDocument;

TEST(PresetSave, ToAFileWritesTheDocumentWithANewIdAndRenamesThePreset)
{
    const auto folder = TQ::Test::freshFolder("SaveToFile");
    FolderDocument doc(folder);
    doc.name = "Before";
    doc.number = 5;
    // Two dots on purpose: saving to a file drops just ".json" and gives "My.Groove", while saving
    // to a URL cuts "Deep House.v2.json" at the first dot and gives "Deep House".
    const auto file = folder.getChildFile("My.Groove.json");

    // Read before the save, because the new id is expected to be a number no smaller than the
    // clock in milliseconds at this moment.
    const auto start = juce::Time::currentTimeMillis();
    ASSERT_TRUE(doc.save(file));
    EXPECT_EQ(doc.name, "My.Groove"); // everything but the extension
    EXPECT_GE(doc.id.getLargeIntValue(), start);

    const auto text = file.loadFileAsString();
    // Pins the layout as well as the content: four spaces of indentation, with "dirty" as the
    // first key and already false in the written text.
    EXPECT_TRUE(text.startsWith("{\n    \"dirty\": false,")) << text;
    EXPECT_FALSE(text.endsWithChar(0));
    nlohmann::json stored;
    Json::readFile(stored, file);
    EXPECT_EQ(stored["name"], "Before"); // the name the preset had when it was written
    EXPECT_EQ(stored["id"], doc.id.toStdString());
    EXPECT_EQ(stored["product"], "Tambrix");
    EXPECT_EQ(stored["number"], 5);

    // A second document proves that the number and the id come from the file and not from the
    // object that saved it.
    FolderDocument loaded(folder);
    loaded.loadFromFile(file, true);
    EXPECT_EQ(loaded.number, 5);
    EXPECT_EQ(loaded.id, doc.id);
}

TEST(PresetSave, ToAUrlEndsWithAZeroByteAndLoadsAlike)
{
    const auto folder = TQ::Test::freshFolder("SaveToUrl");
    FolderDocument doc(folder);
    doc.number = 9;
    const auto file = folder.getChildFile("Deep House.v2.json");
    ASSERT_TRUE(doc.save(juce::URL(file)));
    EXPECT_EQ(doc.name, "Deep House"); // up to the first dot, unescaped

    juce::MemoryBlock bytes;
    ASSERT_TRUE(file.loadFileAsData(bytes));
    // Guards the two reads below, which index back from the end of the block.
    ASSERT_GT(bytes.getSize(), 2u);
    EXPECT_EQ(bytes[bytes.getSize() - 1], 0);
    // The closing brace right before the zero shows that exactly one zero byte follows the text.
    EXPECT_EQ(bytes[bytes.getSize() - 2], '}');

    FolderDocument loaded(folder);
    EXPECT_FALSE(loaded.loadFromFile(file, true).is_null());
    EXPECT_EQ(loaded.number, 9);
}

TEST(PresetSave, AFailedSaveChangesNothingAndSaysSo)
{
    const auto folder = TQ::Test::freshFolder("SaveFails");
    const auto notAFolder = folder.getChildFile("plain");
    ASSERT_TRUE(notAFolder.replaceWithText("a file, not a folder"));
    const auto existing = folder.getChildFile("Kept.json");
    ASSERT_TRUE(existing.replaceWithText("old content"));

    // Each case saves through the base class, so the file and the URL overloads can share one
    // loop.
    struct Case
    {
        const char* what;
        std::function<bool(Presets::Base&)> save;
    };
    const Case cases[] = {
        {"no path", [](Presets::Base& d) { return d.save(juce::File()); }},
        {"a folder", [&](Presets::Base& d) { return d.save(folder); }},
        {"parent is a file", [&](Presets::Base& d) { return d.save(notAFolder.getChildFile("X.json")); }},
        {"url under a file", [&](Presets::Base& d) { return d.save(juce::URL(notAFolder.getChildFile("X.json"))); }},
        {"not a local url", [](Presets::Base& d) { return d.save(juce::URL("https://example.com/X.json")); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new document for each case, so that a name or id changed by one failed save can't hide
        // in the next.
        FolderDocument doc(folder);
        doc.name = "Mine";
        doc.id = "17";
        EXPECT_FALSE(c.save(doc));
        EXPECT_EQ(doc.name, "Mine");
        EXPECT_EQ(doc.id, "17");
    }
    EXPECT_EQ(existing.loadFileAsString(), "old content");
    // The two entries are "plain" and "Kept.json". A third would be a temporary or half-written
    // file left behind by a failed save.
    EXPECT_EQ(folder.findChildFiles(juce::File::findFilesAndDirectories, false, "*").size(), 2);
}

TEST(PresetSave, ReplacesAnExistingDocumentAndTheValidatorSeesTheNewOne)
{
    const auto folder = TQ::Test::freshFolder("SaveOverInvalid");
    const auto file = folder.getChildFile("Again.json");
    // The product "Other" differs from the document's "Tambrix", which is why the first answer is
    // a refusal.
    TQ::Test::writeDocument(file, TQ::Test::documentJson("1", 1, "Other"));
    FolderDocument doc(folder);
    auto& validator = Presets::Validation::Validator::getInstance();
    {
        TQ::Test::LogCapture quiet;
        EXPECT_FALSE(validator.ask(doc, file));
    }
    // A file replaced behind the program's back keeps its first answer ...
    TQ::Test::writeDocument(file, TQ::Test::documentJson("1", 1));
    EXPECT_FALSE(validator.ask(doc, file));
    // ... but what the program saves itself is read again.
    doc.number = 4;
    // Saving has to discard the remembered refusal for this path; otherwise the next two checks
    // would still see the old answer.
    ASSERT_TRUE(doc.save(file));
    EXPECT_TRUE(validator.ask(doc, file));
    FolderDocument other(folder);
    EXPECT_FALSE(other.loadFromFile(file, true).is_null());
    EXPECT_EQ(other.number, 4);
}

TEST(PresetSave, ValidatorAnswersOncePerPathWhicheverClassAsked)
{
    const auto folder = TQ::Test::freshFolder("ValidatorCache");
    const auto kit = folder.getChildFile("Kit.json");
    TQ::Test::writeDocument(kit, TQ::Test::documentJson("1", 1, "Tambrix Kit"));
    FolderDocument state(folder), kitDoc(folder);
    // With this product the kit file is accepted. A document whose product is "Tambrix" would
    // refuse it if it were the first to ask, so the order of the next two questions matters.
    kitDoc.product = "Tambrix Kit";
    auto& validator = Presets::Validation::Validator::getInstance();

    TQ::Test::LogCapture log;
    EXPECT_TRUE(validator.ask(kitDoc, kit));
    EXPECT_TRUE(validator.ask(state, kit)); // the first answer stands
    EXPECT_TRUE(log.text().isEmpty());

    const auto wrongExtension = folder.getChildFile("Kit.txt");
    // The content would suit the asking document, so the refusal can come from the extension
    // alone.
    TQ::Test::writeDocument(wrongExtension, TQ::Test::documentJson("1", 1));
    EXPECT_FALSE(validator.ask(state, wrongExtension));
    EXPECT_TRUE(log.text().isEmpty()); // never read
}

TEST(PresetSave, NamesThatCouldLeaveTheirFolderAreRefused)
{
    // Dots are refused when they are the whole name, as in "." and "..", but not as part of a
    // longer one such as "..Intro". Separators of both kinds, control characters and blank names
    // are refused too.
    const struct
    {
        const char* name;
        bool safe;
    } cases[] = {
        {"Deep House", true}, {"Beat...", true},      {"..Intro", true},    {"Kick #2 (soft)", true}, {"", false},
        {"   ", false},       {".", false},           {"..", false},        {"../x", false},          {"a/b", false},
        {"a\\b", false},      {"/etc/passwd", false}, {"tab\there", false}, {"line\nbreak", false},
    };
    FolderDocument doc(TQ::Test::freshFolder("Names"));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Presets::Base::isSafeName(c.name), c.safe);
        // A refused name yields an empty juce::File rather than an error, so callers must be ready
        // for a file without a path.
        const auto file = doc.getUserFile(c.name);
        if (c.safe)
            EXPECT_EQ(file, doc.getUserFolder().getChildFile(juce::String(c.name) + ".json"));
        else
            EXPECT_EQ(file, juce::File());
    }
    // The two rules meet here: the name gives an empty file, and saving to an empty file returns
    // false.
    EXPECT_FALSE(doc.save(doc.getUserFile("../../escape")));
}

TEST(PresetSave, FolderSwitchesToTheDeveloperFolderWhenItsPresetsFolderExists)
{
    // A plain test document, because FolderDocument overrides the very folders whose default
    // choice is checked here.
    TQ::Test::TestDocument doc;
    EXPECT_EQ(doc.getFolder(), Files::getAppDataFolder().getChildFile("Presets"));
    EXPECT_EQ(doc.getUserFolder(), Files::getDocumentsFolder().getChildFile("Presets"));

    const auto devPresets = DevFolder::getFolder().getChildFile("Presets");
    ASSERT_TRUE(devPresets.createDirectory().wasOk());
    EXPECT_EQ(doc.getFolder(), devPresets.getChildFile("Tambrix")); // even before the product folder exists
    // The folder is looked up on disk at each call: the same document goes back to the factory
    // folder once this one is gone. Without the deletion, later tests in the process would get the
    // developer folder.
    DevFolder::getFolder().deleteRecursively();
    EXPECT_EQ(doc.getFolder(), doc.getFactoryFolder());
}
