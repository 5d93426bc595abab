#pragma once

// The MIDI note a pad answers to, as the kit panel's note editor edits it:
// an integer parameter over the `number` of one record of the kit's note
// mapping (record 36 + k for pad k). Its text is a note name or a number, as
// the pitch settings say.
//
// Threads: the audio thread reads the record in every block, so the value is
// read and written atomically; everything else runs on the message thread.

#include "foundation/types/Atomic.h"
#include "plugin/parameters/Parameter.h"

namespace TQ::Audio::Plugins::Tambrix
{
class PadMappingParam : public Parameters::IntLike
{
public:
    explicit PadMappingParam(Atomic<int>& mappedNumber) : number(mappedNumber) {}

    juce::NormalisableRange<float> getRange() const override { return {0.0f, 127.0f, 1.0f, 1.0f}; }
    int getIntValue() const override { return number.load(); }
    // Kept within 0..127: the audio thread builds MIDI messages from it.
    void setIntValue(int value) override;

    juce::String getCurrentValueAsText() const override;
    // A note name or a number, by the pitch settings' middle-C rule.
    void setValueFromText(const juce::String& text) override;

private:
    Atomic<int>& number;
};
} // namespace TQ::Audio::Plugins::Tambrix
