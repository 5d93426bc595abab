#pragma once

// What the control tests share: a parameter and an undo interface that log
// every call in one list, a root that is the undo holder and the popup
// container of what is put in it, and mouse events made by hand.

#include "gui/popups/PopupContainer.h"

#include "foundation/undo/UndoInterface.h"
#include "plugin/parameters/Parameter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

namespace TQ::Test
{
using Log = std::vector<std::string>;

inline std::string number(float v)
{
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
        value = juce::jlimit(0.0f, 1.0f, v);
        log.push_back("set " + number(value));
    }
    void setValueFromText(const juce::String& t) override
    {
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

    Log& log;
    juce::String name;
    bool undoable;
    float defaultValue;
    float value = 0.0f;
    bool gesture = false;
};

// Counts open transactions and the steps closed with a change.
class LoggingUndo : public Undo::Interface
{
public:
    explicit LoggingUndo(Log& l) : log(l) {}

    void beginTransaction() override
    {
        ++depth;
        log.push_back("begin");
    }
    void markChanged() override
    {
        changed = true;
        log.push_back("changed");
    }
    void endTransaction(const juce::String& name) override
    {
        --depth;
        log.push_back("end " + name.toStdString());
        if (depth == 0 && changed)
            steps.push_back(name.toStdString());
        if (depth == 0)
            changed = false;
    }

    Log& log;
    int depth = 0;
    bool changed = false;
    std::vector<std::string> steps;
};

class Root : public juce::Component, public Undo::Holder, public GUI::PopupContainer
{
public:
    explicit Root(Undo::Interface& u) : undo(u) { setSize(960, 540); }
    Undo::Interface* getUndoInterface() override { return &undo; }

    Undo::Interface& undo;
};

// A mouse event at (x, y) of the component, pressed at (downX, downY).
inline juce::MouseEvent mouseAt(juce::Component& c, float x, float y, juce::ModifierKeys mods = {},
                                juce::Point<float> down = {-1, -1}, int clicks = 1)
{
    if (down.x < 0)
        down = {x, y};
    auto source = juce::Desktop::getInstance().getMainMouseSource();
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
