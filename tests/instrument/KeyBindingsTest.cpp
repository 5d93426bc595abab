// The finger-drum keys and the standalone program's transport keys.

#include "instrument/state/DefaultKit.h"
#include "instrument/state/FingerDrumming.h"
#include "instrument/state/TransportController.h"

#include "plugin/transport/TransportControl.h"

#include "gui/base/keyboard/KeySource.h"

#include <gtest/gtest.h>

using namespace TQ::Audio::Plugins::Tambrix;
using namespace TQ::GUI::Keyboard;
namespace DrumSampler = TQ::Audio::DrumSampler;

namespace
{
// Replaces the real keyboard with a key source the tests drive by hand. A press or release changes
// that source and then refreshes the table, which lets the bindings see it without waiting for
// anything.
struct Keys : ::testing::Test
{
    ManualKeySource keys;
    KeyTable table;
    // Built on the table, which must therefore be declared before it.
    Map editorKeys{table};

    // Installs a pointer to a member of this fixture, so TearDown has to clear it before the
    // fixture is destroyed.
    void SetUp() override { setKeySource(&keys); }
    void TearDown() override { setKeySource(nullptr); }

    // Refreshing after every single change keeps a press and the release after it apart as two
    // transitions.
    void press(int key)
    {
        keys.press(key);
        refreshAll(table);
    }
    void release(int key)
    {
        keys.release(key);
        refreshAll(table);
    }
};

// Adds a default kit and the finger drumming that plays it. What the keys do is read back from the
// sampler's note queue.
struct Drumming : Keys
{
    DrumSampler::SamplerState sampler;
    std::unique_ptr<TQ::Sequencer::UIState::State> editing;
    std::unique_ptr<FingerDrumming> drumming;

    // The order matters: the key source comes first, and the editing state must exist before the
    // drumming object that is given a reference to it.
    void SetUp() override
    {
        Keys::SetUp();
        buildDefaultKit(sampler);
        editing = std::make_unique<TQ::Sequencer::UIState::State>(editorKeys);
        editing->refreshCursors = [] {};
        drumming = std::make_unique<FingerDrumming>(sampler.noteQueue, *editing, sampler.pads, table);
    }
    // Takes things down in reverse, the drumming object before the editing state it was given.
    void TearDown() override
    {
        drumming.reset();
        editing.reset();
        Keys::TearDown();
    }

    // Empties the queue and returns the messages in the order they came out, so each call shows
    // only what was queued since the last one.
    std::vector<juce::MidiMessage> drain()
    {
        std::vector<juce::MidiMessage> out;
        sampler.noteQueue.tryDrain([&](const juce::MidiMessage& m) { out.push_back(m); });
        return out;
    }
};
} // namespace

TEST_F(Drumming, EveryKeyPlaysItsPadAtThePlayVelocity)
{
    for (int k = 0; k < 16; ++k)
    {
        SCOPED_TRACE(k);
        const int key = FingerDrumming::keys[size_t(k)];
        press(key);
        // Checked while the key is still down: the press selects the pad, not the release.
        EXPECT_EQ(sampler.pads.selected.getIntValue(), k);
        release(key);
        const auto played = drain();
        // One note on and one note off. It must hold before played[1] is read.
        ASSERT_EQ(played.size(), 2u);
        EXPECT_TRUE(played[0].isNoteOn());
        // Key 0 gives note 36 and key 15 gives note 51.
        EXPECT_EQ(played[0].getNoteNumber(), 36 + k) << "the pad's own note, which the mapping then routes";
        EXPECT_EQ(played[0].getVelocity(), 96);
        EXPECT_TRUE(played[1].isNoteOff());
        EXPECT_EQ(played[1].getNoteNumber(), 36 + k);
    }
}

TEST_F(Drumming, VelocityFollowsThePlayVelocity)
{
    struct Case
    {
        int playVelocity;
        int midiVelocity;
    };
    // The play velocity is rescaled, not passed on: 100 gives 96, 15 gives 1 and 127 stays 127.
    // The low end has to stay above 0, because a note on with velocity 0 counts as a note off in
    // MIDI.
    for (const auto& c : {Case{100, 96}, Case{15, 1}, Case{127, 127}})
    {
        editing->velocityParam.setInt(c.playVelocity);
        press('a');
        release('a');
        const auto played = drain();
        ASSERT_FALSE(played.empty());
        EXPECT_TRUE(played[0].isNoteOn()) << c.playVelocity;
        EXPECT_EQ(played[0].getVelocity(), c.midiVelocity) << c.playVelocity;
    }
}

TEST_F(Drumming, AFullQueueTakesNothingButThePadIsSelected)
{
    size_t queued = 0;
    // Fills the queue until it refuses a note, counting what went in.
    while (sampler.noteQueue.addNoteOn(60, 0.5f))
        ++queued;
    press('s');
    EXPECT_EQ(sampler.pads.selected.getIntValue(), 1);
    release('s');
    EXPECT_EQ(drain().size(), queued) << "neither the press nor the release got in";
}

TEST_F(Drumming, ReleaseEndsTheNoteThatWasStarted)
{
    press('d');
    auto& note = *sampler.pads[2].params->note;
    // The pad's note changes to 70 while the key is held. The release must still end the note that
    // was started, or that note would hang. The setter takes a 0..1 value, hence the conversion.
    note.setValueNotifyingHost(note.convertTo0to1(70.0f));
    release('d');
    const auto played = drain();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[1].getNoteNumber(), played[0].getNoteNumber());
}

TEST_F(Keys, TransportKeysInTheStandaloneProgram)
{
    TQ::Sequencer::TransportControl transport;
    // The last argument turns the transport keys on, as in the standalone program.
    TQ::Sequencer::TransportController controller(transport, table, true);

    // Away from zero, so it shows whether Return moves the position and, further down, that space
    // goes back to 0.
    transport.beatPosition = 5.0;
    press(juce::KeyPress::returnKey);
    release(juce::KeyPress::returnKey);
    EXPECT_TRUE(transport.playing.load());
    EXPECT_EQ(transport.beatPosition.load(), 5.0) << "Return does not move the transport";
    press(juce::KeyPress::returnKey);
    release(juce::KeyPress::returnKey);
    EXPECT_FALSE(transport.playing.load());

    press(juce::KeyPress::spaceKey);
    release(juce::KeyPress::spaceKey);
    EXPECT_TRUE(transport.playing.load()) << "space starts a stopped transport";
    EXPECT_EQ(transport.beatPosition.load(), 0.0);

    transport.beatPosition = 3.0;
    // Both positions are moved, since stopping with space has to reset the two of them.
    transport.samplePosition = 1000;
    press(juce::KeyPress::spaceKey);
    release(juce::KeyPress::spaceKey);
    EXPECT_FALSE(transport.playing.load()) << "space stops a playing one";
    EXPECT_EQ(transport.beatPosition.load(), 0.0);
    EXPECT_EQ(transport.samplePosition.load(), 0);
}

TEST_F(Keys, NoTransportKeysInAPlugIn)
{
    TQ::Sequencer::TransportControl transport;
    TQ::Sequencer::TransportController controller(transport, table);
    // The controller was built without the flag, so the test only means something if this process
    // is not a standalone program itself.
    ASSERT_FALSE(juce::JUCEApplicationBase::isStandaloneApp());

    for (int key : {int(juce::KeyPress::returnKey), int(juce::KeyPress::spaceKey)})
    {
        press(key);
        release(key);
    }
    EXPECT_FALSE(transport.playing.load());
}
