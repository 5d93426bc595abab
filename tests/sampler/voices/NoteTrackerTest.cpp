// The tracker keeps its first notes inside and the rest out of line: its
// note list must stay JUCE's instrument's (legacy mode) through notes that
// come and go on both sides of that split.

#include "sampler/voices/NoteTracker.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using TQ::Audio::NoteTracker;

void expectSameNotes(const NoteTracker& tracker, const juce::MPEInstrument& juceInstrument, int step)
{
    ASSERT_EQ(tracker.getNumNotes(), juceInstrument.getNumPlayingNotes()) << "after message " << step;
    for (int i = 0; i < tracker.getNumNotes(); ++i)
    {
        const auto& ours = tracker.getTrackedNote(i);
        const auto theirs = juceInstrument.getNote(i);
        EXPECT_EQ(ours.midiChannel, theirs.midiChannel) << "after message " << step << ", note " << i;
        EXPECT_EQ(ours.initialNote, theirs.initialNote) << "after message " << step << ", note " << i;
        EXPECT_EQ(ours.keyState, theirs.keyState) << "after message " << step << ", note " << i;
        EXPECT_EQ(ours.noteOnVelocity, theirs.noteOnVelocity) << "after message " << step << ", note " << i;
        EXPECT_EQ(ours.pitchbend, theirs.pitchbend) << "after message " << step << ", note " << i;
    }
}

TEST(NoteTracker, KeepsJuceInstrumentsNotesAcrossItsInlineNotes)
{
    using M = juce::MidiMessage;
    std::vector<M> messages;
    for (int n = 0; n < 9; ++n)
        messages.push_back(M::noteOn(1 + n % 2, 60 + n, (juce::uint8) (20 + n)));
    // Off from inside, from the boundary and from out of line; a held note
    // struck again; a bend that follows the channel's last held note.
    for (int n : {61, 64, 60, 67})
        messages.push_back(M::noteOff(1 + (n - 60) % 2, n, (juce::uint8) 40));
    messages.push_back(M::noteOn(1, 66, (juce::uint8) 99));
    messages.push_back(M::pitchWheel(2, 12000));
    // The pedal holds released notes, then lets them go together.
    messages.push_back(M::controllerEvent(1, 64, 127));
    messages.push_back(M::noteOff(1, 62, (juce::uint8) 40));
    messages.push_back(M::noteOff(1, 66, (juce::uint8) 40));
    messages.push_back(M::noteOn(1, 70, (juce::uint8) 50));
    messages.push_back(M::controllerEvent(1, 64, 0));
    for (int n = 0; n < 6; ++n)
        messages.push_back(M::noteOn(3, 40 + n, (juce::uint8) 70));
    messages.push_back(M::allNotesOff(2));
    messages.push_back(M::noteOff(3, 40, (juce::uint8) 40));

    NoteTracker tracker;
    juce::MPEInstrument juceInstrument;
    juceInstrument.enableLegacyMode(2, {1, 17});
    for (size_t i = 0; i < messages.size(); ++i)
    {
        tracker.processNextMidiEvent(messages[i]);
        juceInstrument.processNextMidiEvent(messages[i]);
        expectSameNotes(tracker, juceInstrument, (int) i);
    }
    tracker.releaseAll();
    EXPECT_EQ(tracker.getNumNotes(), 0);
}
} // namespace
