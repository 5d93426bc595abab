#pragma once

// The parameter kinds over plain values: a member of a model or view object
// (a bool, an int, a float, an atomic flag, a getter and setter pair) wrapped
// in the Parameter interface so that any control can bind to it. A kind does
// not own what it refers to; the referenced value must outlive it.
//
// Threads: AtomicBool and the IntFunc of createAtomicParam go through an
// atomic on every access and so suit values the audio thread reads; every
// other kind reads and writes plain members on the message thread only.

#include "plugin/parameters/Parameter.h"

#include "foundation/types/Atomic.h"

#include <functional>

namespace TQ::Parameters
{
// A float of its own, stored as given (small local flags of views).
class Default : public DefaultGesture
{
public:
    explicit Default(float initial = 0.0f) : value(initial) {}

    float getValue() const override { return value; }
    void setValueNotifyingHost(float normalised) override { value = normalised; }

private:
    float value;
};

// A bool of its own, false at first.
class DefaultBool : public DefaultGesture
{
public:
    float getValue() const override { return value ? 1.0f : 0.0f; }
    void setValueNotifyingHost(float normalised) override { value = normalised > 0.5f; }

private:
    bool value = false;
};

// The utility flags kept in states and views: exactly their base.
template <class Base> class Utility : public Base
{
public:
    using Base::Base;
};

// The base of kinds over an external atomic: the gesture flag and the pointer.
template <class T> class DefaultAtomic : public Parameter
{
public:
    explicit DefaultAtomic(Atomic<T>& a) : atomic(&a) {}

    bool isGestureActive() const override { return gestureActive; }
    void beginGesture() override { gestureActive = true; }
    void endGesture() override { gestureActive = false; }

protected:
    bool gestureActive = false;
    Atomic<T>* atomic;
};

// A flag the audio thread reads.
class AtomicBool : public DefaultAtomic<bool>
{
public:
    using DefaultAtomic::DefaultAtomic;

    float getValue() const override { return atomic->load() ? 1.0f : 0.0f; }
    void setValueNotifyingHost(float normalised) override { atomic->exchange(normalised > 0.5f); }
};

// A bool member with its on and off texts; two steps, so its default menu
// lists the off text, then the on text.
class BoolRef : public DefaultGesture
{
public:
    explicit BoolRef(bool& b) : value(&b) {}

    float getValue() const override { return *value ? 1.0f : 0.0f; }
    void setBool(bool b) override { *value = b; }
    void setValueNotifyingHost(float normalised) override { setBool(normalised > 0.5f); }
    juce::String getText(float normalised) const override { return normalised > 0.5f ? getOnText() : getOffText(); }
    juce::String getCurrentValueAsText() const override { return getText(getValue()); }
    juce::String getTextForStep(int i) const override { return i < 1 ? getOffText() : getOnText(); }
    bool isDiscrete() const override { return true; }
    int getNumSteps() const override { return 2; }

    virtual juce::String getOnText() const { return "On"; }
    virtual juce::String getOffText() const { return "Off"; }

private:
    bool* value;
};

// A bool setting with two texts of its own.
class BoolRefChoices : public BoolRef
{
public:
    BoolRefChoices(bool& b, const juce::String& onTextToUse, const juce::String& offTextToUse)
        : BoolRef(b), onText(onTextToUse), offText(offTextToUse)
    {
    }

    juce::String getOnText() const override { return onText; }
    juce::String getOffText() const override { return offText; }

private:
    juce::String onText;
    juce::String offText;
};

// A bool behind a getter and a setter. An empty function throws
// std::bad_function_call when it is called.
class BoolFunc : public DefaultGesture
{
public:
    BoolFunc(std::function<bool()> getterToUse, std::function<void(bool)> setterToUse)
        : getter(std::move(getterToUse)), setter(std::move(setterToUse))
    {
    }

    BoolFunc(const bool& b, std::function<void(bool)> setterToUse)
        : getter([&b] { return b; }), setter(std::move(setterToUse))
    {
    }

    float getValue() const override { return getter() ? 1.0f : 0.0f; }
    void setValueNotifyingHost(float normalised) override { setter(normalised > 0.5f); }

private:
    std::function<bool()> getter;
    std::function<void(bool)> setter;
};

namespace FuncToggleHelpers
{
// The getter of a momentary action: always off.
std::function<bool()> getGetter();
} // namespace FuncToggleHelpers

// A momentary action: a toggle bound to it always shows off, and switching it
// either way runs the callback.
class FuncToggleParam : public BoolFunc
{
public:
    explicit FuncToggleParam(const CallbackFunc& callback)
        : BoolFunc(FuncToggleHelpers::getGetter(), [callback](bool) { callback(); })
    {
    }
};

// A float value kept elsewhere with its range and default.
template <class T> class FloatLike : public DefaultGesture
{
public:
    FloatLike(T& valueToUse, T defaultToUse, juce::NormalisableRange<T> rangeToUse)
        : value(&valueToUse), defaultValue(defaultToUse), range(std::move(rangeToUse))
    {
    }

protected:
    T* value;
    T defaultValue;
    juce::NormalisableRange<T> range;
};

// A float that holds the normalised value, shown in the range's units as a
// percentage. setFloat and setInt keep the default chain and so store their
// argument as the normalised value.
class PercentParam : public FloatLike<float>
{
public:
    using FloatLike::FloatLike;

    float getValue() const override { return *value; }
    void setValueNotifyingHost(float normalised) override { *value = normalised; }
    float getFloat() const override { return range.snapToLegalValue(fromNormalised(range, *value)); }
    float getDefaultValue() const override { return defaultValue; }
    juce::String getCurrentValueAsText() const override { return defaultNumberText(getFloat()) + "%"; }
    void setValueFromText(const juce::String& text) override
    {
        setValueNotifyingHost(toNormalised(range, float(numberFromText(text))));
    }
};

// An integer behind a getter and a setter, not normalised: getValue is the
// integer itself, and only setInt (and the text entry) sets it.
class IntFunc : public Parameter
{
public:
    IntFunc(std::function<int()> getterToUse, std::function<void(int)> setterToUse)
        : getter(std::move(getterToUse)), setter(std::move(setterToUse))
    {
    }

    float getValue() const override { return float(getter()); }
    float getFloat() const override { return float(getter()); }
    void setInt(int i) override { setter(i); }
    void setValueFromText(const juce::String& text) override { setInt(text.getIntValue()); }
    void setValueNotifyingHost(float) override {}

    bool isGestureActive() const override { return gestureActive; }
    void beginGesture() override { gestureActive = true; }
    void endGesture() override { gestureActive = false; }

private:
    bool gestureActive = false;
    std::function<int()> getter;
    std::function<void(int)> setter;
};

// A new IntFunc (the caller owns it) over an atomic that the audio thread
// also reads.
template <class T> IntFunc* createAtomicParam(Atomic<T>& a)
{
    return new IntFunc([&a] { return int(a.load()); }, [&a](int v) { a.exchange(T(v)); });
}

// An integer member over [minimum, maximum] that wraps around: one step above
// the top gives the bottom and one below the bottom gives the top. minimum
// must lie below maximum.
template <class T = int> class IntRef : public IntLike
{
public:
    IntRef(T& valueToUse, float minimumToUse, float maximumToUse)
        : value(&valueToUse), minimum(minimumToUse), maximum(maximumToUse)
    {
    }

    juce::NormalisableRange<float> getRange() const override { return {minimum, maximum, 0.0f, 1.0f, false}; }
    int getIntValue() const override { return int(*value); }

    void setIntValue(int v) override
    {
        const int low = int(minimum);
        const int high = std::max(int(std::max(maximum, minimum)), low);
        if (v > high)
            v = low;
        else if (v < low)
            v = high;
        *value = T(v);
    }

private:
    T* value;
    float minimum;
    float maximum;
};
} // namespace TQ::Parameters
