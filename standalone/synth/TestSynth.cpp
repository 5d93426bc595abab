/*
 * Turns MIDI into a mono test tone copied to every channel. Each block is first scanned for
 * pitch-bend range controllers, then the base synth processes it with its voices. A voice writes
 * its raw oscillator signal, and the envelope class around it scales that signal and frees the
 * note once the envelope has run out.
 */
#include "standalone/synth/TestSynth.h"

#include <cmath>

namespace TQ::Audio
{
MPEVoiceWithADSR::MPEVoiceWithADSR()
{
    envelope.parameters = {0.01f, 0.0f, 1.0f, 1.0f, 0.1f, false};
    envelope.sampleRate = 44100.0;
    // The envelope is recalculated after its parameters or sample rate are set, here and in
    // prepare.
    envelope.recalculate();
}

void MPEVoiceWithADSR::noteStarted()
{
    envelope.noteOn();
    onNoteStarted();
}

void MPEVoiceWithADSR::noteStopped(bool allowTailOff)
{
    envelope.noteOff();
    onNoteStopped();
    // With a tail allowed the note stays assigned, and render clears it when the envelope goes
    // idle; otherwise it ends at once.
    if (!allowTailOff)
        clearNote();
}

void MPEVoiceWithADSR::render(juce::AudioBuffer<float>& view)
{
    renderTone(view);
    if (!usesEnvelope())
        return;
    const int n = view.getNumSamples();
    const int channels = view.getNumChannels();
    for (int i = 0; i < n; ++i)
    {
        // The envelope advances once per sample frame, so all channels get the same gain and the
        // fall time does not depend on the channel count.
        const float gain = envelope.getNextSample();
        for (int c = 0; c < channels; ++c)
            view.getWritePointer(c)[i] *= gain;
    }
    if (!envelope.isActive() && clearsNoteWhenEnvelopeEnds())
        clearNote();
}

void TestSynthVoice::prepare(int, double sampleRate, int)
{
    // A rate of zero or less is ignored and the earlier rate stays, since setFrequency divides by
    // it.
    if (sampleRate > 0.0)
    {
        oscillator.sampleRate = (float) sampleRate;
        envelope.sampleRate = sampleRate;
        envelope.recalculate();
    }
}

void TestSynthVoice::updateFrequency() noexcept
{
    const auto& n = note();
    // Counts semitones from note 69 at 440 Hz: note 81 gives 12 and so 880 Hz, and a bend of -12
    // on it returns to 440.
    const double semitones = (double) n.initialNote + (double) n.totalPitchbendInSemitones - 69.0;
    oscillator.setFrequency(440.0 * std::pow(2.0, semitones / 12.0));
}

void TestSynthVoice::renderTone(juce::AudioBuffer<float>& view)
{
    const int n = view.getNumSamples();
    const int channels = view.getNumChannels();
    if (channels == 0)
        return;
    auto* first = view.getWritePointer(0);
    for (int i = 0; i < n; ++i)
        first[i] = oscillator.next();
    if (oscillator.square)
        for (int i = 0; i < n; ++i)
            first[i] = first[i] > 0.0f ? 1.0f : -1.0f;
    const float velocity = (float) note().noteOnVelocity.as14BitInt() / 16383.0f;
    // Velocity moves the level between 30 and 100 percent: with the square's gain of 0.1, full
    // velocity gives 0.1 and zero velocity 0.03.
    juce::FloatVectorOperations::multiply(first, oscillator.getGain() * (0.3f + 0.7f * velocity), n);
    for (int c = 1; c < channels; ++c)
        view.copyFrom(c, 0, first, n);
}

TestSynth::TestSynth() : MPESynth(numVoices)
{
    instrument.setLegacyModePitchbendRange(12);
    for (int i = 0; i < getNumVoices(); ++i)
        getVoice(i).oscillator.square = true;
}

void TestSynth::process(juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi)
{
    bool changed = false;
    for (const auto metadata : midi)
    {
        const auto* d = metadata.data;
        // Accepts controller messages on any MIDI channel; the size test protects the reads of
        // d[1] and d[2].
        if (metadata.numBytes < 3 || (d[0] & 0xf0) != 0xb0)
            continue;
        const int controller = d[1], value = d[2];
        // A value of 127 deselects the parameter, so later data entry is ignored until a lower
        // value selects it again.
        if (controller == 100)
            rpnLsbSelected = value < 127;
        else if (controller == 101)
            rpnMsbSelected = value < 127;
        else if (controller == 6 && rpnLsbSelected)
        {
            pitchBendRangeValue = value;
            changed = true;
        }
        else if (controller == 38 && rpnMsbSelected)
        {
            dataEntryLsb = value;
            changed = true;
        }
    }
    // Applied before the notes are processed, so the last range entered in a block holds for that
    // whole block.
    if (changed)
        instrument.setLegacyModePitchbendRange(pitchBendRangeValue);

    MPESynth::process(buffer, midi);
    for (int c = 1; c < buffer.getNumChannels(); ++c)
        buffer.copyFrom(c, 0, buffer, 0, 0, buffer.getNumSamples());
}
} // namespace TQ::Audio
