/*
 * Turns MIDI messages into a list of sounding notes and tells a listener about the changes.
 * processNextMidiEvent picks the handler for a message; the handlers can also be called directly.
 * The list keeps the order in which notes started, because controller values go to the newest note
 * whose key is down. Each channel's last values are stored as well, for the notes that start
 * later.
 */
#include "sampler/voices/NoteTracker.h"

namespace TQ::Audio
{
namespace
{
// A controller value is at most 127, so 255 cannot be a received LSB.
constexpr juce::uint8 noLSB = 0xff;
}

NoteTracker::NoteTracker()
{
    enableLegacyMode(2, {1, 17});
    // Bend and timbre rest at the middle of their range, pressure at its bottom; a note-on that
    // comes before any controller message takes these values.
    for (auto& v : lastValues[pitchbendDimension])
        v = juce::MPEValue::centreValue();
    for (auto& v : lastValues[pressureDimension])
        v = juce::MPEValue::minValue();
    for (auto& v : lastValues[timbreDimension])
        v = juce::MPEValue::centreValue();
    pressureLSB.fill(noLSB);
    timbreLSB.fill(noLSB);
}

void NoteTracker::processNextMidiEvent(const juce::MidiMessage& m)
{
    // isNoteOn(true) also accepts velocity 0, which MIDI treats as a note-off. It carries no
    // release velocity, so the middle value 64 stands in.
    if (m.isNoteOn(true))
    {
        if (m.getVelocity() == 0)
            noteOff(m.getChannel(), m.getNoteNumber(), juce::MPEValue::from7BitInt(64));
        else
            noteOn(m.getChannel(), m.getNoteNumber(), juce::MPEValue::from7BitInt(m.getVelocity()));
    }
    else if (m.isNoteOff(false))
        noteOff(m.getChannel(), m.getNoteNumber(), juce::MPEValue::from7BitInt(m.getVelocity()));
    else if (m.isResetAllControllers() || m.isAllNotesOff())
        releaseChannel(m.getChannel());
    else if (m.isPitchWheel())
        pitchbend(m.getChannel(), juce::MPEValue::from14BitInt(m.getPitchWheelValue()));
    else if (m.isChannelPressure())
        pressure(m.getChannel(), juce::MPEValue::from7BitInt(m.getChannelPressureValue()));
    else if (m.isController())
    {
        const int channel = m.getChannel();
        const int value = m.getControllerValue();
        // With a stored LSB the two halves form a 14-bit value: LSB 5 and value 64 give 5 + 8192 =
        // 8197. Without one the 7-bit value is converted alone.
        auto fromMSB = [&](juce::uint8 lsb) {
            return lsb == noLSB ? juce::MPEValue::from7BitInt(value) : juce::MPEValue::from14BitInt(lsb + (value << 7));
        };
        switch (m.getControllerNumber())
        {
        case 64: sustainPedal(channel, m.isSustainPedalOn()); break;
        case 66: sostenutoPedal(channel, m.isSostenutoPedalOn()); break;
        case 70: pressure(channel, fromMSB(pressureLSB[(size_t) channel - 1])); break;
        case 74: timbre(channel, fromMSB(timbreLSB[(size_t) channel - 1])); break;
        case 102: pressureLSB[(size_t) channel - 1] = (juce::uint8) value; break;
        case 106: timbreLSB[(size_t) channel - 1] = (juce::uint8) value; break;
        default: break;
        }
    }
    // Polyphonic aftertouch counts only on an MPE master channel, which
    // legacy mode does not have.
}

bool NoteTracker::usesChannel(int midiChannel) const noexcept
{
    return getLegacyModeChannelRange().contains(midiChannel);
}

int NoteTracker::find(int midiChannel, int midiNoteNumber) const noexcept
{
    for (int i = 0; i < numNotes; ++i)
        if (notes[(size_t) i].midiChannel == midiChannel && notes[(size_t) i].initialNote == midiNoteNumber)
            return i;
    return -1;
}

// Searches from the newest note down. A note held only by a pedal is passed over, so a controller
// can reach an older note whose key is still down.
juce::MPENote* NoteTracker::lastHeldOn(int midiChannel) noexcept
{
    for (int i = numNotes; --i >= 0;)
    {
        auto& note = notes[(size_t) i];
        if (note.midiChannel == midiChannel
            && (note.keyState == juce::MPENote::keyDown || note.keyState == juce::MPENote::keyDownAndSustained))
            return &note;
    }
    return nullptr;
}

// Shifts the later notes down instead of filling the gap with the last one, because lastHeldOn
// reads age from position. Indices below the removed one stay valid.
void NoteTracker::removeAt(int index) noexcept
{
    for (int i = index + 1; i < numNotes; ++i)
        notes[(size_t) i - 1] = notes[(size_t) i];
    --numNotes;
}

void NoteTracker::noteOn(int midiChannel, int midiNoteNumber, juce::MPEValue velocity)
{
    if (! usesChannel(midiChannel) || ! juce::isPositiveAndBelow(midiNoteNumber, 128))
        return;

    const auto c = (size_t) midiChannel - 1;
    // The note starts with the channel's last controller values, and already sustained if the
    // sustain pedal is down.
    juce::MPENote note(midiChannel, midiNoteNumber, velocity, lastValues[pitchbendDimension][c],
                       lastValues[pressureDimension][c], lastValues[timbreDimension][c],
                       channelSustained[c] ? juce::MPENote::keyDownAndSustained : juce::MPENote::keyDown);
    updateTotalPitchbend(note);

    // A second note-on for a held note ends the first one.
    if (const int playing = find(midiChannel, midiNoteNumber); playing >= 0)
    {
        // The old note leaves before the new one is appended, which keeps one entry per pair and
        // numNotes within capacity. The listener gets a copy, as the slot is reused.
        auto released = notes[(size_t) playing];
        released.keyState = juce::MPENote::off;
        released.noteOffVelocity = juce::MPEValue::from7BitInt(64);
        removeAt(playing);
        if (listener != nullptr)
            listener->noteReleased(released);
    }

    notes[(size_t) numNotes++] = note;
    if (listener != nullptr)
        listener->noteAdded(note);
}

void NoteTracker::noteOff(int midiChannel, int midiNoteNumber, juce::MPEValue velocity)
{
    if (numNotes == 0 || ! usesChannel(midiChannel))
        return;

    if (const int index = find(midiChannel, midiNoteNumber); index >= 0)
    {
        auto& note = notes[(size_t) index];
        // With a pedal down the note stays in the list without its key until the pedal goes up;
        // otherwise keyStateChanged removes it.
        note.keyState =
            note.keyState == juce::MPENote::keyDownAndSustained ? juce::MPENote::sustained : juce::MPENote::off;
        note.noteOffVelocity = velocity;
        keyStateChanged(index);
    }
}

void NoteTracker::keyStateChanged(int index) noexcept
{
    // Copied, since removeAt overwrites the slot or leaves it past the end. When noteReleased is
    // called, the list no longer holds the ended note.
    const auto changed = notes[(size_t) index];
    if (changed.keyState == juce::MPENote::off)
        removeAt(index);
    if (listener == nullptr)
        return;
    if (changed.keyState == juce::MPENote::off)
        listener->noteReleased(changed);
    else
        listener->noteKeyStateChanged(changed);
}

void NoteTracker::releaseChannel(int midiChannel) noexcept
{
    if (! usesChannel(midiChannel))
        return;
    // Notes held by a pedal end too. Going down, a removal at i moves only notes already visited.
    for (int i = numNotes; --i >= 0;)
    {
        if (notes[(size_t) i].midiChannel != midiChannel)
            continue;
        auto note = notes[(size_t) i];
        note.keyState = juce::MPENote::off;
        note.noteOffVelocity = juce::MPEValue::from7BitInt(64);
        removeAt(i);
        if (listener != nullptr)
            listener->noteReleased(note);
    }
}

void NoteTracker::releaseAll() noexcept
{
    for (int i = numNotes; --i >= 0;)
    {
        auto note = notes[(size_t) i];
        note.keyState = juce::MPENote::off;
        note.noteOffVelocity = juce::MPEValue::from7BitInt(64);
        if (listener != nullptr)
            listener->noteReleased(note);
    }
    numNotes = 0;
}

juce::MPEValue& NoteTracker::valueOf(juce::MPENote& note, Dimension dimension) noexcept
{
    switch (dimension)
    {
    case pressureDimension: return note.pressure;
    case timbreDimension: return note.timbre;
    case pitchbendDimension: break;
    }
    return note.pitchbend;
}

// Must follow each change of note.pitchbend. The signed value runs from −1 to 1 with 0 at the
// centre, so at range 2 a value of 0.5 gives 1 semitone.
void NoteTracker::updateTotalPitchbend(juce::MPENote& note) const noexcept
{
    note.totalPitchbendInSemitones = note.pitchbend.asSignedFloat() * (float) getLegacyModePitchbendRange();
}

void NoteTracker::updateDimension(int midiChannel, Dimension dimension, juce::MPEValue value) noexcept
{
    if (! usesChannel(midiChannel))
        return;
    // Stored even when no key is down, so that the next note-on picks it up.
    lastValues[(size_t) dimension][(size_t) midiChannel - 1] = value;

    // Every dimension follows the last note played on the channel.
    auto* note = lastHeldOn(midiChannel);
    if (note == nullptr || valueOf(*note, dimension) == value)
        return;
    valueOf(*note, dimension) = value;
    if (dimension == pitchbendDimension)
        updateTotalPitchbend(*note);
    if (listener == nullptr)
        return;
    switch (dimension)
    {
    case pitchbendDimension: listener->notePitchbendChanged(*note); break;
    case pressureDimension: listener->notePressureChanged(*note); break;
    case timbreDimension: listener->noteTimbreChanged(*note); break;
    }
}

void NoteTracker::pitchbend(int midiChannel, juce::MPEValue value)
{
    updateDimension(midiChannel, pitchbendDimension, value);
}

void NoteTracker::pressure(int midiChannel, juce::MPEValue value)
{
    updateDimension(midiChannel, pressureDimension, value);
}

void NoteTracker::timbre(int midiChannel, juce::MPEValue value)
{
    updateDimension(midiChannel, timbreDimension, value);
}

// Empty, so that a direct call has no effect either, just like the MIDI message.
void NoteTracker::polyAftertouch(int, int, juce::MPEValue) {}

void NoteTracker::sustainPedal(int midiChannel, bool isDown)
{
    handleSustainOrSostenuto(midiChannel, isDown, false);
}

void NoteTracker::sostenutoPedal(int midiChannel, bool isDown)
{
    handleSustainOrSostenuto(midiChannel, isDown, true);
}

void NoteTracker::handleSustainOrSostenuto(int midiChannel, bool isDown, bool isSostenuto) noexcept
{
    if (! usesChannel(midiChannel))
        return;

    // Downward, because keyStateChanged may remove note i.
    for (int i = numNotes; --i >= 0;)
    {
        auto& note = notes[(size_t) i];
        if (note.midiChannel != midiChannel)
            continue;
        // Pedal down, key up, pedal up takes a note through keyDownAndSustained and sustained to
        // off. If the pedal goes up first, the note returns to keyDown and waits for its note-off.
        if (note.keyState == juce::MPENote::keyDown && isDown)
            note.keyState = juce::MPENote::keyDownAndSustained;
        else if (note.keyState == juce::MPENote::sustained && ! isDown)
            note.keyState = juce::MPENote::off;
        else if (note.keyState == juce::MPENote::keyDownAndSustained && ! isDown)
            note.keyState = juce::MPENote::keyDown;
        keyStateChanged(i);
    }

    // Only the sustain pedal is remembered for later notes; sostenuto catches just the notes that
    // are down when it is pressed.
    if (! isSostenuto)
        channelSustained[(size_t) midiChannel - 1] = isDown;
}
} // namespace TQ::Audio
