#include "gui/sliders/TransparentSlider.h"

#include "gui/base/undo/UndoLookup.h"

#include <utility>

namespace TQ::GUI
{
namespace ParamEdits
{
void setAsOneStep(Parameters::Parameter& parameter, juce::Component* component, const std::function<void()>& change)
{
    const bool undoable = parameter.isUndoable();
    auto& undo = undoable ? Undo::getInterface(component) : Undo::getDoNothingInterface();
    const auto name = parameter.getName();
    parameter.beginGesture();
    undo.beginTransaction();
    change();
    if (undoable)
        undo.markChanged();
    parameter.endGesture();
    undo.endTransaction(name);
}
} // namespace ParamEdits

TransparentSliderBase::TransparentSliderBase()
{
    normalDragPixels = getMouseDragSensitivity();
}

void TransparentSliderBase::applySensitivity()
{
    const bool shift = juce::ModifierKeys::currentModifiers.isShiftDown();
    setMouseDragSensitivity(shift ? normalDragPixels * 3 : normalDragPixels);
}

namespace
{
// The direction along which JUCE measures a style's drag from the press (its
// absolute drag: the travel is the dot product with it); none for styles
// that follow the pointer.
juce::Point<float> measuredAxis(const juce::Slider& s)
{
    switch (s.getSliderStyle())
    {
        case juce::Slider::RotaryVerticalDrag:
            return {0.0f, -1.0f};
        case juce::Slider::RotaryHorizontalDrag:
            return {1.0f, 0.0f};
        case juce::Slider::RotaryHorizontalVerticalDrag:
            return {1.0f, -1.0f};
        case juce::Slider::LinearHorizontal:
        case juce::Slider::LinearBar:
            return s.getSliderSnapsToMousePosition() ? juce::Point<float>() : juce::Point<float>(1.0f, 0.0f);
        case juce::Slider::LinearVertical:
        case juce::Slider::LinearBarVertical:
            return s.getSliderSnapsToMousePosition() ? juce::Point<float>() : juce::Point<float>(0.0f, -1.0f);
        default:
            return {};
    }
}

// JUCE's velocity drag (Ctrl, or a slider set to it) counts movement, not
// distance: nothing to restart there.
bool dragsByVelocity(const juce::Slider& s, const juce::ModifierKeys& mods)
{
    const bool swapped = s.getVelocityModeIsSwappable() && mods.testFlags(juce::ModifierKeys::ctrlAltCommandModifiers);
    return s.getVelocityBasedMode() != swapped;
}
} // namespace

juce::MouseEvent TransparentSliderBase::measuredFromRestart(const juce::MouseEvent& e)
{
    const auto axis = measuredAxis(*this);
    const int before = getMouseDragSensitivity();
    applySensitivity();
    if (getMouseDragSensitivity() != before && !axis.isOrigin() && !dragsByVelocity(*this, e.mods))
    {
        // Shift went down or up: from the last position on, the value moves
        // at the new rate from where it stands, so JUCE's measurement from
        // the press is shifted to give that value there.
        const float travelled = (lastDragPosition - pressPosition).getDotProduct(axis);
        const float current = (float) valueToProportionOfLength(getValue());
        dragShift = (current - valueAtPress) * (float) getMouseDragSensitivity() - travelled;
    }
    lastDragPosition = e.position;
    if (axis.isOrigin())
        return e;
    return e.withNewPosition(e.position + axis * (dragShift / axis.getDistanceSquaredFromOrigin()));
}

// Alt held through a press, drag or release puts the parameter back to its
// default; otherwise the slider's value goes out.
void TransparentSliderBase::resetOrSendValue()
{
    if (juce::ModifierKeys::currentModifiers.isAltDown())
        resetToDefault();
    else
        sendValue();
}

void TransparentSliderBase::sendValue()
{
    lastValue = (float) getValue();
    const auto send = valueChanged;
    send(lastValue);
}

void TransparentSliderBase::mouseDown(const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
    {
        const auto right = onRightClick;
        right();
        return;
    }
    dragging = true;
    applySensitivity();
    valueAtPress = (float) valueToProportionOfLength(getValue());
    pressPosition = lastDragPosition = e.position;
    dragShift = 0.0f;
    SafePointer<TransparentSliderBase> self(this);
    juce::Slider::mouseDown(e);
    if (self == nullptr)
        return;
    resetOrSendValue();
}

void TransparentSliderBase::mouseDrag(const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;
    SafePointer<TransparentSliderBase> self(this);
    const auto drag = onDrag;
    drag();
    if (self == nullptr)
        return;
    const auto measured = measuredFromRestart(e);
    if (isEnabled())
        juce::Slider::mouseDrag(measured);
    if (self == nullptr)
        return;
    resetOrSendValue();
}

void TransparentSliderBase::mouseUp(const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;
    dragging = false;
    SafePointer<TransparentSliderBase> self(this);
    resetOrSendValue();
    if (self == nullptr)
        return;
    juce::Slider::mouseUp(e);
    if (self == nullptr)
        return;
    const auto release = onRelease;
    release();
}

void TransparentSliderBase::modifierKeysChanged(const juce::ModifierKeys& mods)
{
    if (!dragging)
        return;
    if (mods.isAltDown())
        resetToDefault();
    else
    {
        const auto send = valueChanged;
        send(lastValue);
    }
}

void TransparentSliderBase::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Moving the invisible slider would leave the parameter where it was;
    // the wheel goes on to the parent (a scroller, say).
    juce::Component::mouseWheelMove(e, wheel);
}

TransparentSlider::TransparentSlider(const Parameters::Connector& c, const CallbackFunc& update)
    : connector(c), listener(c, [this] {
          setValue(getParamValue(), juce::dontSendNotification);
          const auto u = onUpdate;
          u();
      })
{
    onUpdate = update;
    setSliderStyle(juce::Slider::RotaryVerticalDrag);
    setRange(0.0, 1.0, 0.0);
    setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
    setAlpha(0.0f);

    valueChanged = [this](float v) {
        connector.setValueNotifyingHost(v);
        if (connector.isUndoable())
            Undo::getInterface(this).markChanged();
    };
    onDragStart = [this] {
        gestureActive = true;
        connector.beginGesture();
        dragUndo = connector.isUndoable() ? &Undo::getInterface(this) : nullptr;
        if (dragUndo != nullptr)
            dragUndo->beginTransaction();
    };
    onDragEnd = [this] { endDrag(); };
    // Follows the parameter from now on.
    listener.callback();
}

TransparentSlider::~TransparentSlider()
{
    // Deleted mid-drag (a rebuild): the gesture and the transaction close, so
    // the history records again afterwards.
    endDrag();
    // juce::Slider ends a drag still running when it goes, after this part
    // of the object is gone: nothing may call back into it then.
    onDragStart = nullptr;
    onDragEnd = nullptr;
}

void TransparentSlider::endDrag()
{
    if (!gestureActive)
        return;
    gestureActive = false;
    connector.endGesture();
    // The interface the drag opened its transaction on.
    if (auto* undo = std::exchange(dragUndo, nullptr))
        undo->endTransaction(connector.getName());
}

float TransparentSlider::getParamValue()
{
    return connector.getValue();
}

void TransparentSlider::resetToDefault()
{
    const auto reset = [this] { connector.setValueNotifyingHost(connector.getDefaultValue()); };
    if (gestureActive)
    {
        // Inside a drag: part of the drag's step.
        reset();
        if (dragUndo != nullptr)
            dragUndo->markChanged();
    }
    else
        ParamEdits::setAsOneStep(connector, this, reset);
}

TransparentSliderHorizontal::TransparentSliderHorizontal(const Parameters::Connector& c, const CallbackFunc& update)
    : TransparentSlider(c, update)
{
    setSliderStyle(juce::Slider::RotaryHorizontalDrag);
}
} // namespace TQ::GUI
