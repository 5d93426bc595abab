#pragma once

// The rubber band: while the user drags over empty space of a view, a
// translucent rectangle follows the pointer and every lasso-selectable
// component inside the view is marked as inside or outside it. The owner
// starts a lasso (begin) and the Display then hears its parent's mouse
// events until the release, which removes the rectangle and keeps the
// selection of the last drag step.
//
// Threads: message thread.

#include "gui/base/components/OptionalComp.h"
#include "gui/widgets/Widget.h"

namespace TQ::GUI::Lasso
{
class Interface
{
public:
    virtual ~Interface() = default;
    // After inLasso changed.
    virtual void lassoChanged() {}

    bool inLasso = false;
};

class Rect : public Widget
{
public:
    Rect();
    void paint(juce::Graphics& g) override;
};

// Marks the descendants of the component (a selectable one's own children are
// not searched) by whether the rectangle, in the component's coordinates,
// overlaps them with a positive area.
void updateLassoSelection(juce::Component& component, juce::Rectangle<int> area);

class Display : public Widget
{
public:
    Display();
    ~Display() override;

    // Starts a lasso at the event's position (the Display must have a parent).
    void begin(const juce::MouseEvent& e);

    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

    juce::Point<int> startPoint;
    OptionalComp rectHost;
    CallbackFunc onLassoChanged;

private:
    juce::Component::SafePointer<juce::Component> listenedTo;
};
} // namespace TQ::GUI::Lasso
