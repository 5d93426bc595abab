/*
 * Stands in for a plugin parameter with a plain float, and builds JUCE mouse events without a real
 * mouse. Value changes and gestures are appended to the caller's log as short strings, so a test
 * can compare the order of calls as text.
 */
#pragma once

// What the control tests share: a parameter that logs its calls into the
// test root's undo record (so gestures and transactions show in one list),
// and mouse events made by hand.

#include "support/gui/TestRoot.h"

#include "plugin/parameters/Parameter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

namespace TQ::Test
{
using Log = std::vector<std::string>;

inline std::string number(float v)
{
    // Fixed at three decimals, so 0.5 is logged as "0.500" and expected strings must be written
    // that way.
    return juce::String(v, 3).toStdString();
}

class LoggingParam : public Parameters::Parameter
{
public:
    LoggingParam(Log& l, juce::String n = "Level", bool canUndo = true, float def = 0.0f)
        : log(l), name(std::move(n)), undoable(canUndo), defaultValue(def)
    {
    }

    float getValue() const override { return value; }
    void setValueNotifyingHost(float v) override
    {
        // Limited before it is logged: a call with 1.5 stores 1 and logs "set 1.000".
        value = juce::jlimit(0.0f, 1.0f, v);
        log.push_back("set " + number(value));
    }
    void setValueFromText(const juce::String& t) override
    {
        // One call leaves two entries, the raw text and then the value: "0.25" gives "text 0.25"
        // and "set 0.250".
        log.push_back("text " + t.toStdString());
        setValueNotifyingHost(t.getFloatValue());
    }
    juce::String getCurrentValueAsText() const override { return juce::String(value, 2); }
    juce::String getName() const override { return name; }
    bool isUndoable() const override { return undoable; }
    float getDefaultValue() const override { return defaultValue; }
    bool isGestureActive() const override { return gesture; }
    void beginGesture() override
    {
        gesture = true;
        log.push_back("beginGesture");
    }
    void endGesture() override
    {
        gesture = false;
        log.push_back("endGesture");
    }

    // Held by reference, so the log must outlive the parameter.
    Log& log;
    juce::String name;
    bool undoable;
    float defaultValue;
    float value = 0.0f;
    bool gesture = false;
};

// A mouse event at (x, y) of the component, pressed at (downX, downY).
inline juce::MouseEvent mouseAt(juce::Component& c, float x, float y, juce::ModifierKeys mods = {},
                                juce::Point<float> down = {-1, -1}, int clicks = 1)
{
    // A negative x stands for "no press position given"; y is not looked at. The press is then put
    // at the event's own point, and the event does not count as a drag.
    if (down.x < 0)
        down = {x, y};
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    // Used for both the event and the press, so the press has lasted no time.
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(source, {x, y}, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, down, now, clicks,
                            down != juce::Point<float>(x, y));
}

inline juce::ModifierKeys left()
{
    return juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier);
}

inline juce::ModifierKeys right()
{
    return juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier);
}
} // namespace TQ::Test
