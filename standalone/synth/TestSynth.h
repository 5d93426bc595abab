#pragma once

// A small polyphonic test synthesiser: 16 voices playing a square (or sine)
// tone at each note's pitch with a short envelope (10 ms rise, full level
// while held, 0.1 s fall), on the drum sampler's voice template. Controller
// 100/101 select and 6/38 enter the pitch-bend range (a registered parameter
// number, reduced to what the tone needs).
//
// The processor player owns one; playing it is the caller's choice: prepare,
// then process on the audio thread.

#include "plugin/audio/ADSREnvelope.h"
#include "sampler/voices/DefaultVoiceStealer.h"
#include "sampler/voices/MPESynth.h"
#include "standalone/synth/SineOscillator.h"

namespace TQ::Audio
{
// A voice with an envelope: the envelope opens at the note's start, closes at
// its stop, shapes what render produces, and ends the note when it falls idle.
class MPEVoiceWithADSR : public MPESynthVoice
{
public:
    MPEVoiceWithADSR();

    void noteStarted() override;
    void noteStopped(bool allowTailOff) override;
    void render(juce::AudioBuffer<float>& view) override;

    virtual void onNoteStarted() {}
    virtual void onNoteStopped() {}
    virtual bool usesEnvelope() const { return true; }
    // Writes the voice's raw signal into the view.
    virtual void renderTone(juce::AudioBuffer<float>& view) = 0;

    const ADSREnvelope& getEnvelope() const noexcept { return envelope; }

protected:
    ADSREnvelope envelope;
};

class TestSynthVoice : public MPEVoiceWithADSR
{
public:
    void notePitchbendChanged() override { updateFrequency(); }
    void prepare(int numChannels, double sampleRate, int blockSize) override;
    void onNoteStarted() override { updateFrequency(); }
    void renderTone(juce::AudioBuffer<float>& view) override;

    SineOscillator oscillator;

private:
    void updateFrequency() noexcept;
};

class TestSynth : public MPESynth<TestSynthVoice, DefaultVoiceStealer>
{
public:
    static constexpr int numVoices = 16;

    TestSynth();

    void process(juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi) override;

    int getPitchBendRange() const noexcept { return pitchBendRangeValue; }
    int getDataEntryLsb() const noexcept { return dataEntryLsb; }

private:
    bool rpnLsbSelected = false;
    bool rpnMsbSelected = false;
    int pitchBendRangeValue = 2;
    int dataEntryLsb = 0;
};
} // namespace TQ::Audio
