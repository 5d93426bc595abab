#pragma once

// The tempo and swing parameters of the transport. The tempo is one of the
// program's own parameters (not a host parameter): an atomic float in BPM
// over a skewed range that puts 150 BPM at mid-travel. The swing amount and
// the swing reference are host parameters ("Swing", "SwingRef"); the
// sequencer bends its rendered timing by them (PlaybackSlots' swing warp).
//
// Threads: the tempo is read and written with single atomic operations, by
// the editor and, while a host is followed, by the audio thread every block.
// The swing parameters keep their values in JUCE's own atomics.

#include "plugin/parameters/Parameter.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace TQ::Sequencer
{
class BPMParameter : public Parameters::Parameter
{
public:
    static constexpr float minTempo = 1.0f;
    static constexpr float maxTempo = 999.0f;
    static constexpr float skew = 0.36446768f;
    // The normalised value of 100 BPM.
    static constexpr float defaultNormalised = 0.43078282f;

    explicit BPMParameter(float initialTempo = 100.0f) : tempo(initialTempo) {}

    static juce::NormalisableRange<float> getRange() { return {minTempo, maxTempo, 0.0001f, skew}; }

    // The tempo in BPM, for the audio thread and the transport's own use.
    float getTempo() const { return tempo.load(); }
    void setTempo(float bpm) { tempo.store(bpm); }

    float getValue() const override;
    void setValueNotifyingHost(float normalised) override;
    float getFloat() const override { return getTempo(); }
    // In BPM, like getFloat, clamped to the range.
    void setFloat(float bpm) override;
    // The tempo without its fraction: 120.7 shows as 120.
    juce::String getCurrentValueAsText() const override;
    // Snapped to the 0.0001 grid and clamped to 1…999.
    void setValueFromText(const juce::String& text) override;
    float getDefaultValue() const override { return defaultNormalised; }
    // The tempo exactly, as the shortest number text that reads back as it
    // ("133", "120.1235"); a stored text is read as that number, clamped to
    // the range, so a whole tempo of older documents loads as it did.
    void serialize(Reflector& r) override;

private:
    std::atomic<float> tempo;
};

// The swing amount, −200…200, shown as a percentage ("-50%", "0%").
class SwingParam : public juce::AudioParameterInt
{
public:
    static constexpr int minSwing = -200;
    static constexpr int maxSwing = 200;

    explicit SwingParam(const juce::ParameterID& id) : juce::AudioParameterInt(id, "Swing", minSwing, maxSwing, 0) {}

    juce::String getText(float normalised, int maximumLength) const override;
    float getValueForText(const juce::String& text) const override;
};

// The choices of the swing reference, index 1 ("1/4") by default.
juce::StringArray getSwingRefChoices();
inline constexpr int defaultSwingRefIndex = 1;
} // namespace TQ::Sequencer
