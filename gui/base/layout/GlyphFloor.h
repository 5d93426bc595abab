#pragma once

// Pictures whose glyph must stay readable in the smallest window: where a
// layout box would draw the glyph below the glyph floor (the mark itself, not
// the face around it nor the picture's empty margin), the picture grows about
// its centre until the glyph reaches it, as far as a given room holds.
//
// Threads: message thread.

#include "foundation/resources/Binaries.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::GUI::Utils
{
struct GlyphShape
{
    // Width over height of the picture's view box.
    float aspect = 1.0f;
    // The glyph's share of the picture's width and height.
    juce::Point<float> cover{1.0f, 1.0f};
    // Whether the picture draws a face around its glyph, which a row of
    // buttons shares: such a picture grows only where its panel says so.
    bool hasFace = false;
};

// From the picture's SVG: the glyph is its groups (a face drawn beside them is
// not), or all it draws when it has none. The whole picture for one that is
// no SVG or cannot be read. Each picture is read once.
GlyphShape getGlyphShape(const Binaries::Resource& resource);

// The glyph's larger side in a picture drawn in the bounds, stretched to them
// or (keepingShape) centred at its own aspect ratio.
float getGlyphSize(juce::Rectangle<float> bounds, const GlyphShape& shape, bool keepingShape);

// The factor (at least 1) by which a picture drawn in `picture` must grow
// about its centre for its glyph to reach minimumGlyphSize, no further than
// the glyph, so grown, stays inside the room.
float getGlyphFloorScale(juce::Rectangle<float> picture, const GlyphShape& shape, bool keepingShape,
                         juce::Rectangle<float> room);

// The bounds grown by the factor about their centre.
juce::Rectangle<float> scaledAboutCentre(juce::Rectangle<float> bounds, float scale);

// A component whose picture keeps the glyph floor: the panel that places it
// lets it grow about its centre.
class GlyphFloorKeeper
{
public:
    virtual ~GlyphFloorKeeper() = default;
    // The bounds (in its parent, where it has just been placed at `placed`)
    // at which its glyph reads, inside the room.
    virtual juce::Rectangle<float> boundsForGlyphFloor(juce::Rectangle<float> placed,
                                                       juce::Rectangle<float> room) const = 0;
};

// Grows the component, if it keeps the glyph floor, within its parent.
void keepGlyphFloor(juce::Component& component);
} // namespace TQ::GUI::Utils
