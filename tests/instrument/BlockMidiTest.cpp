/*
 * Feeds small hand-built MIDI buffers to the block routines and compares the results as text. The
 * routines split notes between pads and host, copy part of a buffer to shifted positions and pair
 * note-offs with sounding notes. The last test moves a play head's position on by a number of
 * samples. The balancer and the play head view keep state between calls, so the order of steps
 * matters in their tests.
 */
#include "instrument/processor/BlockMidi.h"
#include "sampler/voices/NoteBalancer.h"
#include "instrument/processor/OffsetPlayHead.h"

#include <gtest/gtest.h>

#include <string>

namespace Tambrix = TQ::Audio::Plugins::Tambrix;
namespace BlockMidi = Tambrix::BlockMidi;

namespace
{
// "position:hex bytes" per event, for compact comparisons.
std::string describe(const juce::MidiBuffer& b)
{
    std::string out;
    for (const auto m : b)
    {
        out += std::to_string(m.samplePosition) + ":";
        // toHexString drops leading zeros, so each byte is padded to two digits: 5 becomes 05.
        for (int i = 0; i < m.numBytes; ++i)
            out += juce::String::toHexString(m.data[i]).paddedLeft('0', 2).toStdString();
        out += " ";
    }
    return out;
}
} // namespace

TEST(BlockMidi, SplitsPadNotesFromHostNotesAndDropsEverythingElse)
{
    juce::MidiBuffer input, pads, host;
    input.addEvent(juce::MidiMessage::noteOn(1, 36, (juce::uint8) 100), 3);
    input.addEvent(juce::MidiMessage::controllerEvent(1, 7, 100), 4);
    input.addEvent(juce::MidiMessage::noteOn(3, 62, (juce::uint8) 90), 5);
    input.addEvent(juce::MidiMessage::pitchWheel(1, 9000), 6);
    input.addEvent(juce::MidiMessage::noteOff(2, 38), 7);
    input.addEvent(juce::MidiMessage::programChange(1, 4), 8);
    input.addEvent(juce::MidiMessage::midiClock(), 9);

    BlockMidi::PadNotes notes;
    // -1 marks a pad without a note; it can match no MIDI note, which runs from 0 to 127.
    notes.fill(-1);
    notes[0] = 36;
    notes[5] = 38;
    BlockMidi::split(input, notes, pads, host);
    // Note 36 is hex 24 and 38 is 26. They come on channels 1 and 2, so pads are matched by note
    // number whatever the channel, and position and channel are kept.
    EXPECT_EQ(describe(pads), "3:902464 7:812600 ");
    EXPECT_EQ(describe(host), "5:923e5a ");
}

TEST(BlockMidi, AddRangeKeepsTheHalfOpenRangeAndShiftsIt)
{
    juce::MidiBuffer source, destination;
    for (int t : {0, 63, 64, 127, 128})
        source.addEvent(juce::MidiMessage::noteOn(1, 40 + t % 60, (juce::uint8) 1), t);
    // 64 is kept and lands at 0, 127 lands at 63, and 128 is left out. Consecutive ranges
    // therefore share no event and lose none between them.
    BlockMidi::addRange(destination, source, 64, 128, -64);
    EXPECT_EQ(describe(destination), "0:902c01 63:902f01 ");
}

TEST(NoteBalancer, EveryNoteOffBelongsToASoundingNote)
{
    TQ::Audio::DrumSampler::NoteBalancer balancer;
    juce::MidiBuffer block;
    block.addEvent(juce::MidiMessage::noteOff(1, 50), 0); // never held: dropped
    block.addEvent(juce::MidiMessage::noteOn(1, 40, (juce::uint8) 90), 1);
    block.addEvent(juce::MidiMessage::noteOn(1, 40, (juce::uint8) 70), 2); // off first, then on
    block.addEvent(juce::MidiMessage::noteOn(2, 40, (juce::uint8) 60), 2); // other channel: its own note
    block.addEvent(juce::MidiMessage::controllerEvent(1, 1, 5), 3);        // passes
    block.addEvent(juce::MidiMessage::noteOn(2, 40, (juce::uint8) 0), 4);  // a zero-velocity note-off
    block.addEvent(juce::MidiMessage::noteOff(2, 40), 5);                  // no longer held: dropped
    balancer.process(block);
    // The second note 40 on channel 1 gets a note-off put in front of it at the same position,
    // with the new note's velocity (70, hex 46). The zero-velocity note-on at 4 comes out as a
    // true note-off, 91 28 00.
    EXPECT_EQ(describe(block), "1:90285a 2:802846 2:902846 2:91283c 3:b00105 4:912800 ");
    EXPECT_TRUE(balancer.isHeld(1, 40));
    EXPECT_FALSE(balancer.isHeld(2, 40));

    // The table lives on across blocks.
    juce::MidiBuffer next;
    // The note retriggered in the first block is still held, so this note-off passes.
    next.addEvent(juce::MidiMessage::noteOff(1, 40), 0);
    balancer.process(next);
    EXPECT_EQ(describe(next), "0:802800 ");
    EXPECT_FALSE(balancer.isHeld(1, 40));
}

TEST(OffsetPlayHead, MovesAPlayingPositionOnByTheOffsetAndLeavesAStoppedOneAlone)
{
    struct Host : juce::AudioPlayHead
    {
        PositionInfo info;
        juce::Optional<PositionInfo> getPosition() const override { return info; }
    } host;
    host.info.setIsPlaying(true);
    host.info.setBpm(120.0);
    host.info.setTimeInSamples(48000);
    host.info.setTimeInSeconds(1.0);
    host.info.setPpqPosition(2.0);

    Tambrix::OffsetPlayHead view;
    // Without a host play head there is no position to give.
    EXPECT_FALSE(view.getPosition().hasValue());
    view.set(&host, 24000, 48000.0);
    auto moved = *view.getPosition();
    // 24000 samples at 48000 Hz are half a second, which at 120 BPM is one beat: 48000 becomes
    // 72000, 1.0 becomes 1.5 and 2.0 becomes 3.0.
    EXPECT_EQ(*moved.getTimeInSamples(), 72000);
    EXPECT_DOUBLE_EQ(*moved.getTimeInSeconds(), 1.5);
    EXPECT_DOUBLE_EQ(*moved.getPpqPosition(), 3.0);

    host.info.setIsPlaying(false);
    // The view was not set again, so it asks the host on each call. The offset of 24000 is still
    // stored but not added while stopped.
    EXPECT_EQ(*view.getPosition()->getTimeInSamples(), 48000);
}
