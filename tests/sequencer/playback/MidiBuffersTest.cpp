#include "sequencer/midi/MidiBuffers.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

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
