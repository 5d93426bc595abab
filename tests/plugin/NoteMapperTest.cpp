/*
 * Runs MIDI blocks through the note mapper and the note queue and compares the resulting bytes and
 * positions. The mapper rewrites a block in place from two inputs: a state with one target per
 * note, which may be edited between blocks, and a table of the notes now held, which must survive
 * from block to block so that a release matches its start. The queue tests add notes, then drain
 * them into a buffer under a lock that is tried, not waited for. Two tests count allocations,
 * since processing must make none once the buffers have room.
 */
#include "plugin/midi/NoteMapper.h"
#include "plugin/midi/NoteQueue.h"

#include "foundation/json/Json.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace TQ::Midi;
using NoteMapper::ActiveNotes;
using NoteMapper::State;

namespace
{
// Bytes are kept as ints so that tables can be written in plain hex and a failure prints numbers,
// not characters.
struct Event
{
    std::vector<int> bytes;
    int position;
    friend bool operator==(const Event&, const Event&) = default;
};

// GoogleTest finds this by argument lookup and uses it to print a mismatch.
std::ostream& operator<<(std::ostream& os, const Event& e)
{
    os << "@" << e.position << ":";
    // The base goes back to decimal after each byte; otherwise the position of the next event
    // would print in hex.
    for (int b : e.bytes)
        os << " " << std::hex << b << std::dec;
    return os;
}

juce::MidiBuffer buffer(const std::vector<Event>& events)
{
    juce::MidiBuffer b;
    for (const auto& e : events)
    {
        std::vector<juce::uint8> raw(e.bytes.begin(), e.bytes.end());
        b.addEvent(raw.data(), int(raw.size()), e.position);
    }
    return b;
}

// Copies the bytes out, because the iterated items only point into the buffer, which the next
// block may overwrite.
std::vector<Event> events(const juce::MidiBuffer& b)
{
    std::vector<Event> out;
    for (const auto m : b)
        out.push_back({std::vector<int>(m.data, m.data + m.numBytes), m.samplePosition});
    return out;
}

// One scenario: the mapping edits, then blocks with what goes in and what
// must come out; `between` runs after the first block.
struct Scenario
{
    const char* name;
    std::function<void(State&)> setUp;
    std::vector<Event> first, firstOut;
    std::function<void(State&)> between;
    std::vector<Event> second, secondOut;
};
} // namespace

TEST(NoteMapper, Scenarios)
{
    const auto none = [](State&) {};
    // A release follows what the table recorded at the note-on, not the mapping of the moment: 36
    // started as note 40 is released as 40 with velocity 80, even after 36 was remapped to
    // controller 50. A controller target gets the velocity on press and 0 on release. A note-off
    // with nothing held is dropped. A target of 200 wraps to 200 - 128 = 72, while an incoming
    // note byte of 0xC8 is capped at 127.
    const std::vector<Scenario> scenarios = {
        {"identity passes notes, note-off keeps the note-on velocity",
         none,
         {{{0x90, 36, 100}, 0}, {{0xB0, 7, 5}, 3}, {{0xE0, 0, 64}, 4}, {{0x80, 36, 10}, 9}},
         {{{0x90, 36, 100}, 0}, {{0xB0, 7, 5}, 3}, {{0xE0, 0, 64}, 4}, {{0x80, 36, 100}, 9}},
         none,
         {{{0x80, 40, 0}, 1}, {{0xC0, 3}, 2}},
         {{{0xC0, 3}, 2}}},
        {"remap to another note",
         [](State& s) { s.set(36, 40, 0); },
         {{{0x90, 36, 100}, 5}},
         {{{0x90, 40, 100}, 5}},
         none,
         {{{0x80, 36, 0}, 6}},
         {{{0x80, 40, 100}, 6}}},
        {"note to controller",
         [](State& s) { s.set(36, 7, 1); },
         {{{0x91, 36, 90}, 0}},
         {{{0xB1, 7, 90}, 0}},
         none,
         {{{0x81, 36, 0}, 2}},
         {{{0xB1, 7, 0}, 2}}},
        {"mapping changed while the note is held",
         [](State& s) { s.set(36, 40, 0); },
         {{{0x90, 36, 80}, 0}},
         {{{0x90, 40, 80}, 0}},
         [](State& s) { s.set(36, 50, 1); },
         {{{0x80, 36, 0}, 1}},
         {{{0x80, 40, 80}, 1}}},
        {"second note-on replaces the first",
         [](State& s) { s.set(36, 40, 0); },
         {{{0x90, 36, 80}, 0}},
         {{{0x90, 40, 80}, 0}},
         [](State& s) { s.set(36, 41, 0); },
         {{{0x90, 36, 70}, 0}, {{0x80, 36, 0}, 1}, {{0x80, 36, 0}, 2}},
         {{{0x90, 41, 70}, 0}, {{0x80, 41, 70}, 1}}},
        {"velocity 0 is a note-off",
         none,
         {{{0x92, 60, 50}, 0}, {{0x92, 60, 0}, 8}},
         {{{0x92, 60, 50}, 0}, {{0x82, 60, 50}, 8}},
         none,
         {},
         {}},
        {"channels are held apart",
         none,
         {{{0x90, 60, 50}, 0}, {{0x81, 60, 0}, 1}},
         {{{0x90, 60, 50}, 0}},
         none,
         {{{0x80, 60, 0}, 0}},
         {{{0x80, 60, 50}, 0}}},
        {"target number wraps into 7 bits, velocity capped",
         [](State& s) { s[36].number.store(200); },
         {{{0x90, 36, 0xFF}, 0}},
         {{{0x90, 72, 127}, 0}},
         none,
         {},
         {}},
        {"note bytes above 127 do not index past the table",
         none,
         {{{0x90, 0xC8, 100}, 0}},
         {{{0x90, 127, 100}, 0}},
         none,
         {{{0x80, 127, 0}, 0}},
         {{{0x80, 127, 100}, 0}}},
    };

    for (const auto& s : scenarios)
    {
        // Each scenario gets its own state and table, as a note left held by one would change the
        // releases of the next.
        State state;
        ActiveNotes table;
        s.setUp(state);
        auto block = buffer(s.first);
        table.process(block, state);
        EXPECT_EQ(events(block), s.firstOut) << s.name;
        s.between(state);
        auto next = buffer(s.second);
        table.process(next, state);
        EXPECT_EQ(events(next), s.secondOut) << s.name;
    }
}

TEST(NoteMapper, ProcessDoesNotAllocateOnceGrown)
{
    State state;
    ActiveNotes table;
    auto block = buffer({{{0x90, 36, 100}, 0}, {{0xB0, 1, 2}, 1}, {{0x80, 36, 0}, 2}});
    // Each pass hands its output back in the same block, so two passes are run before counting to
    // let both the table's buffer and the block grow. With the identity mapping the output is
    // again a note-on, a controller and a note-off, so the passes stay alike.
    table.process(block, state);
    table.process(block, state);
    const TQ::Test::AllocationCounter counter;
    for (int i = 0; i < 10; ++i)
        table.process(block, state);
    EXPECT_EQ(counter.count(), 0);
}

TEST(NoteMapper, ABusyBlockFitsWhereTheCallerReservedRoom)
{
    // The block paths reserve 32 KB; a fresh table swapping its output with
    // such a block must not need to grow for a few hundred events.
    State state;
    ActiveNotes table;
    juce::MidiBuffer block;
    block.ensureSize(32768);
    const auto fill = [&]
    {
        block.clear();
        for (int i = 0; i < 400; ++i)
            block.addEvent(juce::MidiMessage::noteOn(1 + i % 16, i % 128, (juce::uint8) 90), i);
    };
    fill();
    const TQ::Test::AllocationCounter counter;
    for (int i = 0; i < 4; ++i)
    {
        table.process(block, state);
        // Refilling happens while the counter runs: after the swap the block holds the storage
        // that was the table's, and that too must take all 400 events.
        fill();
    }
    EXPECT_EQ(counter.count(), 0);
}

TEST(NoteMapperState, AlwaysHoldsExactly128Records)
{
    State state;
    EXPECT_EQ(state[60].number.load(), 60);
    EXPECT_EQ(state[127].type.load(), 0);

    const auto saved = TQ::Json::save(state);
    ASSERT_EQ(saved["Mappings"].size(), 128u);
    EXPECT_EQ(saved["Mappings"][5], nlohmann::json({{"number", 5}, {"type", 0}}));

    // Fewer stored: only those records change.
    TQ::Json::load(state, nlohmann::json::parse(R"({"Mappings":[{"number":40,"type":1},{"number":"7"}]})"));
    // The second entry shows that a number stored as text is read as well, and record 2, which has
    // no entry, keeps its own number.
    EXPECT_EQ(state[0].number.load(), 40);
    EXPECT_EQ(state[0].type.load(), 1);
    EXPECT_EQ(state[1].number.load(), 7);
    EXPECT_EQ(state[2].number.load(), 2);

    // More stored: the rest is ignored; out-of-range numbers are clamped.
    nlohmann::json many = nlohmann::json::array();
    // Entries 3 and 4 would be 124 and 123 by the formula; they are replaced by 1000 and -5, which
    // load as 127 and 0.
    for (int i = 0; i < 300; ++i)
        many.push_back({{"number", i == 3 ? 1000 : (i == 4 ? -5 : 127 - (i % 128))}, {"type", 0}});
    TQ::Json::load(state, nlohmann::json({{"Mappings", many}}));
    EXPECT_EQ(state[0].number.load(), 127);
    EXPECT_EQ(state[3].number.load(), 127);
    EXPECT_EQ(state[4].number.load(), 0);
    EXPECT_EQ(TQ::Json::save(state)["Mappings"].size(), 128u);

    // No list at all keeps everything.
    TQ::Json::load(state, nlohmann::json::parse(R"({"Other":1})"));
    EXPECT_EQ(state[0].number.load(), 127);
}

TEST(NoteQueue, VelocityBytesAndNoteWrap)
{
    // The byte is the velocity times 127, rounded and held within 0 to 127: 0.5 gives 63.5 and so
    // 64, 0.1 gives 12.7 and so 13. NaN counts as 0.
    const std::vector<std::pair<float, int>> cases = {
        {1.0f, 127}, {0.5f, 64}, {-0.2f, 0}, {3.0f, 127}, {0.0f, 0}, {std::nanf(""), 0}, {0.1f, 13}};
    for (const auto& [velocity, expected] : cases)
        EXPECT_EQ(NoteQueue::velocityByte(velocity), expected) << velocity;

    NoteQueue q;
    q.addNoteOn(200, 1.0f);
    q.addNoteOff(200);
    juce::MidiBuffer block;
    EXPECT_TRUE(q.tryDrainInto(block));
    EXPECT_EQ(events(block), (std::vector<Event>{{{0x90, 72, 127}, 0}, {{0x80, 72, 0}, 0}}));
    block.clear();

    // The quietest note-on still sounds: velocity 0 would read as a note-off.
    q.addNoteOn(60, 0.0f);
    EXPECT_TRUE(q.tryDrainInto(block));
    EXPECT_EQ(events(block), (std::vector<Event>{{{0x90, 60, 1}, 0}}));
    block.clear();
    // True means that the lock was obtained, not that there was anything to drain.
    EXPECT_TRUE(q.tryDrainInto(block));
    EXPECT_TRUE(block.isEmpty());
}

TEST(NoteQueue, FullQueueDropsNewNotesButNeverAHangingNoteOff)
{
    NoteQueue q;
    int accepted = 0;
    for (int i = 0; i < 100; ++i)
    {
        accepted += q.addNoteOn(i % 16 + 36, 0.8f);
        accepted += q.addNoteOff(i % 16 + 36);
    }
    EXPECT_EQ(accepted, 200);
    EXPECT_FALSE(q.addNoteOn(36, 1.0f)); // the 201st
    EXPECT_FALSE(q.addNoteOff(37));      // nothing of 37 is held

    juce::MidiBuffer block;
    ASSERT_TRUE(q.tryDrainInto(block));
    EXPECT_EQ(block.getNumEvents(), 200);

    // Note-ons alone stop while room for their note-offs remains.
    int ons = 0;
    while (q.addNoteOn(60, 1.0f))
        ++ons;
    // Each accepted note-on keeps a place for its note-off, so of 200 places 100 go to note-ons
    // and the other 100 releases below must all be accepted.
    EXPECT_EQ(ons, 100);
    for (int i = 0; i < ons; ++i)
        EXPECT_TRUE(q.addNoteOff(60)) << i;
}

TEST(NoteQueue, ABusyLockLeavesTheMessagesForTheNextBlock)
{
    NoteQueue q;
    q.addNoteOn(40, 0.5f);
    // Three outcomes stay apart: -1 if the callback never ran, -2 if the inner drain was refused,
    // otherwise the number of events it got.
    int drainedInside = -1;
    // A drain running while another holds the lock gets nothing.
    q.tryDrain([&](const juce::MidiMessage&) {
        juce::MidiBuffer inner;
        drainedInside = q.tryDrainInto(inner) ? inner.getNumEvents() : -2;
    });
    EXPECT_EQ(drainedInside, -2);

    // The note-on left with the outer drain, but 40 still counts as held, so its note-off is
    // accepted and comes out alone.
    q.addNoteOff(40);
    juce::MidiBuffer block;
    EXPECT_TRUE(q.tryDrainInto(block));
    EXPECT_EQ(events(block), (std::vector<Event>{{{0x80, 40, 0}, 0}}));
}
