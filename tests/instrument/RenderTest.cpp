// The re-render machinery: requests coalesce into one render per 60 Hz tick,
// a pattern-list change starts a fresh timer, and nothing renders once the
// listener has gone.

#include "instrument/state/Params.h"
#include "instrument/state/PatternListener.h"
#include "instrument/state/SequencerState.h"

#include "foundation/json/Loader.h"
#include "foundation/json/Saver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace TQ::Audio::Plugins::Tambrix;

namespace
{
// The sequencer is built from the three members above it, so they have to be declared first and
// are destroyed after it.
struct Sequencer : ::testing::Test
{
    TQ::Midi::NoteMapper::State mapping;
    SharedState shared;
    Params params;
    SequencerState sequencer{mapping, shared, params};
};

// Counts renders by listening to the live broadcaster. The tests ask for renders, pump the message
// loop so that ticks can happen, and then look at the count.
struct Render : Sequencer
{
    // Held by pointer so that a test can destroy the listener partway through.
    std::unique_ptr<PatternListener> listener = std::make_unique<PatternListener>(sequencer);
    int renders = 0;
    // Declared after the count it raises, so it is gone before that count is.
    TQ::Events::Listener counter{sequencer.live.broadcaster, [this] { ++renders; }};

    // Asks n times in a row without pumping, so no tick can come between the requests.
    void requests(int n)
    {
        for (int i = 0; i < n; ++i)
            listener->requestRender();
    }
};
} // namespace

TEST_F(Render, AFreshSequencerHasOnePatternOneSlotAndAListener)
{
    EXPECT_EQ(sequencer.patterns.size(), 1);
    ASSERT_EQ(sequencer.live.slots.size(), 1);
    const auto& slot = sequencer.live.slots.slots[0];
    EXPECT_TRUE(slot.playing);
    EXPECT_TRUE(slot.looping);
    EXPECT_EQ(slot.length, 4.0);
    EXPECT_TRUE(slot.cache.events.empty());
    EXPECT_NE(listener->getCurrent(), nullptr);
    // No broadcast has come since the counter was attached.
    EXPECT_EQ(renders, 0);
}

TEST_F(Render, TenRequestsBeforeATickGiveOneRender)
{
    requests(10);
    EXPECT_EQ(renders, 0) << "nothing renders before the tick";
    ASSERT_TRUE(TQ::Test::pumpUntil([this] { return renders > 0; }, 1000));
    // Pumps on past the first render, so a request that was wrongly served one by one would show
    // up as a second.
    TQ::Test::pumpFor(80);
    EXPECT_EQ(renders, 1);

    requests(3);
    TQ::Test::pumpFor(80);
    // The three new requests add one render to the one before, which makes 2.
    EXPECT_EQ(renders, 2) << "later requests are served by a later tick";
}

TEST_F(Render, APatternListChangeStartsAFreshTimer)
{
    // Used only to compare addresses. It must not be followed after the change, when the old timer
    // may be gone.
    auto* before = listener->getCurrent();
    sequencer.patterns.broadcaster.trigger();
    EXPECT_NE(listener->getCurrent(), before);
    TQ::Test::pumpFor(60);
    EXPECT_EQ(renders, 0) << "the fresh timer has nothing to serve";

    requests(2);
    TQ::Test::pumpFor(60);
    EXPECT_EQ(renders, 1);
}

TEST_F(Render, ARequestMadeBeforeAChangeIsStillServed)
{
    requests(1);
    // The timer is replaced while a request is still waiting. The new one has to take that request
    // over, and serve it once, not twice.
    sequencer.patterns.broadcaster.trigger();
    TQ::Test::pumpFor(60);
    EXPECT_EQ(renders, 1);
}

TEST_F(Render, NothingRendersOnceTheListenerHasGone)
{
    requests(5);
    // Gone before any pumping, so the five waiting requests have no tick left to serve them.
    listener.reset();
    TQ::Test::pumpFor(60);
    EXPECT_EQ(renders, 0);
}

// Edits on another thread ask while the message thread replaces the timer
// again and again; every request lands and the last ones are served.
TEST_F(Render, RequestsFromAnotherThreadWhileTheListKeepsChanging)
{
    // Atomic because the editor thread writes it while this thread polls it.
    std::atomic<bool> done{false};
    std::thread editor(
        [&]
        {
            for (int i = 0; i < 20000; ++i)
                listener->requestRender();
            done = true;
        });
    while (!done)
        sequencer.patterns.broadcaster.trigger();
    // The thread uses the listener and local variables by reference, so it must end before the
    // test goes on.
    editor.join();
    // Asks for the current timer anew on each check, as a pointer kept from before could be to one
    // already replaced.
    ASSERT_TRUE(TQ::Test::pumpUntil([this] { return !listener->getCurrent()->hasPendingRequest(); }, 1000));
    // How many renders happen depends on how the threads interleave, so only a lower bound can be
    // tested.
    EXPECT_GE(renders, 1);
}

TEST_F(Render, TheCurrentSlotChangingIsAPatternListChange)
{
    // A second pattern, so that index 1 exists.
    sequencer.patterns.insertPattern(1);
    auto* before = listener->getCurrent();
    sequencer.live.slots.live->current.exchange(1);
    // Nothing is triggered by hand here: the listener notices the new index by itself while
    // messages are pumped, so the test waits instead of checking at once.
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return listener->getCurrent() != before; }, 1000));
}

namespace
{
// Names the two ways of saving: the full state a host keeps, and the smaller document of a preset
// file.
struct SeqDocument : Sequencer
{
    static constexpr TQ::ReflectorOptions full = TQ::ReflectorOptions::hostState();
    static constexpr TQ::ReflectorOptions file = TQ::ReflectorOptions::file();
};
} // namespace

TEST_F(SeqDocument, ShapeByMode)
{
    const auto state = TQ::Json::save(sequencer, full);
    EXPECT_TRUE(state.contains("Seq"));
    EXPECT_TRUE(state["Seq"].contains("Transport"));
    EXPECT_TRUE(state["Seq"]["Slots"].contains("Slots"));
    EXPECT_TRUE(state["Seq"]["Slots"].contains("Live"));
    EXPECT_TRUE(state["Patterns"].contains("Patterns"));
    EXPECT_TRUE(state.contains("MidiMapping"));
    // The key is written but empty in the full state. With the kit locked it is left out
    // altogether, as the last check shows.
    EXPECT_TRUE(state["MidiMapping"].is_null());
    EXPECT_EQ(state["Randomize"]["product"], "Tambrix Step Randomizer");
    EXPECT_TRUE(state["Randomize"].contains("Randomize"));

    const auto preset = TQ::Json::save(sequencer, file);
    // The slots and the randomizer belong to the host state only; the patterns are in both.
    EXPECT_FALSE(preset["Seq"].contains("Slots"));
    EXPECT_FALSE(preset.contains("Randomize"));
    EXPECT_TRUE(preset["Patterns"].contains("Patterns"));

    shared.kitLocked = true;
    EXPECT_FALSE(TQ::Json::save(sequencer, full).contains("MidiMapping"));
}

TEST_F(SeqDocument, FullStateRoundTrip)
{
    sequencer.patterns.insertPattern(1);
    sequencer.patterns.insertPattern(2);
    sequencer.live.transport.tempo.setFloat(123.5f);
    sequencer.live.slots.live->enable = 0;
    sequencer.live.slots.live->quantize = 0.5;
    sequencer.randomizer.stepRandomize.possibleSlices = {3, 5};
    // Brings the slots up to the three patterns, so that slots[1] exists before its looping flag
    // is changed and saved.
    sequencer.rebuildSlots();
    sequencer.live.slots.slots[1].looping = false;
    const auto saved = TQ::Json::save(sequencer, full);

    // A second set of everything the sequencer is built on, so nothing can reach the other one
    // except through the document.
    TQ::Midi::NoteMapper::State otherMapping;
    SharedState otherShared;
    Params otherParams;
    SequencerState other{otherMapping, otherShared, otherParams};
    TQ::Json::load(other, saved, full);
    // Saving again must give an equal document, which covers more than the single values checked
    // below.
    EXPECT_EQ(TQ::Json::save(other, full), saved);
    EXPECT_EQ(other.patterns.size(), 3);
    EXPECT_EQ(other.live.slots.size(), 3) << "the load renders the slots";
    EXPECT_FALSE(other.live.slots.slots[1].looping);
    EXPECT_EQ(other.live.slots.live->quantize.load(), 0.5);
}

TEST_F(SeqDocument, APresetStartsAtTheFirstPatternAndKeepsTheSlots)
{
    sequencer.patterns.insertPattern(1);
    const auto preset = TQ::Json::save(sequencer, file);
    // The same sequencer is changed after saving and then reloaded. The current pattern goes back
    // to 0 and the queued and requested ones to -1, while quantize keeps the 2.0 it was given.
    auto& live = *sequencer.live.slots.live;
    live.current = 1;
    live.queued = 1;
    live.requested = 0;
    live.quantize = 2.0;
    TQ::Json::load(sequencer, preset, file);
    EXPECT_EQ(live.current.load(), 0);
    EXPECT_EQ(live.queued.load(), -1);
    EXPECT_EQ(live.requested.load(), -1);
    EXPECT_EQ(live.quantize.load(), 2.0) << "presets carry no live settings";
}

TEST_F(SeqDocument, HostileLiveValuesAreBroughtIntoRange)
{
    struct Case
    {
        nlohmann::json quantize;
        double expected;
    };
    // Quantize is held between 0.125 and 4: 0 and -3 are raised, 1e300 is lowered. The text "1" is
    // read as a number, while "x" ends at the lower bound.
    for (const auto& c : {Case{0.0, 0.125}, Case{-3.0, 0.125}, Case{1.0e300, 4.0}, Case{"x", 0.125}, Case{"1", 1.0}})
    {
        // Saved anew for each case, so quantize is the only odd value in the document.
        auto doc = TQ::Json::save(sequencer, full);
        doc["Seq"]["Slots"]["Live"]["quantize"] = c.quantize;
        TQ::Json::load(sequencer, doc, full);
        EXPECT_EQ(sequencer.live.slots.live->quantize.load(), c.expected) << c.quantize.dump();
    }
}

TEST_F(SeqDocument, LegacyMappingIsReadUnlessTheKitIsLocked)
{
    auto doc = TQ::Json::save(sequencer, file);
    TQ::Midi::NoteMapper::State legacy;
    legacy.set(36, 60, 0);
    doc["MidiMapping"] = TQ::Json::save(legacy);

    // The locked load has to come first. Note 36 still maps to itself then, so a mapping wrongly
    // read would show; after the unlocked load it would be 60 either way.
    shared.kitLocked = true;
    TQ::Json::load(sequencer, doc, file);
    EXPECT_EQ(mapping[36].number.load(), 36);

    shared.kitLocked = false;
    TQ::Json::load(sequencer, doc, file);
    EXPECT_EQ(mapping[36].number.load(), 60);
}

// The pattern list's export writes pattern i through the sequencer's tempo,
// mapping and MIDI channel; an index that is not a pattern writes nothing.
TEST_F(Render, PatternsExportAsMidiFiles)
{
    // The second pulse, so the exported note lands at tick 960 and not at 0, where a lost position
    // could go unnoticed.
    auto& beat = *sequencer.patterns.patterns[0]->container.lanes[0]->pulses[1];
    beat.steps[0].enabled = true;
    beat.steps[0].event.noteNum = 38;
    mapping.set(38, 40, 0);
    params.midiChannel = 3;

    juce::MemoryOutputStream out;
    sequencer.patterns.createMidiFile(0, "A", out);
    juce::MidiFile file;
    // False means that the stream reads the output's memory in place, so out must stay alive and
    // unchanged while it is read.
    juce::MemoryInputStream in(out.getData(), out.getDataSize(), false);
    ASSERT_TRUE(file.readFrom(in));
    // Must hold before track 1, where the notes are looked for, is used.
    ASSERT_EQ(file.getNumTracks(), 2);
    int notes = 0;
    for (const auto* e : *file.getTrack(1))
        if (e->message.isNoteOn())
        {
            ++notes;
            EXPECT_EQ(e->message.getTimeStamp(), 960.0);
            EXPECT_EQ(e->message.getChannel(), 3);
            EXPECT_EQ(e->message.getNoteNumber(), 40) << "through the note mapping";
        }
    EXPECT_EQ(notes, 1);

    juce::MemoryOutputStream none;
    // There is only one pattern, so index 5 is past the end.
    sequencer.patterns.createMidiFile(5, "F", none);
    EXPECT_EQ(none.getDataSize(), 0u);
}
