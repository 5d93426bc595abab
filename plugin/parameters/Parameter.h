#pragma once

// The one value interface every control of the editor edits through. A knob,
// toggle, number pad or menu never touches the model object behind it; it
// holds a Connector (Connector.h) to a Parameter, which gives the value in
// three forms: normalised 0..1 (what sliders move over), the parameter's own
// units (getFloat/setFloat: gain, percent, beats) and the integer and on/off
// views (getInt/setInt, getBool/setBool). It also gives texts for display and
// entry, a menu of choices, change gestures, an undo flag and reflection of
// the value into saved state.
//
// Without replacements the setters funnel into one operation: setInt calls
// setFloat, which calls setValue, which calls setValueNotifyingHost; setBool
// and setValueFromText end there too. So a kind that implements getValue and
// setValueNotifyingHost is complete, and kinds with other units replace the
// float or int pair and the texts.
//
// Threads: the interface takes no locks. Controls, listeners and menus call
// it on the message thread; whether another thread may read the value behind
// it is the kind's business (kinds over atomics exist for values the audio
// thread reads).

#include "plugin/parameters/MenuItem.h"

#include "foundation/serializing/Reflector.h"
#include "foundation/threads/CallbackFunc.h"

#include <juce_core/juce_core.h>

#include <limits>
#include <string>
#include <vector>

namespace TQ::Parameters
{
// What juce::String makes of a double with no decimal places asked for:
// up to six significant digits, fixed or scientific as %g chooses
// (0.5 gives "0.5", one third "0.333333", a million "1e+06").
juce::String defaultNumberText(double value);

// The text's leading number (juce::String::getDoubleValue), 0 when there is
// none. JUCE also reads "nan" and "inf" as numbers; those count as none too,
// so a typed or stored text can never put a value that is not finite into a
// parameter (the audio thread would compute with it, and a state holding it
// could not be written as JSON and loaded again).
double numberFromText(const juce::String& text);

// A range's conversions that stay finite for a range of a single value
// (start == end), where JUCE's own would divide by zero: such a range maps
// every value to 0 and every proportion to its start.
float toNormalised(const juce::NormalisableRange<float>& range, float value);
float fromNormalised(const juce::NormalisableRange<float>& range, float proportion);

class Parameter
{
public:
    static constexpr int continuousSteps = std::numeric_limits<int>::max();

    virtual ~Parameter() = default;

    // The current value, normalised 0..1.
    virtual float getValue() const = 0;
    // Sets the value without telling a host (host adaptors); by default the
    // same as setValueNotifyingHost.
    virtual void setValue(float normalised);
    virtual void setInt(int i);
    virtual void setBool(bool b);
    virtual void setFloat(float x);
    // Saves the value as its text under "value", or loads it through the
    // kind's own text parser.
    virtual void serialize(Reflector& r);
    virtual juce::String getName() const;
    virtual juce::String getText(float normalised) const;
    virtual juce::String getCurrentValueAsText() const;
    virtual juce::String getTextForStep(int i) const;
    virtual void setValueFromText(const juce::String& text);
    // The main setter, normalised.
    virtual void setValueNotifyingHost(float normalised) = 0;
    // One entry per step for a discrete kind, an empty submenu otherwise. The
    // entries keep a plain pointer to this parameter: the tree must not
    // outlive it.
    virtual MenuItems::Item getMenuChoices();
    virtual float getFloat() const;
    virtual int getInt() const;
    // True above 0.5 (0.5 itself is off).
    virtual bool getBool() const;
    virtual bool isUndoable() const;
    virtual bool isDiscrete() const;
    virtual int getNumSteps() const;
    virtual float getDefaultValue() const;
    virtual bool isGestureActive() const;
    virtual void beginGesture();
    virtual void endGesture();
};

// Replaces the action of the item and of every item below it (depth first)
// by one that runs the old action and then f.
void setRecursiveFunc(MenuItems::Item& item, const CallbackFunc& f);

// The base of most kinds: a gesture flag and nothing more happening on a
// gesture. Message thread only.
class DefaultGesture : public Parameter
{
public:
    bool isGestureActive() const override { return gestureActive; }
    void beginGesture() override { gestureActive = true; }
    void endGesture() override { gestureActive = false; }

protected:
    bool gestureActive = false;
};

// The base of the integer kinds: the value is an integer over a range, the
// normalised value is the range's proportion of it, and every integer of the
// range is one step.
class IntLike : public DefaultGesture
{
public:
    float getValue() const override;
    void setValueNotifyingHost(float normalised) override;
    void setInt(int i) override { setIntValue(i); }
    void setFloat(float x) override { setInt(int(x)); }
    float getFloat() const override { return float(getIntValue()); }
    juce::String getText(float normalised) const override;
    juce::String getTextForStep(int i) const override { return juce::String(i); }
    juce::String getCurrentValueAsText() const override { return juce::String(getIntValue()); }
    bool isDiscrete() const override { return true; }
    int getNumSteps() const override;

    virtual juce::NormalisableRange<float> getRange() const;
    // One text per integer from the range's start up to (not including) its end.
    virtual std::vector<std::string> getChoiceTexts() const;
    virtual int getIntValue() const = 0;
    // Each kind decides what happens outside the range.
    virtual void setIntValue(int value) = 0;
};

// An integer kind over a plain int of its own, stored as given.
class DefaultInt : public IntLike
{
public:
    explicit DefaultInt(int initial = 0) : value(initial) {}

    int getIntValue() const override { return value; }
    void setIntValue(int v) override { value = v; }

private:
    int value;
};
} // namespace TQ::Parameters
