// The undo history over the whole instrument state: what its snapshots hold
// of a user's sample, and what loading one leaves alone.

#include "instrument/state/State.h"
#include "plugin/undo/UndoManager.h"
#include "sampler/samples/SampleSources.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using TQ::ReflectorOptions;
using TQ::Audio::Plugins::Tambrix::State;
namespace Sample = TQ::Audio::DrumSampler::Sample;

void step(TQ::Undo::Manager& history, const char* name)
{
    history.beginTransaction();
    history.markChanged();
    history.endTransaction(name);
}

// Every "FileBuffer" object in a document.
void collectFileBuffers(const nlohmann::json& j, std::vector<nlohmann::json>& out)
{
    if (j.is_object())
    {
        for (auto it = j.begin(); it != j.end(); ++it)
        {
            if (it.key() == "FileBuffer")
                out.push_back(it.value());
            collectFileBuffers(it.value(), out);
        }
    }
    else if (j.is_array())
        for (const auto& e : j)
            collectFileBuffers(e, out);
}

std::vector<nlohmann::json> fileBuffersOf(const nlohmann::json& document)
{
    std::vector<nlohmann::json> out;
    collectFileBuffers(document, out);
    return out;
}

std::shared_ptr<Sample::FileBuffer> userSample(const char* name, int frames)
{
    auto sample = std::make_shared<Sample::FileBuffer>();
    sample->sampleRate = 44100.0;
    sample->name = name;
    sample->audio.setSize(2, frames);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < 2; ++c)
            sample->audio.setSample(c, i, float((i * (c + 1)) % 200) / 400.0f);
    return sample;
}

struct UndoHistory : ::testing::Test
{
    State state;
    TQ::Undo::Manager history{state};

    TQ::Audio::DrumSampler::Pad& pad(int i) { return state.kit.samplerState.pads[i]; }
    const Sample::Base* sampleOf(int i) { return pad(i).layers[0].sample.sample.get().get(); }
    float valueOfReso() { return static_cast<juce::AudioProcessorParameter&>(*pad(1).params->filter.reso).getValue(); }
};

TEST_F(UndoHistory, SnapshotsShareAnUnchangedUserSampleAndStoredStatesStillHoldItsBytes)
{
    const auto* factory = sampleOf(2);
    pad(2).installDecodedFile(userSample("Mine", 3000));
    const auto* mine = sampleOf(2);
    step(history, "Load Custom Sample");
    auto& reso = *pad(1).params->filter.reso;
    for (float v : {0.2f, 0.4f, 0.6f})
    {
        reso.setValueNotifyingHost(v);
        step(history, "Reso");
    }
    pad(5).installDecodedFile(userSample("Other", 500));
    step(history, "Load Custom Sample");

    const auto& entries = history.getHistory();
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_TRUE(fileBuffersOf(entries[0].snapshot).empty());
    for (size_t e = 1; e < entries.size(); ++e)
    {
        SCOPED_TRACE(e);
        const auto buffers = fileBuffersOf(entries[e].snapshot);
        ASSERT_EQ(buffers.size(), e < 5 ? 1u : 2u);
        for (const auto& b : buffers)
        {
            EXPECT_TRUE(b.contains("kept"));
            EXPECT_FALSE(b.contains("data")) << "no copy of the bytes";
        }
        EXPECT_EQ(entries[e].objects.find<Sample::FileBuffer>(0).get(), mine) << "the live sample itself";
    }

    // What the host and files store is what it always was: the bytes.
    for (const auto options : {ReflectorOptions::hostState(), ReflectorOptions::file(), ReflectorOptions::undoSnapshot()})
        for (const auto& b : fileBuffersOf(state.toJson(options)))
        {
            EXPECT_FALSE(b.contains("kept"));
            EXPECT_GT(b.value("data", std::string()).size(), 1000u);
        }

    // Undo and redo put back that pad's sample and the edits, and a shared
    // sample plays from the buffer it had.
    const auto* playing = pad(2).layers[0].sample.buffer.get();
    history.undo();
    EXPECT_EQ(dynamic_cast<const Sample::FileBuffer*>(sampleOf(5)), nullptr);
    EXPECT_EQ(sampleOf(2), mine);
    EXPECT_NEAR(valueOfReso(), 0.6f, 1e-6f);
    EXPECT_EQ(pad(2).layers[0].sample.buffer.get(), playing);
    while (history.canUndo())
        history.undo();
    EXPECT_EQ(dynamic_cast<const Sample::FileBuffer*>(sampleOf(2)), nullptr);
    EXPECT_EQ(sampleOf(2)->getName(), factory->getName());
    history.redo();
    EXPECT_EQ(sampleOf(2), mine);
    ASSERT_NE(pad(2).layers[0].sample.buffer, nullptr);
    // Each entry keeps only what its snapshot refers to.
    for (size_t e = 1; e < entries.size(); ++e)
        EXPECT_EQ(entries[e].objects.size(), e < 5 ? 1u : 2u) << e;
}

TEST_F(UndoHistory, ASnapshotWhoseSharedSampleIsMissingLoadsASilentOne)
{
    pad(3).installDecodedFile(userSample("Mine", 100));
    auto snapshot = state.toJson(ReflectorOptions::undoSnapshot());
    TQ::SnapshotObjects none;
    auto document = state.toJson(ReflectorOptions::undoSnapshot(&none));
    ASSERT_EQ(none.size(), 1u);
    TQ::SnapshotObjects empty;
    ASSERT_TRUE(state.loadFromJson(document, ReflectorOptions::undoSnapshot(&empty)));
    auto* loaded = dynamic_cast<const Sample::FileBuffer*>(sampleOf(3));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->audio.getNumSamples(), 0);
    // A snapshot with the bytes loads them whatever objects are offered.
    ASSERT_TRUE(state.loadFromJson(snapshot, ReflectorOptions::undoSnapshot(&empty)));
    loaded = dynamic_cast<const Sample::FileBuffer*>(sampleOf(3));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->audio.getNumSamples(), 100);
}
} // namespace
