#pragma once

// Host parameters with the program's own value mappings and texts: a linear
// gain shown in dB (VolumeParameter) or as percent of travel
// (PercentVolumeParam), a frequency in Hz or kHz (FreqParameter) and a MIDI
// note shown by name (NoteParameter). The skewed ranges put a chosen centre at
// mid-travel.
//
// Threads: JUCE parameters; the audio thread reads their values through JUCE's
// atomics, the texts are for the message thread.

#include <juce_audio_processors/juce_audio_processors.h>

namespace TQ::Audio
{
// 10^(dB / 20) in single precision above -100 dB, exactly 0 from -100 down.
float gainFromDecibels(float dB);

// The skew that puts `centre` at mid-travel of [start, end] (1 for a range
// whose centre lies on neither side, where no skew would do).
float skewForCentre(float start, float end, float centre);

// A linear gain over [gain(dB1), gain(dB2)] with gain(centre dB) at
// mid-travel, shown as "-6.02 dB" (two decimals, -100.00 dB at and below
// silence); a typed number is read as dB.
class VolumeParameter : public juce::AudioParameterFloat
{
public:
    VolumeParameter(const juce::ParameterID& id, const juce::String& name, float dB1, float dB2, float centreDB,
                    float defaultDB);

    static juce::String textForGain(float gain);
};

// The same gain shown as percent of travel ("50%"). A typed number is a
// percentage (clamped to 0..100); a text with "db" in it is a level in dB,
// turned into the position of that gain on the range.
class PercentVolumeParam : public VolumeParameter
{
public:
    using VolumeParameter::VolumeParameter;

    juce::String getText(float normalised, int maximumLength) const override;
    float getValueForText(const juce::String& text) const override;
};

// A frequency in Hz with `centre` at mid-travel: "999 Hz" below 1000,
// "2.50 kHz" from there on; a typed "kHz" multiplies by 1000.
class FreqParameter : public juce::AudioParameterFloat
{
public:
    FreqParameter(const juce::ParameterID& id, const juce::String& name, float limit1, float limit2, float centre,
                  float defaultValue);
};

// A MIDI note number shown by name with flats and middle C as C4 ("Db4"),
// whatever the pitch settings; typed texts are note names or numbers.
class NoteParameter : public juce::AudioParameterInt
{
public:
    NoteParameter(const juce::ParameterID& id, const juce::String& name, int minimum, int maximum, int defaultNote);

    NoteParameter& operator=(int note)
    {
        juce::AudioParameterInt::operator=(note);
        return *this;
    }

    float getDefaultValue() const override;
    juce::String getText(float normalised, int maximumLength) const override;
    float getValueForText(const juce::String& text) const override;

    // The note a reset returns to; the kit sets it once it has given each
    // pad its note (message thread).
    int defaultNote;
};
} // namespace TQ::Audio
