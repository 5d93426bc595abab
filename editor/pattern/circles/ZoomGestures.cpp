/*
 * Turns wheel, magnify, pinch and swipe input into new stored values for the zoom and scroll
 * parameters. Magnify and pinch reduce to a zoom about a point in zoomAbout, while wheel and swipe
 * add their movement to the stored values directly. Writes go through set or setEffective, which
 * drop non-finite numbers and clamp to 0…1 before notifying the host.
 */
#include "editor/pattern/circles/ZoomGestures.h"

#include <algorithm>
#include <cmath>

namespace TQ::GUI::Sequencer::Zoom
{
namespace
{
// A value that is not a number leaves the stored one as it is.
void set(Parameters::Parameter& p, float value)
{
    if (std::isfinite(value))
        p.setValueNotifyingHost(std::clamp(value, 0.0f, 1.0f));
}

// Linear from 1 at stored value 0 up to the maximum at 1: with a maximum of 5, a stored 0.5 gives
// 1 + 0.5 * 4 = 3.
float factor(const Scrolling::ZoomParam& z)
{
    return 1.0f + z.getValue() * (z.maximum - 1.0f);
}

float effective(const Scrolling::Param& p)
{
    return p.inverted ? 1.0f - p.getValue() : p.getValue();
}

void setEffective(Scrolling::Param& p, float value)
{
    if (!std::isfinite(value))
        return;
    value = std::clamp(value, 0.0f, 1.0f);
    p.setValueNotifyingHost(p.inverted ? 1.0f - value : value);
}
} // namespace

void wheel(Scrolling::State& state, float deltaX, float deltaY, bool alt, bool ctrl)
{
    const float a = alt ? deltaY : -deltaX;
    const float b = alt ? 0.0f : deltaY;
    // The cast gives both branches a common base type, since the zoom and scroll parameters differ
    // in type.
    Parameters::Parameter& first = ctrl ? static_cast<Parameters::Parameter&>(state.zoomX) : state.scrollX;
    Parameters::Parameter& second = ctrl ? static_cast<Parameters::Parameter&>(state.zoomY) : state.scrollY;
    set(first, first.getValue() + a);
    set(second, second.getValue() + b);
}

void zoomAbout(Scrolling::State& state, float fx, float fy, float newZoomX, float newZoomY)
{
    if (!std::isfinite(fx) || !std::isfinite(fy) || !std::isfinite(newZoomX) || !std::isfinite(newZoomY))
        return;
    set(state.zoomX, newZoomX);
    set(state.zoomY, newZoomY);
    const float fy2 = 1.0f - fy;
    const float sx = effective(state.scrollX), sy = effective(state.scrollY);
    // The factor is read after the new zoom is stored, so it is the clamped one. With fx 0.5,
    // scroll 0.2 and factor 2 this gives 0.5 - 0.3 / 2 = 0.35.
    setEffective(state.scrollX, fx - (fx - sx) / factor(state.zoomX));
    setEffective(state.scrollY, fy2 - (fy2 - sy) / factor(state.zoomY));
}

void magnify(Scrolling::State& state, juce::Point<float> p, float w, float h, float k)
{
    if (!(w > 0.0f) || !(h > 0.0f) || !std::isfinite(k))
        return;
    zoomAbout(state, p.x / w, p.y / h, state.zoomX.getValue() + (k - 1.0f), state.zoomY.getValue());
}

void pinch(Scrolling::State& state, juce::Point<float> p, float w, float h, juce::Point<float> spread)
{
    if (!(w > 0.0f) || !(h > 0.0f))
        return;
    zoomAbout(state, p.x / w, p.y / h, state.zoomX.getValue() + 2.0f * spread.x,
              state.zoomY.getValue() + 2.0f * spread.y);
}

void swipe(Scrolling::State& state, juce::Point<float> movement)
{
    set(state.scrollX, state.scrollX.getValue() - 2.0f * movement.x);
    set(state.scrollY, state.scrollY.getValue() + 2.0f * movement.y);
}
} // namespace TQ::GUI::Sequencer::Zoom
