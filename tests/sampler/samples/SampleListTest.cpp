// Factory sample names, the catalogue built from a category of real FLAC
// files made here, and the sample choice a sound editor steps through. (The
// catalogue of the embedded library is tested with the library, in
// tests/sampler/factory.)

#include "AudioFiles.h"

#include "sampler/kit/Layer.h"
#include "sampler/samples/SampleList.h"
#include "sampler/samples/SampleName.h"
#include "sampler/samples/SampleParam.h"
#include "sampler/samples/ThreadedBuffer.h"

#include "foundation/undo/UndoInterface.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

using namespace TQ::Audio::DrumSampler;

namespace
{
// Registers five small FLAC images as binary resources under one category, builds a Sample::List
// from it, and checks the name parsing, grouping and selection that rest on it. The fixture gives
// its tests a fresh catalogue and a layer in "Snare-Body", whose entries are None, Alpha and Beta
// at positions 0, 1 and 2. The SampleParam tests step through such positions and count undo steps,
// reported either to a callback or to a history found among the component's parents. Registration
// must come before the catalogue is built and happens once per process.
const char* const fixtureCategory = "KitTestSamples";

// Registers a few short FLAC files, made here, under the fixture category.
void registerFixture()
{
    // SetUp calls this before each fixture test; the flag keeps the same five files from being
    // registered again.
    static bool done = false;
    if (done)
        return;
    done = true;

    // Paired by position with resourceNames below. Beta stands before Alpha so that sorting shows,
    // and two names lack a TYPE or an INST to cover incomplete categories.
    static const char* const fileNames[] = {
        "SRC-Fx_INST-Snare_TYPE-Body_KIT-2_NAME-Beta.flac",
        "SRC-Fx_INST-Snare_TYPE-Body_KIT-1_NAME-Alpha.flac",
        "SRC-Fx_INST-Snare_KIT-1_NAME-Plain.flac",
        "SRC-Fx_INST-Tom_TYPE-Hi_KIT-1_NAME-Gamma.flac",
        "SRC-Fx_TYPE-Open_KIT-1.flac",
    };
    static const char* const resourceNames[] = {"beta", "alpha", "plain", "gamma", "open"};
    // Static because the callback hands out pointers into these blocks after this function has
    // returned, and because a lambda without captures can only name a static local.
    static std::map<std::string, juce::MemoryBlock> bytes;
    // Raised by 100 before each use, so beta gets 1100 frames, alpha 1200 and so on up to 1500 for
    // open. The different lengths let a test tell which file was decoded.
    int frames = 1000;
    for (auto* name : resourceNames)
        bytes[name] = TQ::Test::encodeAudio("flac", TQ::Test::makeTones(1, frames += 100, 44100), 44100);
    TQ::Binaries::registerBinaries(
        resourceNames, fileNames, 5,
        [](const char* resource, int& size) -> const char*
        {
            // An unknown resource name gives a null pointer and size 0 rather than an entry added
            // by operator[].
            auto it = bytes.find(resource);
            size = it != bytes.end() ? int(it->second.getSize()) : 0;
            return it != bytes.end() ? static_cast<const char*>(it->second.getData()) : nullptr;
        },
        fixtureCategory);
}

juce::StringArray namesOf(const Sample::List::Entries& entries)
{
    juce::StringArray names;
    for (const auto& e : entries)
        names.add(e->getDisplayName());
    return names;
}

struct Fixture : testing::Test
{
    void SetUp() override
    {
        registerFixture();
        catalogue = std::make_unique<Sample::List>(fixtureCategory);
        layer.category = "Snare-Body";
    }

    std::unique_ptr<Sample::List> catalogue;
    Layer layer;
};

// An editor component with an undo history that counts its steps.
struct UndoCounter : TQ::Undo::Interface
{
    void beginTransaction() override { ++depth; }
    void markChanged() override { changed = true; }
    void endTransaction(const juce::String& name) override
    {
        // A transaction in which markChanged() was not called adds no step, so a choice that
        // changes nothing leaves the list as it was.
        if (--depth == 0 && changed)
            steps.add(name);
        changed = false;
    }
    int depth = 0;
    bool changed = false;
    juce::StringArray steps;
};

// Being both a component and a holder of a history, it can be found by walking up from a child
// component.
struct EditorWithHistory : juce::Component, TQ::Undo::Holder
{
    TQ::Undo::Interface* getUndoInterface() override { return &history; }
    UndoCounter history;
};
} // namespace

TEST(SampleName, FieldsOfAFileName)
{
    using F = SampleFields;
    // Parts are split at "_" and must be exactly one key and one value around "-": "A-1-2" has
    // three pieces and "B" one, so neither gives a field. Spaces vanish from a key, a repeated key
    // keeps its last value, and the text from the first dot on is dropped.
    const std::pair<const char*, F> cases[] = {
        {"A-1_B-2.wav", F{{"A", "1"}, {"B", "2"}}},
        {"A-1-2_B", F{}},
        {"A B-1", F{{"AB", "1"}}},
        {"A-1_A-2", F{{"A", "2"}}},
        {"SRC-x_INST-Snare_TYPE-Body_KIT-1_NAME-y.flac",
         F{{"SRC", "x"}, {"INST", "Snare"}, {"TYPE", "Body"}, {"KIT", "1"}, {"NAME", "y"}}},
        {"NAME-Two.Dots.flac", F{{"NAME", "Two"}}},
        {"", F{}},
    };
    for (const auto& [name, fields] : cases)
        EXPECT_EQ(parseSampleName(name), fields) << name;
    // The category is INST, then "-" and TYPE if there is a TYPE. Without an INST the hyphen
    // remains in front, as in "-Open".
    EXPECT_EQ(getSampleCategory(parseSampleName("INST-Tom_TYPE-Hi")), "Tom-Hi");
    EXPECT_EQ(getSampleCategory(parseSampleName("INST-Clap_KIT-1")), "Clap");
    EXPECT_EQ(getSampleCategory(parseSampleName("TYPE-Open")), "-Open");
}

TEST_F(Fixture, CategoriesInFileNameOrderEachLedByNone)
{
    juce::StringArray keys;
    for (const auto& [key, entries] : catalogue->getCategories())
    {
        keys.add(key);
        ASSERT_FALSE(entries.empty());
        EXPECT_EQ(entries[0]->getName(), "None");
        for (const auto& e : entries)
            EXPECT_GE(e.use_count(), 2); // the garbage collector holds each too
    }
    // Keys are in plain string order, where the hyphen of "-Open" sorts before letters. Within a
    // category the entries follow their file names, so Alpha (KIT-1) precedes Beta (KIT-2)
    // although it was registered later.
    EXPECT_EQ(keys, (juce::StringArray{"-Open", "Snare", "Snare-Body", "Tom-Hi"}));
    EXPECT_EQ(namesOf(catalogue->getCategory("Snare-Body")), (juce::StringArray{"None", "Alpha", "Beta"}));
    // This file has no NAME field, so its label falls back to the SRC value.
    EXPECT_EQ(namesOf(catalogue->getCategory("-Open")), (juce::StringArray{"None", "Fx"}));

    // An unknown category gives a list holding only None, and asking again returns the same
    // object, so callers can index position 0 without a check.
    auto& unknown = catalogue->getCategory("Cowbell");
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_EQ(unknown[0]->getName(), "None");
    EXPECT_EQ(&catalogue->getCategory("Cowbell"), &unknown);
}

TEST_F(Fixture, FactorySampleOfALayerAndItsPosition)
{
    // Set before the sample is chosen, because the head length below is read without any update()
    // call in between.
    layer.sample.sampleRate = 44100.0;
    layer.sample.maxBlockSize = 256;
    LayerSample::setFactorySample(layer, 2, *catalogue);
    EXPECT_EQ(layer.sample.sample.get(), catalogue->getCategory("Snare-Body")[2]); // shared with the catalogue
    EXPECT_EQ(catalogue->indexOf(layer), 2);
    auto* buffer = dynamic_cast<TQ::Audio::Sampler::ThreadedBuffer*>(layer.sample.buffer.get());
    ASSERT_NE(buffer, nullptr);
    // Position 2 is Beta, made with 1100 frames, which is below the smallest head of 4096.
    EXPECT_EQ(buffer->headFrames.load(), 1100); // the whole (short) FLAC decoded

    const auto before = layer.sample.sample.get();
    // Valid positions are 0 to 2. Anything outside is ignored here, whereas SampleParam::setInt
    // wraps around.
    for (int outside : {-1, 3, 100})
        LayerSample::setFactorySample(layer, outside, *catalogue);
    EXPECT_EQ(layer.sample.sample.get(), before);

    // The position is looked up in the layer's current category. Beta is not in "Tom-Hi", so the
    // answer is 0; a stored sample gives 0 as well, so 0 does not prove that the layer plays None.
    layer.category = "Tom-Hi"; // the sample is not in this list
    EXPECT_EQ(catalogue->indexOf(layer), 0);
    layer.sample.sample.set(std::make_shared<Sample::FileBuffer>());
    layer.category = "Snare-Body";
    EXPECT_EQ(catalogue->indexOf(layer), 0);
}

TEST_F(Fixture, SampleChoiceStepsAndWraps)
{
    int undoSteps = 0;
    // With no component to search from, the callback takes the undo steps and lets the test count
    // them.
    SampleParam choice(
        layer, nullptr,
        [&](juce::Component*, const juce::String& name)
        {
            EXPECT_EQ(name, "Set Sample");
            ++undoSteps;
        },
        catalogue.get());
    EXPECT_FALSE(choice.isUndoable());
    EXPECT_FALSE(choice.isDiscrete());

    struct Step
    {
        std::function<void()> action;
        int index;
        float value;
        int undo;
    };
    // The value is position / (count - 1), so with three entries position 1 is 0.5, and 0.4 x 2 =
    // 0.8 rounds to position 1. The undo column is a running total and each row starts from the
    // state the previous one left, so the order of rows matters.
    const Step steps[] = {
        {[&] { choice.setInt(1); }, 1, 0.5f, 1},
        {[&] { choice.setInt(2); }, 2, 1.0f, 2},
        {[&] { choice.setInt(3); }, 0, 0.0f, 3},                   // past the end: back to None
        {[&] { choice.setInt(-1); }, 2, 1.0f, 4},                  // before the start: the last
        {[&] { choice.setValueNotifyingHost(1.0f); }, 2, 1.0f, 4}, // already there: nothing
        {[&] { choice.setValueNotifyingHost(0.0f); }, 0, 0.0f, 5},
        {[&] { choice.setValueNotifyingHost(0.4f); }, 1, 0.5f, 6},
        {[&] { choice.setSample(catalogue->getCategory("Snare-Body")[1]); }, 1, 0.5f, 6},
    };
    for (size_t i = 0; i < std::size(steps); ++i)
    {
        SCOPED_TRACE(i);
        steps[i].action();
        EXPECT_EQ(choice.getInt(), steps[i].index);
        EXPECT_FLOAT_EQ(choice.getValue(), steps[i].value);
        EXPECT_EQ(undoSteps, steps[i].undo);
    }
    EXPECT_EQ(choice.getCurrentValueAsText(), "Alpha");

    auto menu = choice.getMenuChoices();
    ASSERT_EQ(menu.children.size(), 3u);
    EXPECT_EQ(menu.children[2].text, "Beta");
    EXPECT_FALSE(menu.children[2].isSelected());
    EXPECT_TRUE(menu.children[2].isEnabled());
    // Picking from the menu goes through the same recording as the steps above, hence the seventh
    // undo step.
    menu.children[2].func();
    EXPECT_EQ(choice.getInt(), 2);
    EXPECT_EQ(undoSteps, 7);
}

TEST_F(Fixture, SampleChoiceOverJustNone)
{
    // No registered file has this category, so the list is None alone.
    layer.category = "Empty";
    int undoSteps = 0;
    SampleParam choice(
        layer, nullptr, [&](juce::Component*, const juce::String&) { ++undoSteps; }, catalogue.get());
    for (int k : {-1, 0, 1, 5})
        choice.setInt(k);
    for (float v : {0.0f, 0.7f, 1.0f})
        choice.setValueNotifyingHost(v);
    // With a single entry, position / (count - 1) would divide by zero; the value has to be a
    // plain 0.
    EXPECT_EQ(choice.getValue(), 0.0f);
    EXPECT_EQ(choice.getInt(), 0);
    // The layer's own None differs from the list's: one step to the list's None.
    EXPECT_LE(undoSteps, 1);
    EXPECT_EQ(choice.getCurrentValueAsText(), "None");
}

// A layer loaded from a document holds source objects of its own; picking
// the entry it already plays from the menu changes nothing and records nothing.
TEST_F(Fixture, ChoosingWhatALoadedLayerPlaysIsNoChange)
{
    int undoSteps = 0;
    SampleParam choice(
        layer, nullptr, [&](juce::Component*, const juce::String&) { ++undoSteps; }, catalogue.get());
    const auto& list = catalogue->getCategory("Snare-Body");

    struct Case
    {
        const char* what;
        TQ::RefCounted<Sample::Base> own; // what the layer holds
        size_t entry;                     // what the menu picks
        int undo;
    };
    // Entries count as the same by kind, name and category, not by address: the first two rows
    // hold separate objects equal to the menu's entry and record nothing. Changing just the
    // category, as in the third row, makes it a different sample.
    const Case cases[] = {
        {"the same factory sample", std::make_shared<Sample::Binary>(
                                        TQ::Binaries::Resource{list[1]->getName(), fixtureCategory}), 1, 0},
        {"its own None", std::make_shared<Sample::None>(), 0, 0},
        {"the same name in another category",
         std::make_shared<Sample::Binary>(TQ::Binaries::Resource{list[1]->getName(), "Elsewhere"}), 1, 1},
        {"another factory sample", std::make_shared<Sample::Binary>(
                                       TQ::Binaries::Resource{list[2]->getName(), fixtureCategory}), 1, 1},
        {"a stored sample", std::make_shared<Sample::FileBuffer>(), 0, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Reset for each case, so here the undo column is the count for one pick, not a running
        // total.
        undoSteps = 0;
        layer.sample.sample.set(c.own);
        // Taken after set(), so only the menu pick can make a difference. The copy also keeps the
        // old buffer alive, so a new one cannot land at the same address and look unchanged.
        const auto buffer = layer.sample.buffer;
        auto menu = choice.getMenuChoices();
        menu.children[c.entry].func();
        EXPECT_EQ(undoSteps, c.undo);
        EXPECT_EQ(layer.sample.buffer != buffer, c.undo == 1); // rebuilt only for a change
    }
}

TEST_F(Fixture, ChoicesAreRecordedOnTheNearestHistory)
{
    EditorWithHistory editor;
    juce::Component panel, knob;
    editor.addAndMakeVisible(panel);
    panel.addAndMakeVisible(knob);
    // The empty callback makes the choice look for a history from the knob upwards, past the
    // panel, which has none, to the editor.
    SampleParam choice(layer, &knob, {}, catalogue.get());
    choice.setInt(1);
    // Choosing the position already playing records nothing, so three calls leave two steps.
    choice.setInt(1);
    choice.setInt(2);
    EXPECT_EQ(editor.history.steps, (juce::StringArray{"Set Sample", "Set Sample"}));

    SampleParam orphan(layer, nullptr, {}, catalogue.get());
    orphan.setInt(0); // no history anywhere: the choice still happens
    EXPECT_EQ(orphan.getInt(), 0);
}
