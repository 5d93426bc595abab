/*
 * Checks how a PlaybackContext turns the timed notes of a slot into MIDI note-ons and note-offs at
 * exact sample positions. Many tests build a result from note(), run it through playSlot in blocks
 * of several sizes and compare the collected messages with expected ones or with a reference run.
 * Tests that change the transport midway or look at the player's own state drive an OwnClock and
 * renderSlotEvents by hand. There, clock.control is changed before the next() call that hands out
 * the block it should affect. Random draws use fixed seeds, so two runs can be compared message by
 * message.
 */
#include "PlaybackTestSupport.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace TQ;
using namespace TQ::Sequencer;
using namespace TQ::Test;

namespace
{
// 16384 samples per beat: every position is exact in binary.
constexpr double rate = 48000.0;
// 48000 * 60 / 175.78125 = 16384, a power of two. A quarter beat is therefore exactly 4096
// samples, and the tests can compare sample positions without a tolerance.
constexpr double bpm = 175.78125;
constexpr std::int64_t beat = 16384;

// Keeps the messages in their order, so note-ons and note-offs can be counted apart.
NoteMessages only(const NoteMessages& all, bool noteOns)
{
    NoteMessages r;
    for (const auto& m : all)
        if (noteOns ? m.isOn() : m.isOff())
            r.push_back(m);
    return r;
}
} // namespace

TEST(NotePlayer, StepAtTheFirstSampleAndItsEnd)
{
    const auto r = result(4.0, {note(0.0, 0.25, 38, 2, 0.5f)});
    // Blocks of 4096 put the note-off on the first sample of the second block, while 20000 is
    // longer than the whole run of 16384 samples.
    for (int block : {1, 100, 4096, 20000})
    {
        SCOPED_TRACE(block);
        const auto all = playSlot({&r}, block, beat, bpm, rate);
        ASSERT_EQ(all.size(), 2u);
        // The low half of the status byte is the channel minus one, so 0x91 is a note-on for
        // channel 2. Velocity 0.5 * 127 = 63.5 rounds up to 64.
        EXPECT_EQ(all[0], (NoteMessage{0, 0x91, 38, 64}));
        EXPECT_EQ(all[1], (NoteMessage{beat / 4, 0x81, 38, 0}));
    }
}

// A MIDI note-off names just a channel and a note. If it came after the note-on at a shared
// sample, it would cut off the note that has just begun.
TEST(NotePlayer, NoteOffBeforeNoteOnAtTheSameSample)
{
    struct Case
    {
        const char* what;
        Modifiers::RenderResult slot;
        double length;
        std::int64_t at; // the sample where one note ends and the next starts
    };
    // In the third case the first event would last until beat 1, but the second start of the same
    // note ends it at beat 0.5. In the last case the note from 0.75 would last until 1.25, but the
    // loop wraps at beat 1 and ends it there, just as note 40 starts again.
    const Case cases[] = {
        {"back-to-back steps, one note", result(4.0, {note(0.0, 0.5), note(0.5, 0.5)}), 4.0, beat / 2},
        {"back-to-back steps, two notes", result(4.0, {note(0.0, 0.5, 36), note(0.5, 0.5, 40)}), 4.0, beat / 2},
        {"overlapping events, one note", result(4.0, {note(0.0, 1.0), note(0.5, 0.25)}), 4.0, beat / 2},
        {"wrap of a looping slot", result(1.0, {note(0.0, 0.1, 40), note(0.75, 0.5, 36)}), 1.0, beat},
    };
    for (const auto& c : cases)
        for (int block : {1, 7, 512, (int) beat / 2, 4096})
        {
            SCOPED_TRACE(testing::Message() << c.what << ", blocks of " << block);
            // The run goes ten samples past the tested one, so that both of its messages fall
            // inside it.
            const auto all = playSlot({&c.slot, true, true, c.length}, block, c.at + 10, bpm, rate);
            NoteMessages atSample;
            for (const auto& m : all)
                if (m.sample == c.at)
                    atSample.push_back(m);
            ASSERT_EQ(atSample.size(), 2u);
            EXPECT_TRUE(atSample[0].isOff());
            EXPECT_TRUE(atSample[1].isOn());
        }
}

// The same slot played in blocks of every size gives the very same messages,
// chance and velocity spread included, through stops and restarts.
TEST(NotePlayer, EventsDoNotDependOnTheBlockSize)
{
    std::vector<TimedNoteEvent> events;
    for (int lane = 0; lane < 6; ++lane)
        for (int i = 0; i < 21; ++i)
        {
            // Sevenths of a beat, shifted a little per lane, put the starts between samples, so
            // rounding has to come out the same in every block size.
            auto e = note(i / 7.0 + lane * 0.013, 0.9 / 7.0, 36 + lane, lane + 1, 0.3f + 0.1f * lane);
            e.event.chance = lane % 2 ? 0.5f : 1.0f;
            // Lane 3 has a velocity of 0.6, so a spread of 0.2 either way stays between 0.4 and
            // 0.8 and clamping can't hide a different random draw.
            e.event.velocityRandomMin = lane == 3 ? -0.2f : 0.0f;
            e.event.velocityRandomMax = lane == 3 ? 0.2f : 0.0f;
            events.push_back(e);
        }
    events.push_back(note(0.5, 0.0, 50, 7)); // no length
    events.push_back(note(1.0, 1.5, 51, 8)); // long, with a shorter one on the same note inside
    events.push_back(note(1.25, 0.5, 51, 8));
    events.push_back(note(2.75, 0.5, 52, 9)); // reaches past the loop's end
    const auto r = result(3.0, events);

    // Stop and start again at a sample every block size divides.
    const auto transportChanges = pauseBetween(28672 * 3, 28672 * 4);
    const std::int64_t total = 28672 * 8;
    const auto reference = playSlot({&r, true, true, 3.0}, 28672, total, 137.0, 44100.0, 99, transportChanges);
    // Two empty or nearly empty runs would also compare as the same, so the reference must have
    // plenty of messages.
    ASSERT_GT(reference.size(), 500u);
    for (int block : {1, 7, 64, 512, 4096})
    {
        SCOPED_TRACE(block);
        EXPECT_EQ(describeDifference(
                      playSlot({&r, true, true, 3.0}, block, total, 137.0, 44100.0, 99, transportChanges), reference),
                  "same");
    }
}

// A loop shorter than the block wraps several times inside one block; each
// pass plays what the same pass plays in short blocks, at the same samples.
// The tempo and rate put the loop's ends between samples, so no pass starts
// exactly on the loop's start.
TEST(NotePlayer, LoopsShorterThanTheBlockPlayAsInShortBlocks)
{
    // At 123 bpm and 44100 Hz a beat is about 21512 samples, so these loops last about 6454, 10756
    // and 21512 samples. A block of 32768 holds more than one pass of each, and a reference block
    // of 64 is shorter than them all.
    for (double length : {0.3, 0.5, 1.0})
    {
        std::vector<TimedNoteEvent> events;
        events.push_back(note(0.0, length / 4, 36)); // at the loop's start
        events.push_back(note(length / 3, length / 5, 37, 2, 0.5f));
        events.push_back(note(length * 0.75, length / 2, 38, 3)); // reaches past the loop's end
        events.push_back(note(length / 2, 0.0, 39, 4)); // no length
        const auto r = result(length, events);
        const SlotView slot{&r, true, true, length};
        const std::int64_t total = 16384 * 6;
        const auto reference = playSlot(slot, 64, total, 123.0, 44100.0, 3);
        ASSERT_GT(reference.size(), 30u);
        // 5003 divides neither the total nor the other block sizes, so its block edges fall at
        // unrelated places in the loop.
        for (int block : {8192, 16384, 32768, 5003})
        {
            SCOPED_TRACE(testing::Message() << "loop " << length << ", blocks of " << block);
            EXPECT_EQ(describeDifference(playSlot(slot, block, total, 123.0, 44100.0, 3), reference), "same");
        }
    }
}

// A result indexed by start plays what the scan of every event plays: events
// starting before the loop or past it, of no, negative, NaN or more than a
// loop's length, NaN starts, disabled ones and channels MIDI lacks, on a few
// notes so that they overlap, looping and not, at every block size.
TEST(NotePlayer, IndexedEventsPlayAsTheScanOfEveryEvent)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    juce::Random random(17);
    std::vector<TimedNoteEvent> events;
    // 1e-9 beats is far less than one sample, and 5.0 is longer than the 3-beat loop.
    const double lengths[] = {0.0, 1e-9, 0.1, 0.25, 0.7, 2.5, 5.0, -0.5, nan};
    for (int i = 0; i < 90; ++i)
    {
        // Starts run from -1.0 to just under 3.2, so some lie before the loop and some past its
        // end at 3.0. Events 0, 37 and 74 start at NaN.
        const double start = i % 37 == 0 ? nan : -1.0 + 4.2 * random.nextDouble();
        auto e = note(start, lengths[(size_t) i % std::size(lengths)], 36 + i % 8, i % 29 == 0 ? 17 : 1 + i % 3);
        e.enabled = i % 23 != 0;
        events.push_back(e);
    }
    // Alone on their notes: long ones that start before a sub-range and
    // still sound in it.
    events.push_back(note(-0.9, 5.0, 60, 4));
    events.push_back(note(0.2, 2.75, 61, 4));
    auto plain = result(3.0, events);
    // The copy is taken before index() is called, so plain keeps no index and still plays by the
    // scan.
    auto indexed = plain;
    indexed.index();
    ASSERT_TRUE(indexed.isIndexed());
    ASSERT_FALSE(plain.isIndexed());

    const auto transportChanges = pauseBetween(4096 * 9, 4096 * 10);
    const std::int64_t total = 4096 * 24;
    for (bool looping : {true, false})
        for (int block : {1, 64, 500, 4096})
        {
            SCOPED_TRACE(testing::Message() << "looping " << looping << " block " << block);
            // Each block size gets its own reference, because 500 does not divide the samples
            // where the transport stops and starts. Both runs then see those changes at the same
            // blocks.
            const auto reference =
                playSlot({&plain, true, looping, 3.0}, block, total, 131.0, 44100.0, 5, transportChanges);
            ASSERT_GT(reference.size(), 100u);
            EXPECT_EQ(describeDifference(
                          playSlot({&indexed, true, looping, 3.0}, block, total, 131.0, 44100.0, 5, transportChanges),
                          reference),
                      "same");
        }
}

TEST(NotePlayer, StoppingSweepsEverySoundingNote)
{
    const auto r = result(4.0, {note(0.0, 4.0, 36, 1), note(0.0, 4.0, 42, 3), note(1.0, 2.0, 44, 16)});
    OwnClock clock(bpm, rate, 512);
    PlaybackContext player(3);
    // 40 * 512 = 20480 samples is 1.25 beats: the note at beat 1 has begun and none of the three
    // has reached its end.
    for (int i = 0; i < 40; ++i)
        player.renderSlotEvents(clock.next(512), {&r});
    EXPECT_EQ(player.getNumSoundingNotes(), 3);

    clock.control.playing = false;
    player.renderSlotEvents(clock.next(512), {&r});
    NoteMessages all;
    collect(all, player.output, 0);
    ASSERT_EQ(all.size(), 3u);
    for (const auto& m : all)
    {
        EXPECT_TRUE(m.isOff());
        EXPECT_EQ(m.sample, 0);
    }
    EXPECT_EQ(player.getNumSoundingNotes(), 0);
    // A second stopped block must stay empty: the sweep has forgotten the notes and does not end
    // them again.
    player.renderSlotEvents(clock.next(512), {&r});
    EXPECT_TRUE(player.output.isEmpty());
}

TEST(NotePlayer, StartingInsideAStepPlaysItAtOnce)
{
    const auto r = result(4.0, {note(0.0, 1.0, 36), note(2.0, 1.0, 38)});
    OwnClock clock(bpm, rate, 256);
    // Beat 0.3 lies inside the first step, whose start has already passed, so the note-on is
    // expected at sample 0 of the block.
    clock.control.beatPosition = 0.3;
    PlaybackContext player(3);
    player.renderSlotEvents(clock.next(256), {&r});
    NoteMessages all;
    collect(all, player.output, 0);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], (NoteMessage{0, 0x90, 36, 102}));
}

TEST(NotePlayer, ChanceSoundsThatOftenAndAlwaysEnds)
{
    auto e = note(0.0, 0.125);
    e.event.chance = 0.3f;
    const auto r = result(0.25, {e});
    const int passes = 2000;
    // Each pass of the quarter-beat loop lasts 4096 samples, and its note ends halfway through, so
    // the last pass also ends within the run.
    const auto all = playSlot({&r, true, true, 0.25}, 512, passes * beat / 4, bpm, rate, 1234);
    const auto played = (double) only(all, true).size() / passes;
    // Over 2000 passes the share of played notes has a standard deviation of about 0.01, so 0.04
    // leaves wide room around 0.3.
    EXPECT_NEAR(played, 0.3, 0.04);
    // A note that chance leaves out still sends its note-off, hence one for each pass.
    EXPECT_EQ(only(all, false).size(), (size_t) passes);
}

TEST(NotePlayer, Velocities)
{
    struct Case
    {
        float velocity, min, max;
        int midi;
    };
    // Velocities are clamped to 1 to 127, since a MIDI note-on of velocity 0 counts as a note-off.
    // Equal ends of the spread add nothing, so 0.5 with 0.2 and 0.2 stays 64. With 0.6 to 0.7 the
    // sum is above 1 and gives 127.
    const Case cases[] = {{0.8f, 0.0f, 0.0f, 102}, {0.005f, 0.0f, 0.0f, 1}, {1.3f, 0.0f, 0.0f, 127},
                          {0.5f, 0.2f, 0.2f, 64},  {-0.5f, 0.0f, 0.0f, 1},  {0.5f, 0.6f, 0.7f, 127}};
    for (const auto& c : cases)
    {
        auto e = note(0.0, 0.5, 36, 1, c.velocity);
        e.event.velocityRandomMin = c.min;
        e.event.velocityRandomMax = c.max;
        const auto r = result(4.0, {e});
        const auto all = playSlot({&r}, 512, 512, bpm, rate);
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].velocity, c.midi) << c.velocity;
    }
}

TEST(NotePlayer, WhatPlaysNothing)
{
    auto outOfRange = note(0.0, 0.5, 36, 17);
    auto disabled = note(0.0, 0.5, 40);
    disabled.enabled = false;
    // Channel 17 and note 130 are outside MIDI's ranges of 1 to 16 and 0 to 127.
    const auto r = result(4.0, {outOfRange, disabled, note(1.0, 0.5, 130)});
    EXPECT_TRUE(playSlot({&r}, 512, 2 * beat, bpm, rate).empty());

    const auto one = result(4.0, {note(0.0, 0.5)});
    // A loop of no length plays nothing, and neither does a slot whose playing flag is off.
    EXPECT_TRUE(playSlot({&one, true, true, 0.0}, 512, 2 * beat, bpm, rate).empty());
    EXPECT_TRUE(playSlot({&one, false, true, 4.0}, 512, 2 * beat, bpm, rate).empty());
}

TEST(NotePlayer, PlayingMarkersDriveTheirPlayHeads)
{
    auto head = std::make_shared<PlayHead>();
    auto r = result(4.0, {});
    // The marker starts at beat 1 and lasts 2 beats, so the first block, beats 0 to 0.25, leaves
    // its play head off.
    r.markers.push_back({1.0, 2.0, head, true, nullptr});
    OwnClock clock(bpm, rate, 4096);
    PlaybackContext player(3);
    player.renderSlotEvents(clock.next(4096), {&r});
    EXPECT_EQ(head->state.load(), NoteState::off);
    for (int i = 0; i < 8; ++i)
        player.renderSlotEvents(clock.next(4096), {&r});
    EXPECT_EQ(head->state.load(), NoteState::on);
    // After nine blocks the position is beat 2.25, which is (2.25 - 1) / 2 = 0.625 of the way
    // through the marker.
    EXPECT_DOUBLE_EQ(head->position.load(), (9 * 4096.0 / beat - 1.0) / 2.0);
    clock.control.playing = false;
    player.renderSlotEvents(clock.next(4096), {&r});
    EXPECT_EQ(head->state.load(), NoteState::off);
}

TEST(NotePlayer, RenderingDoesNotAllocate)
{
    std::vector<TimedNoteEvent> events;
    for (int lane = 0; lane < 16; ++lane)
        for (int step = 0; step < 32; ++step)
            events.push_back(note(step / 8.0, 0.1, 36 + lane, lane + 1));
    const auto r = result(4.0, events);
    OwnClock clock(120.0, 44100.0, 4096);
    PlaybackContext player(5);
    player.prepare(44100.0, 4096);
    player.renderSlotEvents(clock.next(4096), {&r});

    // Counting starts after prepare() and one full block, so allocations made while setting up are
    // not counted.
    AllocationCounter counter;
    for (int i = 0; i < 400; ++i)
    {
        if (i == 200)
            clock.control.playing = false;
        if (i == 210)
            clock.control.playing = true;
        // The sizes vary from 1 to 4096 and stay within the block size given to prepare().
        // Stopping at 200 and starting at 210 brings the note sweep and the restart into the
        // count.
        player.renderSlotEvents(clock.next(1 + (i * 997) % 4096), {&r});
    }
    EXPECT_EQ(counter.count(), 0);
}
