#pragma once

// Parameters over one bar or one lane of a pattern, found by index on every
// read and write. The views that show them live until the next poll or
// rebuild, while an insert, delete, undo or load may already have moved or
// freed the bar or lane they were made for: looked up each time, a stale
// view reads a default and writes nothing instead of touching freed memory.
// The container itself outlives its views (their owners rebuild them as soon
// as the pattern list changes).
//
// Threads: message thread.

#include "plugin/parameters/Parameter.h"
#include "sequencer/lanes/EventsContainer.h"

namespace TQ::GUI::Plugins::Tambrix
{
// The beats of bar `index`: 1 … 32, default 4.
class BarNumParam : public Parameters::IntLike
{
public:
    BarNumParam(TQ::Sequencer::Modifiers::EventsContainer& c, int barIndex) : container(&c), index(barIndex) {}
    juce::NormalisableRange<float> getRange() const override { return {1.0f, 32.0f, 1.0f}; }
    float getDefaultValue() const override { return 3.0f / 31.0f; }
    int getIntValue() const override;
    void setIntValue(int v) override;

private:
    TQ::Sequencer::Modifiers::EventsContainer* container;
    int index;
};

// The note value of bar `index`: 16, 8, 4 or 2 as the value rises.
class BarDenumParam : public Parameters::DefaultGesture
{
public:
    BarDenumParam(TQ::Sequencer::Modifiers::EventsContainer& c, int barIndex) : container(&c), index(barIndex) {}
    float getValue() const override;
    void setValueNotifyingHost(float normalised) override;
    float getDefaultValue() const override { return 2.0f / 3.0f; }
    float getFloat() const override;
    bool isDiscrete() const override { return true; }
    int getNumSteps() const override { return 4; }
    juce::String getText(float normalised) const override;
    juce::String getCurrentValueAsText() const override;

private:
    TQ::Sequencer::Modifiers::EventsContainer* container;
    int index;
};

// The solo or mute switch of lane `index`.
class LaneFlagParam : public Parameters::DefaultGesture
{
public:
    enum Flag
    {
        solo,
        mute
    };
    LaneFlagParam(TQ::Sequencer::Modifiers::EventsContainer& c, int laneIndex, Flag f) : container(&c), index(laneIndex), flag(f) {}
    float getValue() const override;
    void setValueNotifyingHost(float normalised) override;

private:
    bool* find() const;
    TQ::Sequencer::Modifiers::EventsContainer* container;
    int index;
    Flag flag;
};
} // namespace TQ::GUI::Plugins::Tambrix
