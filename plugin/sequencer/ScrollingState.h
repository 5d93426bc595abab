#pragma once

// The zoom and scroll positions of the pattern editor, as four small
// parameters that widgets bind to like any other (zoom buttons, scroll bars)
// and the editing state keeps. A zoom value z of 0..1 gives the factor
// 1 + z * (maximum - 1); a scroll value p of 0..1 gives the content's relative
// offset (1 - factor) * p, or (1 - factor) * (1 - p) when inverted (the
// vertical axis: 1 shows the top of the content).
//
// Threads: message thread (widgets, loading a state, the views' polls).

#include "plugin/parameters/Parameter.h"

#include "foundation/events/ValueListener.h"

#include <cmath>

namespace TQ::GUI::Scrolling
{
class ZoomParam : public Parameters::DefaultGesture
{
public:
    explicit ZoomParam(float maximumFactor = 10.0f) : maximum(maximumFactor) {}

    float getValue() const override { return value; }
    void setValueNotifyingHost(float normalised) override { value = normalised; }
    // The zoom factor.
    float getFloat() const override { return 1.0f + (maximum - 1.0f) * value; }

    float maximum;
    float value = 0.0f;
};

class Param : public Parameters::DefaultGesture
{
public:
    Param(const ZoomParam& zoomOfAxis, bool isInverted) : zoom(&zoomOfAxis), inverted(isInverted) {}

    float getValue() const override { return value; }
    void setValueNotifyingHost(float normalised) override { value = normalised; }
    // The content's offset relative to the view's size: 0 (start at the
    // view's start) down to 1 - factor (end at the view's end).
    float getFloat() const override { return (1.0f - zoom->getFloat()) * getEffective(); }
    // The position with the inversion applied.
    float getEffective() const { return inverted ? 1.0f - value : value; }

    const ZoomParam* zoom;
    bool inverted;
    float value = 0.0f;
};

struct State
{
    State(float maximumX = 10.0f, float maximumY = 7.0f) : zoomX(maximumX), zoomY(maximumY) {}
    // A copy links its scroll positions to its own zooms.
    State(const State& other) : zoomX(other.zoomX), zoomY(other.zoomY), scrollX(other.scrollX), scrollY(other.scrollY)
    {
        scrollX.zoom = &zoomX;
        scrollY.zoom = &zoomY;
    }
    State& operator=(const State& other)
    {
        zoomX = other.zoomX;
        zoomY = other.zoomY;
        scrollX.value = other.scrollX.value;
        scrollX.inverted = other.scrollX.inverted;
        scrollY.value = other.scrollY.value;
        scrollY.inverted = other.scrollY.inverted;
        return *this;
    }

    ZoomParam zoomX;
    ZoomParam zoomY;
    Param scrollX{zoomX, false};
    Param scrollY{zoomY, true};
};
} // namespace TQ::GUI::Scrolling

namespace TQ::Events::ValueListenerDetails
{
// Only the four values count (a maximum alone goes unnoticed); NaN never
// equals anything, so a NaN value is followed on every tick.
template <> struct Same<GUI::Scrolling::State>
{
    static bool equal(const GUI::Scrolling::State& a, const GUI::Scrolling::State& b)
    {
        const auto same = [](float x, float y) { return !std::isnan(x) && !std::isnan(y) && x == y; };
        return same(a.zoomX.value, b.zoomX.value) && same(a.zoomY.value, b.zoomY.value)
               && same(a.scrollX.value, b.scrollX.value) && same(a.scrollY.value, b.scrollY.value);
    }
};
} // namespace TQ::Events::ValueListenerDetails
