#pragma once

// The step randomizer's panel edits its settings through three small
// parameters: one switch per slice-count button (whether that count is among
// the counts the randomizer may choose) and the two ends of the velocity
// range, which keep start <= end by dragging the other end along.
//
// They refer to the settings of the state's randomizer preset and never own
// them; the state outlives the panel that makes them. Message thread only.

#include "plugin/parameters/Parameter.h"
#include "sequencer/random/StepRandomize.h"

namespace TQ::Audio::Plugins::Tambrix::Randomizer
{
class RandomizerParam : public Parameters::DefaultGesture
{
public:
    explicit RandomizerParam(Sequencer::Modifiers::StepRandomize& s) : settings(s) {}

protected:
    Sequencer::Modifiers::StepRandomize& settings;
};

// On while the slice count is in "possibleSlices". Switching on appends it
// once; switching off removes every occurrence.
class SliceParam : public RandomizerParam
{
public:
    SliceParam(Sequencer::Modifiers::StepRandomize& s, int sliceCount) : RandomizerParam(s), slices(sliceCount) {}

    float getValue() const override;
    void setValueNotifyingHost(float value) override;
    float getDefaultValue() const override { return 0.0f; }

private:
    int slices;
};

// One end of "velocityRange" (0..1), shown as the MIDI velocity (truncated).
// Moving an end past the other drags the other along, so start <= end.
class VelocityParam : public RandomizerParam
{
public:
    float getValue() const override;
    void setValueNotifyingHost(float value) override;
    juce::String getText(float value) const override;
    juce::String getCurrentValueAsText() const override { return getText(getValue()); }
    float getDefaultValue() const override { return isEnd ? 1.0f : 0.0f; }

protected:
    VelocityParam(Sequencer::Modifiers::StepRandomize& s, bool rangeEnd) : RandomizerParam(s), isEnd(rangeEnd) {}

private:
    bool isEnd;
};

// The start of the range (default 0).
class VelocityMinParam : public VelocityParam
{
public:
    explicit VelocityMinParam(Sequencer::Modifiers::StepRandomize& s) : VelocityParam(s, false) {}
};

// The end of the range (default 1).
class VelocityMaxParam : public VelocityParam
{
public:
    explicit VelocityMaxParam(Sequencer::Modifiers::StepRandomize& s) : VelocityParam(s, true) {}
};
} // namespace TQ::Audio::Plugins::Tambrix::Randomizer
