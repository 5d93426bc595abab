#pragma once

// The invisible juce::Slider laid over a drawn continuous control. A drag of
// 250 pixels covers the range (750 with Shift, pressed or let go mid-drag
// from the value reached); Alt resets to the default; a
// right press only runs onRightClick. Bound to a parameter (TransparentSlider)
// a drag is one host gesture and, for an undoable parameter, one undo step
// named after it; typed or reset values outside a drag get their own
// gesture and step. The wheel is left to the parent: the slider would move
// without the parameter.
//
// Threads: message thread.

#include "plugin/parameters/ParamListener.h"

#include "foundation/undo/UndoInterface.h"

#include "foundation/threads/CallbackFunc.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace TQ::GUI
{
class TransparentSliderBase : public juce::Slider
{
public:
    TransparentSliderBase();

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void modifierKeysChanged(const juce::ModifierKeys& mods) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    virtual float getParamValue() = 0;
    virtual void resetToDefault() = 0;

    CallbackFunc onDrag;
    CallbackFunc onRelease;
    CallbackFunc onRightClick;
    std::function<void(float)> valueChanged = [](float) {};
    CallbackFunc onUpdate;
    bool dragging = false;
    float lastValue = 0.0f;
    int normalDragPixels;

private:
    // JUCE measures a drag from the press with the present sensitivity; a
    // change of Shift mid-drag restarts the measurement instead, by moving
    // the positions JUCE sees along the drag's axis.
    float valueAtPress = 0.0f;
    juce::Point<float> pressPosition;
    juce::Point<float> lastDragPosition;
    float dragShift = 0.0f;

    void applySensitivity();
    // The event as JUCE must see it for a drag measured from the last
    // change of sensitivity (see mouseDrag).
    juce::MouseEvent measuredFromRestart(const juce::MouseEvent& e);
    void sendValue();
    void resetOrSendValue();
};

namespace Utils
{
// Components that show one parameter hand out its connector.
class ParamComp
{
public:
    virtual ~ParamComp() = default;
    virtual Parameters::Connector getConnector() const = 0;
};
} // namespace Utils

class TransparentSlider : public TransparentSliderBase, public Utils::ParamComp
{
public:
    explicit TransparentSlider(const Parameters::Connector& connector, const CallbackFunc& onUpdate = {});
    ~TransparentSlider() override;

    float getParamValue() override;
    // Outside a drag, one gesture and one undo step of its own.
    void resetToDefault() override;
    Parameters::Connector getConnector() const override { return connector; }

    bool isGestureActive() const { return gestureActive; }

private:
    void endDrag();

    Parameters::Connector connector;
    Parameters::Listener listener;
    bool gestureActive = false;
    Undo::Interface* dragUndo = nullptr;
};

class TransparentSliderHorizontal : public TransparentSlider
{
public:
    explicit TransparentSliderHorizontal(const Parameters::Connector& connector, const CallbackFunc& onUpdate = {});
};

namespace ParamEdits
{
// Sets the parameter outside a drag: one host gesture and, for an undoable
// parameter, one undo step named after it, on the component's undo
// interface (typed entry, double-tap and Alt resets).
void setAsOneStep(Parameters::Parameter& parameter, juce::Component* component, const std::function<void()>& change);
} // namespace ParamEdits
} // namespace TQ::GUI
