/*
 * Maps gains, frequencies and notes between their own units, the 0..1 position of a parameter and
 * display text. The range helpers order their limits and take a skew from skewForCentre. The gain
 * and frequency classes hand JUCE text functions that work in the value's own units, while the
 * percent and note classes override the text methods, which work in 0..1 positions.
 */
#include "plugin/params/ValueParameters.h"

#include "plugin/parameters/Parameter.h"
#include "plugin/pitch/Pitch.h"

#include <cmath>

namespace TQ::Audio
{
float gainFromDecibels(float dB)
{
    // The cut makes the bottom a true silence, where the power alone would leave 0.00001 at -100
    // dB. NaN fails the comparison and gives 0 too.
    return dB > -100.0f ? std::pow(10.0f, dB * 0.05f) : 0.0f;
}

float skewForCentre(float start, float end, float centre)
{
    const float proportion = (centre - start) / (end - start);
    // The conditions are negated so that a NaN, such as 0/0 from an empty range, also ends here.
    if (!(end > start) || !(proportion > 0.0f && proportion < 1.0f))
        return 1.0f;
    // JUCE raises the proportion to the skew, so this solves proportion^skew = 0.5, with ln 0.5 as
    // the numerator. For 20..20000 and centre 1000 the proportion is about 0.049 and the skew
    // about 0.23.
    return -0.6931472f / std::log(proportion);
}

namespace
{
juce::NormalisableRange<float> volumeRange(float dB1, float dB2, float centreDB)
{
    const float g1 = gainFromDecibels(dB1);
    const float g2 = gainFromDecibels(dB2);
    const float start = std::min(g1, g2);
    const float end = std::max(g1, g2);
    // The centre is turned into a gain first, since the range runs in gain and not in dB. The
    // interval of 0 means no snapping to steps.
    return {start, end, 0.0f, skewForCentre(start, end, gainFromDecibels(centreDB)), false};
}

juce::NormalisableRange<float> frequencyRange(float limit1, float limit2, float centre)
{
    const float start = std::min(limit1, limit2);
    const float end = std::max(limit1, limit2);
    return {start, end, 0.0f, skewForCentre(start, end, centre), false};
}

juce::String frequencyText(float hz)
{
    // The fraction is cut off rather than rounded, so 999.9 shows as "999 Hz" and not as "1000
    // Hz".
    if (hz < 1000.0f)
        return juce::String(int(hz)) + " Hz";
    return juce::String(hz / 1000.0f, 2) + " kHz";
}

float frequencyFromText(const juce::String& text)
{
    const float value = float(Parameters::numberFromText(text));
    return text.containsIgnoreCase("KHz") ? value * 1000.0f : value;
}
} // namespace

VolumeParameter::VolumeParameter(const juce::ParameterID& id, const juce::String& name, float dB1, float dB2,
                                 float centreDB, float defaultDB)
    : juce::AudioParameterFloat(
          id, name, volumeRange(dB1, dB2, centreDB), gainFromDecibels(defaultDB),
          juce::AudioParameterFloatAttributes()
              .withStringFromValueFunction([](float gain, int) { return textForGain(gain); })
              .withValueFromStringFunction([](const juce::String& t)
                                           { return gainFromDecibels(float(Parameters::numberFromText(t))); }))
{
}

juce::String VolumeParameter::textForGain(float gain)
{
    // Zero gain has no logarithm, so it goes straight to the floor. A gain of 0.5 gives -6.02.
    const float dB = gain > 0.0f ? std::max(20.0f * std::log10(gain), -100.0f) : -100.0f;
    return juce::String(dB, 2) + " dB";
}

juce::String PercentVolumeParam::getText(float normalised, int) const
{
    return juce::String(std::round(double(normalised) * 100.0), 0) + "%";
}

float PercentVolumeParam::getValueForText(const juce::String& text) const
{
    const float x = float(Parameters::numberFromText(text));
    // Tested before the clamping below, which would turn a negative level such as -6 dB into 0.
    if (text.containsIgnoreCase("db"))
        return convertTo0to1(gainFromDecibels(x));
    if (x < 0.0f)
        return 0.0f;
    return std::min(x, 100.0f) / 100.0f;
}

FreqParameter::FreqParameter(const juce::ParameterID& id, const juce::String& name, float limit1, float limit2,
                             float centre, float defaultValue)
    : juce::AudioParameterFloat(id, name, frequencyRange(limit1, limit2, centre), defaultValue,
                                juce::AudioParameterFloatAttributes()
                                    .withStringFromValueFunction([](float hz, int) { return frequencyText(hz); })
                                    .withValueFromStringFunction(frequencyFromText))
{
}

NoteParameter::NoteParameter(const juce::ParameterID& id, const juce::String& name, int minimum, int maximum,
                             int defaultNoteToUse)
    : juce::AudioParameterInt(id, name, minimum, maximum, defaultNoteToUse), defaultNote(defaultNoteToUse)
{
}

float NoteParameter::getDefaultValue() const
{
    // Read afresh on each call, so a later change of defaultNote also decides what
    // ParamList::reflect restores before a load.
    return convertTo0to1(float(defaultNote));
}

juce::String NoteParameter::getText(float normalised, int) const
{
    const int note = int(getNormalisableRange().convertFrom0to1(normalised));
    if (note < 0 || note > 127)
        return {};
    return juce::MidiMessage::getMidiNoteName(note, false, true, 4);
}

float NoteParameter::getValueForText(const juce::String& text) const
{
    // Text that is no note falls back to the current value. "C4" gives 0 + 12 * (4 + 2) - 12 = 60,
    // and a typed 200 is held to 127.
    const int note = juce::jlimit(0, 127, Pitch::parseNoteName(text, true, get()));
    return std::min(float(note) / 127.0f, 1.0f);
}
} // namespace TQ::Audio
