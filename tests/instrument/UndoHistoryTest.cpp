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

// Records one named step. Tests make their edit before calling this, so the new entry holds the
// state as it stands at the call.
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
            // The search also goes into a value that was just collected, so nested objects are
            // found at any depth. Numbers, text and null end it.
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

// The history works on the state it is given, so it is declared after it: members are destroyed in
// reverse order, and the history goes first.
struct UndoHistory : ::testing::Test
{
    State state;
    TQ::Undo::Manager history{state};

    TQ::Audio::DrumSampler::Pad& pad(int i) { return state.kit.samplerState.pads[i]; }
    // Returns a bare address, so tests can tell the same sample object from an equal copy. It
    // keeps nothing alive.
    const Sample::Base* sampleOf(int i) { return pad(i).layers[0].sample.sample.get().get(); }
    float valueOfReso() { return static_cast<juce::AudioProcessorParameter&>(*pad(1).params->filter.reso).getValue(); }
};

// A user's sample can be large, so the entries of the history share the live object and their
// snapshots only refer to it. Documents saved without a place for shared objects must still
// contain the bytes, since nothing else would hold the sample.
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
    // Five steps and the entry for the starting state: one for the first sample, three for the
    // filter and one for the second sample.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_TRUE(fileBuffersOf(entries[0].snapshot).empty());
    for (size_t e = 1; e < entries.size(); ++e)
    {
        SCOPED_TRACE(e);
        const auto buffers = fileBuffersOf(entries[e].snapshot);
        // Entries 1 to 4 know only the sample on pad 2; entry 5 also has the one on pad 5.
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
            // Plain undoSnapshot() is in this list too: without an object store to share through,
            // it writes the bytes like the other two modes.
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
    // The buffer is the same as before the undo, so a sample that the step did not touch is not
    // prepared again.
    EXPECT_EQ(pad(2).layers[0].sample.buffer.get(), playing);
    while (history.canUndo())
        history.undo();
    EXPECT_EQ(dynamic_cast<const Sample::FileBuffer*>(sampleOf(2)), nullptr);
    // Compared by name, as the factory sample may come back as a new object.
    EXPECT_EQ(sampleOf(2)->getName(), factory->getName());
    history.redo();
    // One redo leads from the start to entry 1. The address is the old one because the entries
    // kept the object while no pad was using it.
    EXPECT_EQ(sampleOf(2), mine);
    ASSERT_NE(pad(2).layers[0].sample.buffer, nullptr);
    // Each entry keeps only what its snapshot refers to.
    for (size_t e = 1; e < entries.size(); ++e)
        EXPECT_EQ(entries[e].objects.size(), e < 5 ? 1u : 2u) << e;
}

// A reference that cannot be resolved must not make the whole load fail: the pad gets a file
// sample with no frames, and the rest of the snapshot still loads.
TEST_F(UndoHistory, ASnapshotWhoseSharedSampleIsMissingLoadsASilentOne)
{
    pad(3).installDecodedFile(userSample("Mine", 100));
    // Taken without an object store, so this one contains the bytes; the document below has only a
    // reference, and its object goes into the store.
    auto snapshot = state.toJson(ReflectorOptions::undoSnapshot());
    TQ::SnapshotObjects none;
    auto document = state.toJson(ReflectorOptions::undoSnapshot(&none));
    ASSERT_EQ(none.size(), 1u);
    TQ::SnapshotObjects empty;
    // The store offered here is empty, so the reference in the document finds nothing.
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

namespace
{
// The settings that are no undo steps, as a musician leaves them.
struct Settings
{
    int channel;
    bool sampler, aux, master, sequencer, mute3, solo4;
    // Compares every field, so a setting added to the struct is checked without a change here.
    friend bool operator==(const Settings&, const Settings&) = default;
};

Settings settingsOf(State& state)
{
    auto& stages = *state.kit.samplerState.liveEnable.pointer;
    auto& pads = state.kit.samplerState.pads;
    // The values are matched to the fields by position. Six of the seven are bools, so a swapped
    // pair would compile; keep this order the same as in the struct.
    return {state.params.midiChannel.load(), stages.sampler.load(),          stages.aux.load(),
            stages.master.load(),            state.sequencer.live.slots.live->enable.load() > 0,
            pads[3].playback->mute.load(),   pads[4].playback->solo.load()};
}

// Writes the values directly and records no step, so the history does not learn of the change.
void setSettings(State& state, const Settings& s)
{
    auto& stages = *state.kit.samplerState.liveEnable.pointer;
    auto& pads = state.kit.samplerState.pads;
    state.params.midiChannel.exchange(s.channel);
    stages.sampler.exchange(s.sampler);
    stages.aux.exchange(s.aux);
    stages.master.exchange(s.master);
    state.sequencer.live.slots.live->enable.exchange(s.sequencer ? 1 : 0);
    pads[3].playback->mute.exchange(s.mute3);
    pads[4].playback->solo.exchange(s.solo4);
}
} // namespace

TEST_F(UndoHistory, SettingsThatAreNoStepsSurviveAnUndoOrRedoOfAnotherStep)
{
    const auto defaults = settingsOf(state);
    auto& reso = *pad(1).params->filter.reso;
    reso.setValueNotifyingHost(0.7f);
    step(history, "Reso");

    // The stage and sequencer switches are the opposite of their defaults. Both entries were
    // recorded before this change, so an undo that also loaded these settings would put the old
    // values back and fail.
    const Settings changed{5, !defaults.sampler, !defaults.aux, !defaults.master, !defaults.sequencer, true, true};
    setSettings(state, changed);
    history.undo();
    EXPECT_NEAR(valueOfReso(), static_cast<juce::AudioProcessorParameter&>(reso).getDefaultValue(), 1e-6f);
    EXPECT_TRUE(settingsOf(state) == changed) << "undo";
    history.redo();
    EXPECT_NEAR(valueOfReso(), 0.7f, 1e-6f);
    EXPECT_TRUE(settingsOf(state) == changed) << "redo";

    // The host's state still carries them.
    State other;
    // Left out of undo does not mean left out of the song: a host state must still bring the
    // settings into another instance.
    ASSERT_TRUE(other.loadFromJson(state.toJson(ReflectorOptions::hostState()), ReflectorOptions::hostState()));
    EXPECT_TRUE(settingsOf(other) == changed);
}
