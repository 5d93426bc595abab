// The factory archives the program embeds: every document validates for its
// class and loads; the tutorial is the first sound of a new instance.

#include "instrument/presets/RandomizerPreset.h"
#include "instrument/presets/SamplerPreset.h"
#include "instrument/state/State.h"

#include "foundation/resources/Binaries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using namespace TQ::Audio::Plugins::Tambrix;
using TQ::ReflectorOptions;

namespace
{
// Used for loading and for saving alike, so a comparison of documents is not disturbed by
// differing reflector options.
constexpr auto file = ReflectorOptions::file();

// A file of an archive: its path inside the zip and its parsed content, which is a discarded value
// if the text was not JSON.
struct Entry
{
    juce::String path;
    nlohmann::json document;
};

// Returns an empty list if the resource is missing. Callers have to check for that, since a loop
// over no entries would pass silently.
std::vector<Entry> readArchive(const juce::String& name)
{
    const auto info = TQ::Binaries::getBinaryInfo(name, "BinaryData");
    std::vector<Entry> entries;
    if (info.data == nullptr || info.size == 0)
        return entries;
    // The stream reads the embedded bytes in place without copying them, and the zip file owns and
    // deletes the stream.
    juce::ZipFile zip(new juce::MemoryInputStream(info.data, size_t(info.size), false), true);
    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        std::unique_ptr<juce::InputStream> in(zip.createStreamForEntry(i));
        const auto text = in != nullptr ? in->readEntireStreamAsString() : juce::String();
        // Parsing without exceptions turns broken or empty text into a discarded value, so the
        // entry stays in the list and the test can report it by its path.
        entries.push_back({zip.getEntry(i)->filename, nlohmann::json::parse(text.toStdString(), nullptr, false)});
    }
    return entries;
}

// Every factory sample a document names, wherever it sits.
void collectSampleNames(const nlohmann::json& j, std::vector<std::string>& out)
{
    if (j.is_object())
    {
        if (auto binary = j.find("Binary"); binary != j.end() && binary->is_object())
            out.push_back(binary->value("name", std::string()));
        // Goes on into every member, including the Binary object just handled, so samples are
        // found at any depth.
        for (const auto& [key, value] : j.items())
            collectSampleNames(value, out);
    }
    else if (j.is_array())
        for (const auto& value : j)
            collectSampleNames(value, out);
}

// Ties an archive to the class its documents belong to. make supplies a new preset per document,
// so nothing carries over from one to the next, and atLeast catches an archive that is missing or
// has shrunk.
struct Archive
{
    const char* name;
    std::function<std::unique_ptr<TQ::Presets::Base>()> make;
    size_t atLeast;
};
} // namespace

TEST(FactoryArchives, EveryDocumentValidatesLoadsAndNamesRealSamples)
{
    const std::vector<Archive> archives = {
        {"FactoryPresets.zip", [] { return std::make_unique<State>(); }, 4},
        {"FactoryKits.zip", [] { return std::make_unique<SamplerPreset>(); }, 5},
        {"RandomizerPresets.zip", [] { return std::make_unique<Randomizer::Preset>(); }, 5},
    };
    for (const auto& archive : archives)
    {
        SCOPED_TRACE(archive.name);
        const auto entries = readArchive(archive.name);
        EXPECT_GE(entries.size(), archive.atLeast);
        for (const auto& entry : entries)
        {
            SCOPED_TRACE(entry.path);
            // Documents that failed to parse are not objects and stop the test here, before
            // anything reads from them.
            ASSERT_TRUE(entry.document.is_object());
            auto preset = archive.make();
            EXPECT_TRUE(preset->validate(entry.document));
            // The leading slash makes the archive path absolute for juce::File; no file is opened.
            // "Tutorial/This is Tambrix.json" must hold a document named "This is Tambrix".
            EXPECT_EQ(juce::File::createFileWithoutCheckingPath("/" + entry.path).getFileNameWithoutExtension(),
                      juce::String(entry.document.value("name", std::string())))
                << "the file is named as the document";

            ASSERT_TRUE(preset->loadFromJson(entry.document, file));
            // The diff is a list of patch operations and is empty only if both documents are
            // equal. A field that the class starts to write but the archive lacks therefore fails
            // here, and the archive has to be saved anew.
            const auto patch = nlohmann::json::diff(entry.document, preset->toJson(file));
            EXPECT_TRUE(patch.empty()) << "loading and saving again changes " << patch.dump();

            std::vector<std::string> samples;
            collectSampleNames(entry.document, samples);
            for (const auto& sample : samples)
                EXPECT_TRUE(TQ::Binaries::exists({sample, "TambrixFactorySamples"})) << sample;
        }
    }
}

TEST(FactoryArchives, TheTutorialIsAGrooveOnTheDefaultKit)
{
    const auto entries = readArchive("FactoryPresets.zip");
    const auto tutorial = std::find_if(entries.begin(), entries.end(),
                                       [](const Entry& e) { return e.path == "Tutorial/This is Tambrix.json"; });
    ASSERT_NE(tutorial, entries.end());

    State state;
    // Taken before the load, while the new state still has its initial kit to compare with.
    const auto defaultKit = state.kit.toJson(file);
    ASSERT_TRUE(state.loadFromJson(tutorial->document, file));

    // The kit is the default kit under its factory name.
    auto kitPatch = nlohmann::json::diff(defaultKit, state.kit.toJson(file));
    // Drops the operations on the document's own name and id. Patch paths start at the root, so a
    // changed name deeper down, such as a pad's, has a longer path and still counts as a
    // difference.
    kitPatch.erase(std::remove_if(kitPatch.begin(), kitPatch.end(),
                                  [](const nlohmann::json& op)
                                  { return op["path"] == "/name" || op["path"] == "/id"; }),
                   kitPatch.end());
    EXPECT_TRUE(kitPatch.empty()) << kitPatch.dump();

    // Several patterns, so that notes 60 upwards switch between them live;
    // each one plays, on the pads only, with a kick and a backbeat somewhere.
    auto& patterns = state.sequencer.patterns;
    EXPECT_GE(patterns.size(), 4);
    auto& slots = state.sequencer.live.slots;
    // The loop uses one index for slots and patterns, so the counts must match first.
    ASSERT_EQ(slots.size(), patterns.size());
    for (int i = 0; i < slots.size(); ++i)
    {
        SCOPED_TRACE(patterns.patterns[size_t(i)]->name);
        const auto& events = slots.slots[size_t(i)].cache.events;
        EXPECT_GE(events.size(), 8u);
        EXPECT_DOUBLE_EQ(slots.slots[size_t(i)].length, 4.0);
        bool kick = false;
        for (const auto& e : events)
        {
            // 36 to 51 are the notes of the sixteen pads; the kick is the first of them.
            EXPECT_GE(e.event.noteNum, 36);
            EXPECT_LE(e.event.noteNum, 51);
            EXPECT_GT(e.event.velocity, 0.0f);
            kick = kick || e.event.noteNum == 36;
        }
        EXPECT_TRUE(kick);
    }

    // The first groove sits on its backbeat: snare hits on 2 and 4 no softer
    // than any hi-hat, and softer ghost notes around them.
    const int snareNote = 36 + 1, hatNote = 36 + 4;
    float loudestHat = 0.0f;
    std::vector<float> backbeat, ghosts;
    for (const auto& e : slots.slots[0].cache.events)
    {
        if (e.event.noteNum == hatNote)
            loudestHat = std::max(loudestHat, e.event.velocity);
        if (e.event.noteNum != snareNote)
            continue;
        // Times count from 0 in a pattern of length 4, so beats 2 and 4 start at 1.0 and 3.0. The
        // small tolerance allows for rounding. A snare hit elsewhere at 0.5 or louder lands in
        // neither list.
        if (std::abs(e.time.start - 1.0) < 1e-9 || std::abs(e.time.start - 3.0) < 1e-9)
            backbeat.push_back(e.event.velocity);
        else if (e.event.velocity < 0.5f)
            ghosts.push_back(e.event.velocity);
    }
    // Exactly two hits are required before the loop, which would pass without checking anything if
    // the list were empty.
    ASSERT_EQ(backbeat.size(), 2u);
    for (float v : backbeat)
        EXPECT_GE(v, loudestHat);
    EXPECT_FALSE(ghosts.empty());

    EXPECT_GT(state.sequencer.live.transport.tempo.getTempo(), 60.0f);
    EXPECT_LT(state.sequencer.live.transport.tempo.getTempo(), 140.0f);
}

TEST(FactoryArchives, ANewInstanceInstallsTheArchivesAndStartsWithTheTutorial)
{
    State state;
    state.loadDefault();
    EXPECT_EQ(state.name, "This is Tambrix");
    EXPECT_GE(state.sequencer.patterns.size(), 4);
    EXPECT_TRUE(state.getDefaultPresetFile().existsAsFile());

    SamplerPreset kit;
    // Counts only files directly in the folder, not in subfolders; the minimum is the one the
    // archive test uses for the kits.
    EXPECT_GE(kit.getFactoryFolder().getNumberOfChildFiles(juce::File::findFiles, "*.json"), 5);
    Randomizer::Preset randomizer;
    EXPECT_GE(randomizer.getFactoryFolder().getNumberOfChildFiles(juce::File::findFiles, "*.json"), 5);
}
