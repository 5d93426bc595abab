#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <memory>

namespace TQ::Audio
{
// The note source of the synthesisers: JUCE's MPE instrument in legacy mode
// (every channel 1 to 16 plays ordinary notes, pitch-bend range 2 semitones),
// with the note list kept in fixed storage. JUCE's own instrument keeps its
// notes in an array that grows on note-on and shrinks on note-off, so it
// allocates on the audio thread; this one never does. One (channel, note)
// pair is held at most once, so 16 × 128 entries always suffice.
//
// It tells one listener (its synthesiser) about notes, in the order JUCE's
// instrument would. Audio thread only after construction.
class NoteTracker : public juce::MPEInstrument
{
public:
    static constexpr int capacity = 16 * 128;

    NoteTracker();

    void setListener(juce::MPEInstrument::Listener* newListener) noexcept { listener = newListener; }

    void processNextMidiEvent(const juce::MidiMessage& message) override;

    void noteOn(int midiChannel, int midiNoteNumber, juce::MPEValue velocity) override;
    void noteOff(int midiChannel, int midiNoteNumber, juce::MPEValue velocity) override;
    void pitchbend(int midiChannel, juce::MPEValue value) override;
    void pressure(int midiChannel, juce::MPEValue value) override;
    void timbre(int midiChannel, juce::MPEValue value) override;
    void polyAftertouch(int midiChannel, int midiNoteNumber, juce::MPEValue value) override;
    void sustainPedal(int midiChannel, bool isDown) override;
    void sostenutoPedal(int midiChannel, bool isDown) override;

    // Ends every note (key state off, note-off velocity 64), newest last.
    void releaseAll() noexcept;

    int getNumNotes() const noexcept { return numNotes; }
    const juce::MPENote& getTrackedNote(int index) const noexcept { return notes[(size_t) index]; }

private:
    enum Dimension
    {
        pitchbendDimension,
        pressureDimension,
        timbreDimension
    };

    bool usesChannel(int midiChannel) const noexcept;
    juce::MPENote* find(int midiChannel, int midiNoteNumber) noexcept;
    juce::MPENote* lastHeldOn(int midiChannel) noexcept;
    void removeAt(int index) noexcept;
    void remove(juce::MPENote* note) noexcept { removeAt((int) (note - notes.get())); }
    void releaseChannel(int midiChannel) noexcept;
    // Tells the listener about note index's new key state; an ended note goes.
    void keyStateChanged(int index) noexcept;
    void updateDimension(int midiChannel, Dimension dimension, juce::MPEValue value) noexcept;
    void updateTotalPitchbend(juce::MPENote& note) const noexcept;
    void handleSustainOrSostenuto(int midiChannel, bool isDown, bool isSostenuto) noexcept;

    static juce::MPEValue& valueOf(juce::MPENote& note, Dimension dimension) noexcept;

    juce::MPEInstrument::Listener* listener = nullptr;
    // Out of line: held inside, the table (some 100 kB) would spread the state
    // of every synthesiser that owns a tracker over pages a block then walks.
    std::unique_ptr<juce::MPENote[]> notes = std::make_unique<juce::MPENote[]>((size_t) capacity);
    int numNotes = 0;

    std::array<std::array<juce::MPEValue, 16>, 3> lastValues;
    std::array<juce::uint8, 16> pressureLSB{}, timbreLSB{};
    std::array<bool, 16> channelSustained{};
};
} // namespace TQ::Audio
