#include "sequencer/midi/MidiBuffers.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
using Listed = std::vector<std::vector<int>>; // {sample, bytes...}

Listed list(const juce::MidiBuffer& buffer)
{
    Listed r;
    for (const auto meta : buffer)
    {
        std::vector<int> m{meta.samplePosition};
        m.insert(m.end(), meta.data, meta.data + meta.numBytes);
        r.push_back(m);
    }
    return r;
}

juce::MidiBuffer source()
{
    juce::MidiBuffer b;
    b.addEvent(juce::MidiMessage::noteOn(2, 40, (juce::uint8) 100), 0);
    b.addEvent(juce::MidiMessage(0xF8), 3);
    b.addEvent(juce::MidiMessage::noteOff(2, 40), 9);
    return b;
}
} // namespace

TEST(MidiBuffers, CopyReplacesTheDestination)
{
    juce::MidiBuffer destination;
    destination.addEvent(juce::MidiMessage::noteOn(1, 1, (juce::uint8) 1), 5);
    destination.ensureSize(1024);
    const auto from = source();
    TQ::Test::AllocationCounter counter;
    TQ::Audio::Midi::copyBuffer(destination, from);
    EXPECT_EQ(counter.count(), 0);
    EXPECT_EQ(list(destination), list(from));
}

TEST(MidiBuffers, RawEventsAreAddedWithTheOffset)
{
    const auto from = source();
    const auto* raw = from.data.getRawDataPointer();
    const auto size = (std::size_t) from.data.size();

    juce::MidiBuffer destination;
    destination.addEvent(juce::MidiMessage::noteOn(1, 1, (juce::uint8) 1), 4);
    TQ::Audio::Midi::addEventsWithOffset(destination, raw, size, 10);
    EXPECT_EQ(list(destination), (Listed{{4, 0x90, 1, 1}, {10, 0x91, 40, 100}, {13, 0xF8}, {19, 0x81, 40, 0}}));

    // A block cut inside its last message leaves that message out; no data
    // adds nothing.
    juce::MidiBuffer cut;
    TQ::Audio::Midi::addEventsWithOffset(cut, raw, size - 1, 0);
    EXPECT_EQ(list(cut).size(), 2u);
    TQ::Audio::Midi::addEventsWithOffset(cut, nullptr, 100, 0);
    EXPECT_EQ(list(cut).size(), 2u);
}

// Taking a buffer's events gives what adding them gives, whether it swaps
// (an empty destination, offset 0, nothing before sample 0) or adds; with the
// room reserved on both sides neither way allocates.
TEST(MidiBuffers, TakingEventsEqualsAddingThem)
{
    struct Case
    {
        bool destinationEmpty, sourceEmpty, earlyEvent;
        int offset;
    };
    for (const Case c : {Case{true, false, false, 0}, Case{true, true, false, 0}, Case{true, false, true, 0},
                         Case{false, false, false, 0}, Case{true, false, false, 7}, Case{false, true, true, 3}})
    {
        juce::MidiBuffer destination, source = c.sourceEmpty ? juce::MidiBuffer() : ::source();
        if (c.earlyEvent)
            source.addEvent(juce::MidiMessage::noteOn(3, 50, (juce::uint8) 90), -2);
        if (!c.destinationEmpty)
            destination.addEvent(juce::MidiMessage::noteOn(1, 1, (juce::uint8) 1), 5);
        juce::MidiBuffer expected = destination;
        expected.addEvents(source, 0, -1, c.offset);
        destination.ensureSize(1024);
        source.ensureSize(1024);

        TQ::Test::AllocationCounter counter;
        TQ::Audio::Midi::takeEvents(destination, source, c.offset);
        EXPECT_EQ(counter.count(), 0);
        EXPECT_EQ(list(destination), list(expected))
            << c.destinationEmpty << c.sourceEmpty << c.earlyEvent << " offset " << c.offset;
    }
}

// A range added at once is stored byte for byte as addEvent stores its
// messages one by one: into an empty destination, after its last message, at
// the same sample as it, or among its messages (the search for each place);
// moved either way; cut at either end; with a message before sample 0, a
// system exclusive and a meta event.
TEST(MidiBuffers, AddingARangeStoresWhatAddingEachMessageStores)
{
    auto from = source();
    from.addEvent(juce::MidiMessage::noteOn(3, 50, (juce::uint8) 90), -2);
    const juce::uint8 sysex[] = {0xF0, 0x7D, 0x01, 0xF7};
    from.addEvent(sysex, 4, 5);
    from.addEvent(juce::MidiMessage::tempoMetaEvent(500000), 7);

    struct Case
    {
        int destinationAt; // -1: empty
        int start, end, shift;
    };
    for (const Case c : {Case{-1, 0, 100, 0}, Case{-1, -5, 100, 0}, Case{-1, 3, 9, 4}, Case{2, 3, 100, -1},
                         Case{2, 0, 100, 2}, Case{6, 0, 100, 0}, Case{20, 0, 100, 5}, Case{-1, 10, 100, 0}})
    {
        SCOPED_TRACE(testing::Message() << c.destinationAt << " " << c.start << " " << c.end << " " << c.shift);
        juce::MidiBuffer expected, got;
        for (auto* b : {&expected, &got})
            if (c.destinationAt >= 0)
                b->addEvent(juce::MidiMessage::noteOn(1, 1, (juce::uint8) 1), c.destinationAt);
        for (auto it = from.findNextSamplePosition(c.start); it != from.cend() && (*it).samplePosition < c.end; ++it)
            expected.addEvent((*it).data, (*it).numBytes, (*it).samplePosition + c.shift);
        TQ::Audio::Midi::addRange(got, from, c.start, c.end, c.shift);
        ASSERT_EQ(got.data.size(), expected.data.size());
        EXPECT_EQ(std::memcmp(got.data.begin(), expected.data.begin(), (size_t) got.data.size()), 0) << list(got).size();
    }
}

TEST(MidiBuffers, AppendStoresWhatAddEventStores)
{
    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int maxBytes;
    };
    const Case cases[] = {
        {"note-on", {0x93, 36, 100}, 3},
        {"program change offered three bytes", {0xC1, 9, 0x7F}, 3},
        {"pitch bend", {0xEF, 1, 64}, 3},
        {"cut short", {0x90, 36, 100}, 2},
        {"nothing", {0x90, 36, 100}, 0},
        {"system exclusive", {0xF0, 1, 2, 0xF7, 0x90}, 5},
        {"clock", {0xF8, 0, 0}, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        juce::MidiBuffer added = source(), appended = source();
        added.addEvent(c.bytes.data(), c.maxBytes, 9);
        TQ::Audio::Midi::appendEvent(appended, c.bytes.data(), c.maxBytes, 9);
        added.addEvent(c.bytes.data(), c.maxBytes, 12);
        TQ::Audio::Midi::appendEvent(appended, c.bytes.data(), c.maxBytes, 12);
        ASSERT_EQ(appended.data.size(), added.data.size());
        EXPECT_EQ(std::memcmp(appended.data.begin(), added.data.begin(), (std::size_t) added.data.size()), 0);
    }
}
