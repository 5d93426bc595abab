/*
 * Checks the list of presets built from a factory and a user folder, and the parameter that moves
 * through it. Building the list tests each candidate file and leaves out what does not validate;
 * the list is then kept until a save or resetInfo() renews it. The parameter finds its place by
 * matching the document's name and id with an entry, and loads another entry by step, index or a
 * value from 0 to 1. Each document carries its own number, so the number after an action tells
 * which one was loaded.
 */
#include "PresetTestSupport.h"

#include "plugin/presets/PresetBase.h"
#include "plugin/presets/PresetList.h"
#include "plugin/presets/PresetParam.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace TQ;
using TQ::Test::FolderDocument;

namespace
{
// Factory documents A, B and C (B in a sub-folder) and one user document D,
// plus files the lists must leave out.
class PresetListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Named after the running test, so each test has its own folder and starts without files
        // from another.
        folder = TQ::Test::freshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        doc = std::make_unique<FolderDocument>(folder);
        const auto factory = doc->getFactoryFolder(), user = doc->getUserFolder();
        TQ::Test::writeDocument(factory.getChildFile("A.json"), TQ::Test::documentJson("a", 1));
        TQ::Test::writeDocument(factory.getChildFile("Sub").getChildFile("B.json"), TQ::Test::documentJson("b", 2));
        TQ::Test::writeDocument(factory.getChildFile("C.json"), TQ::Test::documentJson("c", 3));
        TQ::Test::writeDocument(user.getChildFile("D.json"), TQ::Test::documentJson("d", 4));
        // This and the next three files must stay out of the list, each for its own reason:
        // another product, a version below the minimum, text that does not parse, and a wrong
        // extension. The number 9 would give away one that was loaded.
        TQ::Test::writeDocument(factory.getChildFile("Foreign.json"), TQ::Test::documentJson("f", 9, "Tambrix Kit"));
        TQ::Test::writeDocument(factory.getChildFile("Old.json"), TQ::Test::documentJson("o", 9, "Tambrix", "0.1.0"));
        factory.getChildFile("Broken.json").replaceWithText("{");
        TQ::Test::writeDocument(factory.getChildFile("Notes.txt"), TQ::Test::documentJson("n", 9));
        // Has to be set before the first getPresetList(), because the list is built there and then
        // kept with whatever passed at that time.
        doc->minimum = {0, 2, 0};
    }

    std::vector<juce::String> listedNames()
    {
        std::vector<juce::String> names;
        for (const auto& e : doc->getPresetList().entries)
            names.push_back(e.file.getFileNameWithoutExtension() + ":" + e.id);
        return names;
    }

    // Loads the entry and says which one it was by its number.
    int numberAfter(const std::function<void(Presets::Param&)>& action)
    {
        // A new Param for each call shows that the position comes from the document and is not
        // remembered by the parameter.
        Presets::Param param(*doc);
        // No test document carries 0, so a 0 afterwards means that nothing was loaded.
        doc->number = 0;
        action(param);
        return doc->number;
    }

    juce::File folder;
    std::unique_ptr<FolderDocument> doc;
    TQ::Test::LogCapture log; // the refused documents are logged once each
};
} // namespace

TEST_F(PresetListTest, FactoryDocumentsComeFirstThenTheUsersInTreeOrder)
{
    // Files directly in a folder come before those in its sub-folders, so C precedes B. The
    // indices used in the tests below are therefore A 0, C 1, B 2 and D 3, with the numbers 1, 3,
    // 2 and 4.
    EXPECT_EQ(listedNames(), (std::vector<juce::String>{"A:a", "C:c", "B:b", "D:d"}));
    const auto tree = Presets::getListTree(*doc, doc->getFactoryFolder());
    EXPECT_EQ(tree.collectFiles(false).size(), 2u); // A and C; Sub is a child tree
    EXPECT_TRUE(log.text().contains("Invalid Product"));
    EXPECT_TRUE(log.text().contains("Invalid Version"));
}

TEST_F(PresetListTest, TheInstallersVersionFileIsNeitherListedNorReported)
{
    const auto factory = doc->getFactoryFolder();
    // It has a version but no product, so testing it as a document would log an error about the
    // missing key.
    factory.getChildFile("Version.json").replaceWithText(R"({"version": "1.6.2"})");
    doc->getFactoryFolder().getChildFile("Sub").getChildFile("Version.json").replaceWithText("{}");
    const auto tree = Presets::getListTree(*doc, factory);
    EXPECT_EQ(tree.collectFiles(false).size(), 2u);
    EXPECT_FALSE(log.text().contains("key 'product'")) << "the top-level record is skipped, not tested";
    // Only the installer's own file is skipped: one deeper is a document like any other.
    EXPECT_EQ(tree.collectFiles(true).size(), 3u);
}

TEST_F(PresetListTest, StepsWrapAtBothEnds)
{
    doc->loadFromFile(doc->getFactoryFolder().getChildFile("A.json"), true);
    Presets::Param param(*doc);
    EXPECT_EQ(param.getValue(), 0.0f);
    EXPECT_EQ(numberAfter([](auto& p) { p.step(-1); }), 4); // first to last
    EXPECT_EQ(param.getValue(), 1.0f);
    EXPECT_EQ(numberAfter([](auto& p) { p.step(1); }), 1); // last to first
    EXPECT_EQ(numberAfter([](auto& p) { p.step(1); }), 3);
    // The value is the index divided by the last index: C is entry 1 of 0 to 3, which gives 1/3,
    // while D gives 3/3 = 1.
    EXPECT_FLOAT_EQ(param.getValue(), 1.0f / 3.0f);
    EXPECT_EQ(numberAfter([](auto& p) { p.step(2); }), 4);
}

TEST_F(PresetListTest, AnUnlistedPresetStartsFromEitherEnd)
{
    Presets::Param param(*doc);
    EXPECT_EQ(param.getValue(), -1.0f); // a new "Init"
    // Without a current entry, a step forward begins at the first one and a step back at the last,
    // as if the preset stood outside both ends.
    EXPECT_EQ(numberAfter([](auto& p) { p.step(1); }), 1);
    doc->id = "something else";
    EXPECT_EQ(param.getValue(), -1.0f); // the name matches, the id does not
    EXPECT_EQ(numberAfter([](auto& p) { p.step(-1); }), 4);
}

TEST_F(PresetListTest, ValueChoosesTheEntryAtItsPlace)
{
    const struct
    {
        float value;
        int number;
    } cases[] = {{0.0f, 1}, {0.5f, 2}, {0.99f, 4}, {1.0f, 4}, {0.26f, 3}, {-3.0f, 1}, {7.0f, 4}};
    // Values in between pick a nearby entry: 0.26 gives index 1, which is C with number 3, and 0.5
    // gives index 2, which is B. Values outside the range stop at the ends, so -3 loads A and 7
    // loads D.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(numberAfter([&](auto& p) { p.setValueNotifyingHost(c.value); }), c.number);
    }
    // Indices wrap where values stop at the ends: with four entries, -5 becomes 3 (D) and 6
    // becomes 2 (B).
    EXPECT_EQ(numberAfter([](auto& p) { p.loadIndex(-5); }), 4);
    EXPECT_EQ(numberAfter([](auto& p) { p.loadIndex(6); }), 2);
}

TEST_F(PresetListTest, TextMarksUnsavedChanges)
{
    Presets::Param param(*doc);
    EXPECT_EQ(param.getCurrentValueAsText(), "Init");
    doc->dirty = true;
    EXPECT_EQ(param.getCurrentValueAsText(), "Init*");
}

TEST_F(PresetListTest, TheFactoryCopyOfADocumentIsTheCurrentOne)
{
    TQ::Test::writeDocument(doc->getUserFolder().getChildFile("A.json"), TQ::Test::documentJson("a", 5));
    doc->loadFromFile(doc->getUserFolder().getChildFile("A.json"), true);
    // Both copies match by name and id; the first match wins, and factory entries come first.
    EXPECT_EQ(doc->getPresetList().getCurrentIndex(), 0);
}

TEST_F(PresetListTest, TheListIsKeptUntilASaveRebuildsIt)
{
    EXPECT_EQ(doc->getPresetList().entries.size(), 4u);
    // Written straight to disk and not through save(), so the kept list does not notice it.
    TQ::Test::writeDocument(doc->getUserFolder().getChildFile("E.json"), TQ::Test::documentJson("e", 5));
    EXPECT_EQ(doc->getPresetList().entries.size(), 4u);

    ASSERT_TRUE(doc->save(doc->getUserFile("F")));
    // The rebuild is posted, so it needs the message loop. It finds F and also the E written
    // before: 4 + 2 = 6.
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return doc->getPresetList().entries.size() == 6u; }));
    EXPECT_EQ(doc->getPresetList().getCurrentIndex(), 5); // the saved document is the current one
}

TEST_F(PresetListTest, ResetInfoReplacesTheListOrLetsTheNextUseBuildIt)
{
    EXPECT_EQ(doc->getPresetList().entries.size(), 4u);
    auto* given = new Presets::PresetList(*doc);
    given->entries.push_back({doc->getUserFolder().getChildFile("D.json"), "d"});
    doc->resetInfo(given);
    // The very object passed in becomes the list, not a copy of it.
    EXPECT_EQ(&doc->getPresetList(), given);
    EXPECT_EQ(doc->getPresetList().entries.size(), 1u);

    TQ::Test::writeDocument(doc->getUserFolder().getChildFile("E.json"), TQ::Test::documentJson("e", 5));
    doc->resetInfo(nullptr);
    // Null drops the given list, and this call builds a new one from disk: the first four plus E.
    EXPECT_EQ(doc->getPresetList().entries.size(), 5u);
}

TEST_F(PresetListTest, ARefreshPostedByASaveOutlivingItsPresetDoesNothing)
{
    ASSERT_TRUE(doc->save(doc->getUserFile("G")));
    // The refresh is still waiting in the message queue when the document goes; pumping lets it
    // run and find its preset gone.
    doc.reset();
    TQ::Test::pumpFor(20);
}

TEST_F(PresetListTest, AnEmptyListLoadsNothing)
{
    FolderDocument empty(TQ::Test::freshFolder("EmptyList"));
    Presets::Param param(empty);
    EXPECT_EQ(param.getValue(), -1.0f);
    param.step(1);
    param.step(-1);
    param.loadIndex(0);
    param.setValueNotifyingHost(0.5f);
    EXPECT_EQ(empty.loadsStarted, 0);
}

TEST_F(PresetListTest, AVanishedEntryLoadsNothing)
{
    EXPECT_EQ(doc->getPresetList().entries.size(), 4u);
    doc->getFactoryFolder().getChildFile("A.json").deleteFile();
    // The kept list still has A at index 0, but its file is missing, so the number stays at the 0
    // set before the call.
    EXPECT_EQ(numberAfter([](auto& p) { p.loadIndex(0); }), 0);
    EXPECT_EQ(doc->loadsStarted, 0);
}

TEST(PresetListSingle, OneEntryThatIsCurrentHasValueZero)
{
    FolderDocument doc(TQ::Test::freshFolder("SingleEntry"));
    TQ::Test::writeDocument(doc.getFactoryFolder().getChildFile("Only.json"), TQ::Test::documentJson("1", 1));
    doc.loadFromFile(doc.getFactoryFolder().getChildFile("Only.json"), true);
    // With one entry the last index is 0, so dividing by it would be 0 / 0; the value has to be a
    // plain 0.
    EXPECT_EQ(Presets::Param(doc).getValue(), 0.0f);
}

TEST(PresetListSingle, ADocumentWithoutATextIdIsListedWithAnEmptyOne)
{
    FolderDocument doc(TQ::Test::freshFolder("NoId"));
    auto j = TQ::Test::documentJson("", 1);
    j.erase("id");
    TQ::Test::writeDocument(doc.getFactoryFolder().getChildFile("NoId.json"), j);
    // An id that is a number, not text, is treated like a missing one: the document is still
    // listed, with an empty id.
    j["id"] = 12;
    TQ::Test::writeDocument(doc.getFactoryFolder().getChildFile("NumberId.json"), j);
    const auto& entries = doc.getPresetList().entries;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].id, "");
    EXPECT_EQ(entries[1].id, "");
}
