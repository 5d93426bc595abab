/*
 * Records finger positions as events arrive and turns them into gestures later, when the shared
 * timer calls evaluate. touchDown and touchDrag fill the touch list and set the rebase and pending
 * flags. evaluate consumes both flags, measures the fingers against a reference position and
 * passes the result to the callbacks.
 */
#include "gui/input/MultiTouch.h"

#include "foundation/events/SharedTimer.h"

#include <cmath>

namespace TQ::GUI::Mouse
{
MultiTouch::MultiTouch(juce::Component& owner)
    : component(owner), timer(*Events::SharedTimer::getInstance(), [this] { evaluate(); })
{
}

void MultiTouch::touchDown(const juce::MouseEvent& e)
{
    if (!e.source.isTouch())
        return;
    const auto p = e.source.getScreenPosition();
    touches.push_back({e.source.getIndex(), p, p, p});
    // A new finger restarts the gesture for those already down: their start moves to where they
    // are now, so earlier travel is not counted with the new number of fingers.
    for (auto& t : touches)
        t.start = t.previous = t.current;
    rebase = true;
}

void MultiTouch::touchDrag(const juce::MouseEvent& e)
{
    if (!e.source.isTouch() || touches.size() < 2 || touches.size() > 3)
        return;
    Touch* touch = nullptr;
    for (auto& t : touches)
        if (t.source == e.source.getIndex())
            touch = &t;
    const auto p = e.source.getScreenPosition();
    // A finger with no recorded touch-down joins here with zero movement.
    if (touch == nullptr)
    {
        touches.push_back({e.source.getIndex(), p, p, p});
        touch = &touches.back();
    }
    touch->previous = touch->current;
    touch->current = p;
    pending = true;
}

void MultiTouch::released(const juce::MouseEvent&)
{
    // One lifted finger forgets them all; those still down are ignored until new touch-downs bring
    // the list to two.
    rebase = true;
    touches.clear();
}

juce::Rectangle<float> MultiTouch::getScreenArea() const
{
    return component.localAreaToGlobal(component.getLocalBounds()).toFloat();
}

void MultiTouch::evaluate()
{
    const auto n = touches.size();
    if (!pending || n < 2 || n > 3)
        return;
    pending = false;
    // The first evaluation after a touch-down measures from start, which takes in the drag steps
    // since then; later ones use previous.
    const bool fromStart = rebase;
    rebase = false;
    const auto reference = [fromStart](const Touch& t) { return fromStart ? t.start : t.previous; };

    juce::Point<float> centre, pinch, swipe;
    if (n == 2)
    {
        const auto& a = touches[0];
        const auto& b = touches[1];
        centre = (a.start + b.start) * 0.5f;
        // Absolute spans make the order of the fingers irrelevant. With one x going from 0 to -10
        // and the other from 100 to 120, the span grows from 100 to 130: pinch.x is 30, and
        // swipe.x is -10 + 20 = 10.
        const auto now = a.current - b.current;
        const auto before = reference(a) - reference(b);
        pinch = {std::abs(now.x) - std::abs(before.x), std::abs(now.y) - std::abs(before.y)};
        swipe = (a.current - reference(a)) + (b.current - reference(b));
    }
    else
    {
        juce::Point<float> meanNow, meanBefore;
        juce::Rectangle<float> boxNow, boxBefore;
        for (size_t i = 0; i < n; ++i)
        {
            const auto& t = touches[i];
            centre += t.start / 3.0f;
            meanNow += t.current / 3.0f;
            meanBefore += reference(t) / 3.0f;
            const auto r = reference(t);
            boxNow = i == 0 ? juce::Rectangle<float>(t.current, t.current) : boxNow.getUnion({t.current, t.current});
            boxBefore = i == 0 ? juce::Rectangle<float>(r, r) : boxBefore.getUnion({r, r});
        }
        pinch = {boxNow.getWidth() - boxBefore.getWidth(), boxNow.getHeight() - boxBefore.getHeight()};
        swipe = meanNow - meanBefore;
    }

    const auto area = getScreenArea();
    const float w = area.getWidth(), h = area.getHeight();
    // An owner of no size has nothing to measure against.
    if (!(w > 0.0f) || !(h > 0.0f))
        return;

    if (swipe.x != 0.0f || swipe.y != 0.0f)
    {
        // On an area 400 wide and 200 high, a swipe of (20, 10) becomes (0.05, 0.05).
        const juce::Point<float> relative{swipe.x / w, swipe.y / h};
        auto f = n == 2 ? callbacks.twoFingerSwipe : callbacks.threeFingerSwipe;
        f(relative);
    }
    if (pinch.x != 0.0f || pinch.y != 0.0f)
    {
        // The centre comes from the start positions, so it holds its place on screen while the
        // fingers move. A null source component means screen coordinates.
        const auto local = component.getLocalPoint(nullptr, centre);
        const juce::Point<float> relative{pinch.x / w, pinch.y / h};
        auto f = n == 2 ? callbacks.twoFingerPinch : callbacks.threeFingerPinch;
        f(local, relative);
    }
}
} // namespace TQ::GUI::Mouse
