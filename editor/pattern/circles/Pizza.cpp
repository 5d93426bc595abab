/*
 * Turns angles and radii into sector outlines and passes a circle's mouse events to the sector
 * under the pointer. A slice caches its outline in resized() and the hit tests read that cache, so
 * a change to start, length or the radial range needs another resized() to take effect. Moves and
 * presses ask the slices in order until one accepts; drags, wheel moves and the release then go to
 * the target that forwarding remembers.
 */
#include "editor/pattern/circles/Pizza.h"

#include "gui/base/undo/UndoLookup.h"

#include <algorithm>
#include <cmath>

namespace TQ::GUI::Circular
{
namespace
{
constexpr float degreesToRadians = 0.017453292f;
}

// With w = h = 100, start 0, length 0.25, inner 0.5 and outer 1, the radii are 25 and 50 and the
// angles run from 180 to 270 degrees, from the bottom clockwise to the left.
juce::Path makeSectorPath(float w, float h, float start, float length, float inner, float outer)
{
    juce::Path path;
    // Written as negated comparisons so that a NaN also gives the empty path.
    if (!(length > 0.0f) || !(inner < outer))
        return path;
    const float r = std::min(w, h) * 0.5f;
    const float cx = w * 0.5f, cy = h * 0.5f;
    const float rOuter = r - (1.0f - outer) * r;
    const float rInner = r - (1.0f - inner) * r;
    // JUCE's angles start at twelve o'clock; half a turn puts step 0 at six.
    const float from = (start + 0.5f) * 360.0f * degreesToRadians;
    const float to = (start + 0.5f + length) * 360.0f * degreesToRadians;

    path.addCentredArc(cx, cy, rOuter, rOuter, 0.0f, from, to, true);
    if (inner > 0.0f)
    {
        // The inner arc runs backwards, from the end angle to the start, so the outline does not
        // cross itself and closeSubPath() adds the last radial edge.
        path.lineTo(cx + rInner * std::sin(to), cy - rInner * std::cos(to));
        path.addCentredArc(cx, cy, rInner, rInner, 0.0f, to, from, false);
    }
    else if (length < 1.0f)
    {
        // A full disc skips this, since a line to the centre would cut a radius into it.
        path.lineTo(cx, cy);
    }
    path.closeSubPath();
    return path;
}

Slice::Slice()
{
    setInterceptsMouseClicks(false, false);
}

Slice::~Slice() = default;

void Slice::resized()
{
    const float w = float(getWidth()), h = float(getHeight());
    area = {0.0f, 0.0f, w, h};
    // Without a range both radii are 0, the outline is empty and the slice is hit nowhere.
    const float inner = radialRange != nullptr ? radialRange->first : 0.0f;
    const float outer = radialRange != nullptr ? radialRange->second : 0.0f;
    sectorPath = makeSectorPath(w, h, start, length, inner, outer);
}

bool Slice::forwardedHitTest(juce::Point<int> point)
{
    // The 1.0 is how coarsely JUCE flattens the arcs for the test, not a margin around the
    // outline.
    return sectorPath.contains(point.toFloat(), 1.0f);
}

Pizza::Pizza()
{
    setInterceptsMouseClicks(false, false);
}

Pizza::~Pizza()
{
    closeTransaction();
    slices.clear();
}

void Pizza::closeTransaction()
{
    transaction.close("Pizza action");
}

void Pizza::mouseMove(const juce::MouseEvent& e)
{
    for (auto& slice : slices)
        if (forwarding.tryMove(slice.get(), e))
            return;
    forwarding.exitTarget(e);
}

void Pizza::mouseExit(const juce::MouseEvent& e)
{
    forwarding.exitTarget(e);
}

void Pizza::mouseDown(const juce::MouseEvent& e)
{
    // A second press before a release (another finger) keeps the one
    // transaction open.
    transaction.open(*this);
    for (auto& slice : slices)
        if (forwarding.tryMouseDown(slice.get(), e))
            return;
}

void Pizza::mouseDrag(const juce::MouseEvent& e)
{
    forwarding.dragTarget(e);
}

void Pizza::mouseUp(const juce::MouseEvent& e)
{
    // The slice handles its release first, so what it changes there still falls inside the
    // transaction.
    forwarding.releaseTarget(e);
    closeTransaction();
}

void Pizza::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (auto* target = forwarding.getTarget())
        target->mouseWheelMove(e.getEventRelativeTo(target), wheel);
}

void Pizza::resized()
{
    const auto bounds = juce::Rectangle<int>(0, 0, sliceParent->getWidth(), sliceParent->getHeight());
    for (auto& slice : slices)
        slice->setBounds(bounds);
}

bool Pizza::forwardedHitTest(juce::Point<int> point)
{
    // The point goes to the slices unconverted, which holds because their bounds start at 0, 0.
    return std::any_of(slices.begin(), slices.end(), [point](auto& s) { return s->forwardedHitTest(point); });
}
} // namespace TQ::GUI::Circular
