#pragma once

// What the lanes area's wheel, trackpad and touch gestures do to the zoom and
// scroll values of the pattern grid. Every result stays within 0…1, and a
// gesture over a component of no size changes nothing.
//
// Threads: message thread.

#include "plugin/sequencer/ScrollingState.h"

#include <juce_graphics/juce_graphics.h>

namespace TQ::GUI::Sequencer::Zoom
{
// The wheel: scrolls, or zooms with Ctrl; Alt turns the vertical wheel into
// horizontal movement.
void wheel(Scrolling::State& state, float deltaX, float deltaY, bool alt, bool ctrl);

// Zooms to the new zoom values about the point at fractions (fx, fy) of the
// view, keeping that point where it is.
void zoomAbout(Scrolling::State& state, float fx, float fy, float newZoomX, float newZoomY);

// Trackpad magnification by the factor k at the point p of a w x h view.
void magnify(Scrolling::State& state, juce::Point<float> p, float w, float h, float k);

// Two fingers spreading by `spread` (a fraction of the view) about p in a
// w x h view.
void pinch(Scrolling::State& state, juce::Point<float> p, float w, float h, juce::Point<float> spread);

// Three fingers moving by `movement` (a fraction of the view).
void swipe(Scrolling::State& state, juce::Point<float> movement);
} // namespace TQ::GUI::Sequencer::Zoom
