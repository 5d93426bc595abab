#pragma once

// A control never holds a parameter directly but a Connector: a small
// copyable handle that is itself a Parameter, forwards every operation to the
// parameter it refers to and may share ownership of it. Connectors are passed
// by value into widgets, stored in them, captured in callbacks and copied into
// listeners. A connector adds no behaviour: it reports the referred
// parameter's undo flag, steps, gestures, menu and texts unchanged, and a call
// through it is exactly as thread-safe as the referred parameter.
//
// serialize and getTextForStep are the interface's own (they run on the
// forwarded operations), so a BoolRef's step 1 reads "Off" through a
// connector: its text of 1/2 is the off text.

#include "plugin/parameters/Parameter.h"

#include "foundation/types/Atomic.h"

#include <memory>

namespace juce
{
class AudioProcessorParameter;
}

namespace TQ::Audio
{
class ParamHolderBase;
}

namespace TQ::Parameters
{
class Connector : public Parameter
{
public:
    // Refers to the parameter, which must outlive every copy.
    Connector(Parameter& p);
    // Takes the parameter over (deleted with the last owning copy).
    Connector(Parameter* p);
    // Own a new BoolRef over the bool / AtomicBool over the atomic.
    Connector(bool& b);
    Connector(Atomic<bool>& b);
    // Own a new host-parameter adaptor (AudioParamForwarderBase) over the
    // JUCE parameter, or over the holder's parameter.
    Connector(juce::AudioProcessorParameter& p);
    Connector(Audio::ParamHolderBase& holder);

    Connector(const Connector&) = default;
    Connector& operator=(const Connector&) = default;
    ~Connector() override = default;

    Parameter& getParameter() const { return *parameter; }

    float getValue() const override { return parameter->getValue(); }
    void setValue(float x) override { parameter->setValue(x); }
    void setInt(int i) override { parameter->setInt(i); }
    void setBool(bool b) override { parameter->setBool(b); }
    void setFloat(float x) override { parameter->setFloat(x); }
    juce::String getName() const override { return parameter->getName(); }
    juce::String getText(float x) const override { return parameter->getText(x); }
    juce::String getCurrentValueAsText() const override { return parameter->getCurrentValueAsText(); }
    void setValueFromText(const juce::String& t) override { parameter->setValueFromText(t); }
    void setValueNotifyingHost(float x) override { parameter->setValueNotifyingHost(x); }
    MenuItems::Item getMenuChoices() override { return parameter->getMenuChoices(); }
    float getFloat() const override { return parameter->getFloat(); }
    int getInt() const override { return parameter->getInt(); }
    bool getBool() const override { return parameter->getBool(); }
    bool isUndoable() const override { return parameter->isUndoable(); }
    bool isDiscrete() const override { return parameter->isDiscrete(); }
    int getNumSteps() const override { return parameter->getNumSteps(); }
    float getDefaultValue() const override { return parameter->getDefaultValue(); }
    bool isGestureActive() const override { return parameter->isGestureActive(); }
    void beginGesture() override { parameter->beginGesture(); }
    void endGesture() override { parameter->endGesture(); }

private:
    Parameter* parameter;
    std::shared_ptr<Parameter> owner;
};

// A connector that runs `update` after every change made through its setters
// and after every entry of its menu. Text entry and gestures do not run it.
class UpdatingConnector : public Connector
{
public:
    UpdatingConnector(const Connector& c, const CallbackFunc& updateToUse) : Connector(c), update(updateToUse) {}

    void setValue(float x) override;
    void setInt(int i) override;
    void setBool(bool b) override;
    void setFloat(float x) override;
    void setValueNotifyingHost(float x) override;
    MenuItems::Item getMenuChoices() override;

    CallbackFunc update;
};

// The on/off view of an int parameter holding one particular value (number
// pads, radio-style buttons): on when it holds onValue; switching on (a value
// above 0.5) sets onValue, switching off sets offValue. Undo steps of a
// toggle over it are named after the viewed parameter.
class ConnectedState : public Parameter
{
public:
    ConnectedState(const Connector& c, int onValueToUse, int offValueToUse)
        : connector(c), onValue(onValueToUse), offValue(offValueToUse)
    {
    }

    float getValue() const override { return connector.getInt() == onValue ? 1.0f : 0.0f; }
    void setValueNotifyingHost(float x) override { connector.setInt(x > 0.5f ? onValue : offValue); }
    juce::String getName() const override { return connector.getName(); }
    bool isUndoable() const override { return connector.isUndoable(); }
    bool isGestureActive() const override { return connector.isGestureActive(); }
    void beginGesture() override { connector.beginGesture(); }
    void endGesture() override { connector.endGesture(); }

private:
    Connector connector;
    int onValue;
    int offValue;
};
} // namespace TQ::Parameters
