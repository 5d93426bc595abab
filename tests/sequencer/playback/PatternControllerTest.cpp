#include "PlaybackTestSupport.h"

#include "sequencer/playback/PatternController.h"

#include "foundation/json/Json.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace TQ;
using namespace TQ::Sequencer;
using namespace TQ::Test;

namespace
{
constexpr double rate = 48000.0;
constexpr double bpm = 175.78125; // 16384 samples per beat
constexpr std::int64_t beat = 16384;

// Slot i plays note 40 + i on every beat, each a quarter beat long.
PlaybackSlots makeSlots(int count, double length = 4.0)
{
    PlaybackSlots slots(std::make_shared<LiveSlots>());
    slots.slots.resize((size_t) count);
    for (int i = 0; i < count; ++i)
    {
        std::vector<TimedNoteEvent> events;
        for (int b = 0; b < (int) length; ++b)
            events.push_back(note(b, 0.25, 40 + i));
        slots.slots[(size_t) i].cache = result(length, events);
        slots.slots[(size_t) i].length = length;
    }
    return slots;
}

// The processor's live road, block by block.
struct LiveRig
{
    explicit LiveRig(PlaybackSlots s, int maxBlock = 4096) : clock(bpm, rate, maxBlock), slots(std::move(s))
    {
        controller.prepare(rate, maxBlock);
        sequencerMidi.ensureSize(65536);
        otherNotes.ensureSize(4096);
    }

    void play(std::int64_t until, int blockSize, const std::function<void(std::int64_t)>& beforeBlock = {})
    {
        while (done < until)
        {
            const int n = (int) std::min<std::int64_t>(blockSize, until - done);
            if (beforeBlock)
                beforeBlock(done);
            const auto block = clock.next(n);
            controller.takeRequest(clock.state.isPlaying(), slots);
            sequencerMidi.clear();
            otherNotes.clear();
            controller.renderLiveBlock(block, slots, sequencerMidi, otherNotes);
            collect(all, sequencerMidi, done);
            done += n;
        }
    }

    OwnClock clock;
    PatternController controller{7};
    PlaybackSlots slots;
    juce::MidiBuffer sequencerMidi, otherNotes;
    NoteMessages all;
    std::int64_t done = 0;
};
} // namespace

// Asked for at beat 5, the switch waits for the grid line at beat 8 and
// happens on its very sample: the old pattern's notes end there and the new
// one's first beat sounds there, whatever the block size.
TEST(PatternController, QueuedSwitchFiresOnTheGridLine)
{
    NoteMessages reference;
    for (int blockSize : {1, 7, 64, 512, 4096, 5000})
    {
        SCOPED_TRACE(blockSize);
        LiveRig rig(makeSlots(2));
        rig.play(5 * beat, blockSize);
        rig.slots.live->requested = 1;
        rig.play(5 * beat + 1, blockSize);
        EXPECT_EQ(rig.slots.live->queued.load(), 1);
        EXPECT_EQ(rig.slots.live->current.load(), 0);
        rig.play(10 * beat, blockSize);
        EXPECT_EQ(rig.slots.live->current.load(), 1);
        EXPECT_EQ(rig.slots.live->queued.load(), -1);
        EXPECT_EQ(rig.slots.live->requested.load(), -1);

        const auto& all = rig.all;
        for (const auto& m : all)
        {
            if (m.isOn() && m.note == 40)
            {
                EXPECT_LT(m.sample, 8 * beat);
            }
            if (m.isOn() && m.note == 41)
            {
                EXPECT_GE(m.sample, 8 * beat);
            }
        }
        const auto firstNew =
            std::find_if(all.begin(), all.end(), [](const NoteMessage& m) { return m.isOn() && m.note == 41; });
        ASSERT_NE(firstNew, all.end());
        EXPECT_EQ(firstNew->sample, 8 * beat);
        EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const NoteMessage& m) { return m.note == 41 && m.isOn(); }),
                  2);
        if (reference.empty())
            reference = all;
        else
            EXPECT_EQ(describeDifference(all, reference), "same");
    }
}

// A long note of the old pattern still sounding at the grid line ends there,
// before the new pattern's first note.
TEST(PatternController, SwitchEndsTheOldPatternsNotes)
{
    auto slots = makeSlots(2);
    slots.slots[0].cache = result(4.0, {note(0.0, 4.0, 50)});
    LiveRig rig(std::move(slots));
    rig.play(6 * beat, 512);
    rig.slots.live->requested = 1;
    rig.play(9 * beat, 512);
    NoteMessages atLine;
    for (const auto& m : rig.all)
        if (m.sample == 8 * beat)
            atLine.push_back(m);
    ASSERT_EQ(atLine.size(), 2u);
    EXPECT_EQ(atLine[0], (NoteMessage{8 * beat, 0x80, 50, 0}));
    EXPECT_EQ(atLine[1], (NoteMessage{8 * beat, 0x90, 41, 102}));
}

// A state that stored a grid of no length still switches, on the finest grid.
TEST(PatternController, LoadedGridOfNoLengthStillSwitches)
{
    LiveRig rig(makeSlots(2));
    Json::load(*rig.slots.live, nlohmann::json{{"quantize", 0.0}});
    rig.play(5 * beat + 100, 512);
    rig.slots.live->requested = 1;
    rig.play(7 * beat, 512);
    EXPECT_EQ(rig.slots.live->current.load(), 1);
    const auto firstNew =
        std::find_if(rig.all.begin(), rig.all.end(), [](const NoteMessage& m) { return m.isOn() && m.note == 41; });
    ASSERT_NE(firstNew, rig.all.end());
    EXPECT_EQ(firstNew->sample, 5 * beat + beat / 8);
}

// After a switch the new slot's time 0 lies on the grid line; a jump of the
// transport puts it back on host beat 0.
TEST(PatternController, JumpRealignsTheSlotToBeatZero)
{
    auto slots = makeSlots(2);
    slots.slots[1].cache =
        result(4.0, {note(0.0, 0.25, 60), note(1.0, 0.25, 61), note(2.0, 0.25, 62), note(3.0, 0.25, 63)});
    LiveRig rig(std::move(slots));
    rig.slots.live->quantize = 1.0;
    rig.play(4 * beat + 100, 512);
    rig.slots.live->requested = 1;
    rig.play(7 * beat, 512); // switched at beat 5: beat 6 plays the slot's beat 1
    EXPECT_EQ(rig.slots.live->current.load(), 1);
    EXPECT_EQ(rig.controller.players.slotPlayer.slotStart, 5.0);
    const auto at = [&](std::int64_t sample)
    {
        const auto found = std::find_if(rig.all.begin(), rig.all.end(),
                                        [&](const NoteMessage& m) { return m.isOn() && m.sample == sample; });
        return found == rig.all.end() ? -1 : found->note;
    };
    EXPECT_EQ(at(6 * beat), 61);

    rig.clock.control.beatPosition = 2.0; // the user moves the transport
    const auto jumpedAt = rig.done;
    rig.play(jumpedAt + 512, 512);
    EXPECT_EQ(rig.controller.players.slotPlayer.slotStart, 0.0);
    EXPECT_EQ(at(jumpedAt), 62); // host beat 2 is the slot's beat 2
}

TEST(PatternController, StoppedTransportSwitchesAtOnce)
{
    LiveRig rig(makeSlots(3));
    rig.clock.control.playing = false;
    rig.slots.live->requested = 5; // wraps around the three slots
    rig.play(512, 512);
    EXPECT_EQ(rig.slots.live->current.load(), 2);
    EXPECT_EQ(rig.slots.live->queued.load(), -1);
    EXPECT_EQ(rig.slots.live->requested.load(), -1);
    EXPECT_TRUE(rig.controller.patternData->triggered);
}

TEST(PatternController, JumpDisarmsAQueuedSwitch)
{
    LiveRig rig(makeSlots(2));
    rig.play(2 * beat, 512);
    rig.slots.live->requested = 1;
    rig.play(3 * beat, 512);
    rig.clock.control.beatPosition = 1.0; // the user moved the transport
    rig.play(12 * beat, 512);
    EXPECT_EQ(rig.slots.live->current.load(), 0);
    EXPECT_EQ(rig.slots.live->queued.load(), -1);
    EXPECT_TRUE(rig.controller.patternData->triggered);
}

TEST(PatternController, CurrentBeyondTheSlotsAndNoSlots)
{
    LiveRig rig(makeSlots(2));
    rig.controller.patternData->triggered = true; // the switch to pattern 0 armed at construction
    rig.slots.live->current = 7;
    rig.slots.live->queued = 3;
    rig.play(beat, 512);
    EXPECT_EQ(rig.slots.live->current.load(), 1);
    EXPECT_EQ(rig.slots.live->queued.load(), -1);
    ASSERT_FALSE(rig.all.empty());
    EXPECT_EQ(rig.all[0].note, 41);

    // Every pattern gone while a note sounds: it ends, and nothing plays.
    rig.slots.slots[1].cache = result(4.0, {note(0.0, 4.0, 60)});
    rig.play(2 * beat, 512);
    rig.slots.slots.clear();
    rig.slots.live->requested = 4;
    rig.all.clear();
    rig.play(3 * beat, 512);
    ASSERT_EQ(rig.all.size(), 1u);
    EXPECT_TRUE(rig.all[0].isOff());
    EXPECT_EQ(rig.all[0].note, 60);

    rig.clock.control.playing = false;
    rig.slots.live->requested = 2;
    rig.play(4 * beat, 512);
    EXPECT_EQ(rig.slots.live->requested.load(), -1);
}

// Pattern-selecting notes cut the block where they are; the sequencer's
// output replaces its input.
TEST(PatternController, AcceptedNotesSelectFromTheirSample)
{
    struct NoteSelect : PatternController
    {
        NoteSelect() : PatternController(3) {}
        bool accepts(const juce::MidiMessage& m) override { return m.isNoteOn() && m.getNoteNumber() >= 60; }
        void handle(const juce::MidiMessage& m, const Audio::TransportSegment& block, PlaybackSlots& s) override
        {
            selectPattern(m.getNoteNumber() - 60, block.isPlaying(), s);
        }
    };
    auto slots = makeSlots(2);
    slots.slots[0].cache = result(4.0, {});
    OwnClock clock(bpm, rate, 1000);
    clock.control.playing = false;
    NoteSelect controller;
    juce::MidiBuffer midi, other;
    midi.addEvent(juce::MidiMessage::noteOn(1, 61, 0.5f), 300);
    midi.addEvent(juce::MidiMessage::noteOn(1, 38, 0.5f), 400);
    controller.renderLiveBlock(clock.next(1000), slots, midi, other);
    EXPECT_EQ(slots.live->current.load(), 1);
    EXPECT_TRUE(midi.isEmpty()); // stopped: nothing plays, the input is gone

    clock.control.playing = true;
    clock.control.beatPosition = 0.0;
    midi.clear();
    controller.renderLiveBlock(clock.next(1000), slots, midi, other);
    ASSERT_EQ(midi.getNumEvents(), 1);
    EXPECT_EQ((*midi.begin()).getMessage().getNoteNumber(), 41);
}

// Switching sequencer playback off leaves nothing sounding; switched on
// again, a step under way starts at once.
TEST(PatternController, StoppedNotesAndResuming)
{
    auto slots = makeSlots(1);
    slots.slots[0].cache = result(4.0, {note(0.0, 4.0, 50)});
    LiveRig rig(std::move(slots));
    rig.play(beat, 512);
    juce::MidiBuffer off;
    rig.controller.stopNotes(off, 7);
    ASSERT_EQ(off.getNumEvents(), 1);
    EXPECT_TRUE((*off.begin()).getMessage().isNoteOff());
    EXPECT_EQ((*off.begin()).samplePosition, 7);
    rig.all.clear();
    rig.play(beat + 512, 512);
    ASSERT_EQ(rig.all.size(), 1u);
    EXPECT_EQ(rig.all[0], (NoteMessage{beat, 0x90, 50, 102}));
}

TEST(PatternController, LiveBlocksDoNotAllocate)
{
    auto slots = PlaybackSlots(std::make_shared<LiveSlots>());
    slots.slots.resize(3);
    for (int i = 0; i < 3; ++i)
    {
        std::vector<TimedNoteEvent> events;
        for (int lane = 0; lane < 16; ++lane)
            for (int step = 0; step < 32; ++step)
                events.push_back(note(step / 8.0, 0.1, 36 + lane + i, lane + 1));
        slots.slots[(size_t) i].cache = result(4.0, events);
        slots.slots[(size_t) i].length = 4.0;
    }
    LiveRig rig(std::move(slots));
    rig.all.reserve(100000);
    rig.play(4096, 4096);
    int request = 0;
    AllocationCounter counter;
    rig.play(60 * beat, 333,
             [&](std::int64_t at)
             {
                 if (at % (3 * beat) < 333)
                     rig.slots.live->requested = ++request;
                 if (at / beat == 40)
                     rig.clock.control.playing = false;
                 if (at / beat == 42)
                     rig.clock.control.playing = true;
             });
    EXPECT_EQ(counter.count(), 0);
    EXPECT_GE(request, 10);
}
