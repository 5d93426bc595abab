#pragma once

// The two placements the controls use most: a child at a rectangle relative
// to its parent's size (stretched to it), and every child over the whole of
// its parent.
//
// Threads: message thread.

#include "gui/base/layout/GlyphFloor.h"
#include "gui/base/layout/Layout.h"

namespace TQ::GUI::Utils
{
// Nothing without a parent. A child that keeps the glyph floor may then grow
// about its centre.
inline void placeInParent(juce::Component& c, float x, float y, float w, float h)
{
    if (auto* parent = c.getParentComponent())
    {
        placeWithin(c, {0.0f, 0.0f}, {(float) parent->getWidth(), (float) parent->getHeight()}, {x, y}, {w, h},
                    stretchToFit, 1.0);
        keepGlyphFloor(c);
    }
}

inline void fillWithChildren(juce::Component& parent)
{
    for (auto* child : parent.getChildren())
        fillParent(*child);
}
} // namespace TQ::GUI::Utils
