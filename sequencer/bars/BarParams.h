#pragma once

// One bar's time signature as two parameters, so that the bar list and the
// bar headers edit it with ordinary controls: the number of beats (1…32) and
// the note value (16, 8, 4 or 2). Every effective change runs the bar-change
// notification of the bar's MusicalTime, which re-fits the beats of the
// lanes in an events container.
//
// A BarParams points into its MusicalTime's list of bars: it must not outlive
// the list nor be used once the list changed its size or order (its owner
// makes it anew then). Message thread only.

#include "plugin/parameters/Parameter.h"
#include "sequencer/time/MusicalTime.h"

#include <functional>
#include <memory>

namespace TQ::Sequencer::Modifiers
{
// An integer parameter over an int kept elsewhere; every write of another
// value is stored as given (not clamped to the range) and runs the handler.
class MusicalTimeParam : public Parameters::IntLike
{
public:
    MusicalTimeParam(int& valueToUse, std::function<void()> changeHandler)
        : value(&valueToUse), onChange(std::move(changeHandler))
    {
    }

    int getIntValue() const override { return *value; }
    void setIntValue(int v) override;

private:
    int* value;
    std::function<void()> onChange;
};

// The numerator: 1 to 32, normalised (num − 1) / 31, default 4.
class NumParam : public MusicalTimeParam
{
public:
    using MusicalTimeParam::MusicalTimeParam;

    juce::NormalisableRange<float> getRange() const override { return {1.0f, 32.0f, 1.0f}; }
    float getDefaultValue() const override { return 3.0f / 31.0f; }
};

// The denominator over the four note values: normalised 0 is 16, 1/3 is 8,
// 2/3 is 4 and 1 is 2; any other denominator reads as 0.
class DenumParam : public Parameters::Parameter
{
public:
    DenumParam(int& valueToUse, std::function<void()> changeHandler)
        : value(&valueToUse), onChange(std::move(changeHandler))
    {
    }

    float getValue() const override;
    void setValueNotifyingHost(float normalised) override;
    float getDefaultValue() const override { return 0.75f; }
    float getFloat() const override { return float(*value); }
    juce::String getText(float normalised) const override { return juce::String(denominatorFor(normalised)); }
    juce::String getCurrentValueAsText() const override { return juce::String(*value); }

    static int denominatorFor(float normalised);

private:
    int* value;
    std::function<void()> onChange;
};

class BarParams
{
public:
    BarParams(MusicalTime& time, Bar& bar);

    std::unique_ptr<NumParam> numParam;
    std::unique_ptr<DenumParam> denumParam;
};
} // namespace TQ::Sequencer::Modifiers
