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
    // The index of the pair's note, −1 if none.
    int find(int midiChannel, int midiNoteNumber) const noexcept;
    juce::MPENote* lastHeldOn(int midiChannel) noexcept;
    void removeAt(int index) noexcept;
    void releaseChannel(int midiChannel) noexcept;
    // Tells the listener about note index's new key state; an ended note goes.
    void keyStateChanged(int index) noexcept;
    void updateDimension(int midiChannel, Dimension dimension, juce::MPEValue value) noexcept;
    void updateTotalPitchbend(juce::MPENote& note) const noexcept;
    void handleSustainOrSostenuto(int midiChannel, bool isDown, bool isSostenuto) noexcept;

    static juce::MPEValue& valueOf(juce::MPENote& note, Dimension dimension) noexcept;

    // The note list: its first notes inside the tracker, the rest out of
    // line. Held inside, the whole table (some 100 kB) would spread the state
    // of every synthesiser that owns a tracker over pages a block then walks;
    // held all out of line, every note-on and note-off of a synthesiser
    // touches a page of its own (a pad voice's layers hold one note or two).
    class Notes
    {
    public:
        static constexpr int inside = 4;
        juce::MPENote& operator[](size_t i) noexcept { return i < inside ? first[i] : rest[i - inside]; }
        const juce::MPENote& operator[](size_t i) const noexcept { return i < inside ? first[i] : rest[i - inside]; }

    private:
        std::array<juce::MPENote, inside> first;
        std::unique_ptr<juce::MPENote[]> rest = std::make_unique<juce::MPENote[]>((size_t) (capacity - inside));
    };

    juce::MPEInstrument::Listener* listener = nullptr;
    int numNotes = 0;
    Notes notes;

    std::array<std::array<juce::MPEValue, 16>, 3> lastValues;
    std::array<juce::uint8, 16> pressureLSB{}, timbreLSB{};
    std::array<bool, 16> channelSustained{};
};
} // namespace TQ::Audio
