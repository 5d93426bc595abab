#pragma once

// Placing components by rectangles relative to a reference size, with
// sub-pixel precision, and the plain background fill of panels.
//
// Threads: message thread.

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::GUI::Utils
{
// JUCE's RectanglePlacement flag that fills the box and ignores the aspect.
constexpr int stretchToFit = juce::RectanglePlacement::stretchToFit;

// The component takes the box refPos + refSize * relPos of size
// refSize * relSize; with stretchToFit it fills the box, otherwise a rectangle
// of the given aspect (width / height) is placed in it by
// juce::RectanglePlacement(flags). Nothing happens for an empty reference or
// relative size.
void placeWithin(juce::Component& component, juce::Point<float> refPos, juce::Point<float> refSize,
                 juce::Point<float> relPos, juce::Point<float> relSize, int flags, double aspect);

// Places the component over the whole of its parent (stretched); nothing
// without a parent.
void fillParent(juce::Component& component);

// Integer bounds rounded to the nearest pixel and a transform that makes the
// component cover exactly the float rectangle.
void setBoundsExact(juce::Component& component, juce::Rectangle<float> r);

// Fills with the look-and-feel's window background colour (of the component's
// own look-and-feel or the nearest ancestor's, else the default one).
void fillBackground(juce::Graphics& g, juce::Component& component);
} // namespace TQ::GUI::Utils
