#pragma once

// Placing components by rectangles relative to a reference size, with
// sub-pixel precision; the reference rectangle that relative sizes and font
// heights are measured against; flex boxes laid out with the same precision;
// the plain background fill of panels and text drawn at a relative height.
//
// Threads: message thread.

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace TQ::GUI::Dimensions
{
// How an entry is fitted into its box: juce::RectanglePlacement flags and the
// entry's width / height.
struct Placement
{
    int flags = juce::RectanglePlacement::stretchToFit;
    double aspect = 1.0;
};
} // namespace TQ::GUI::Dimensions

namespace TQ::GUI::Utils
{
// JUCE's RectanglePlacement flag that fills the box and ignores the aspect.
constexpr int stretchToFit = juce::RectanglePlacement::stretchToFit;

// The component takes the box refPos + refSize * relPos of size
// refSize * relSize; with stretchToFit it fills the box, otherwise a rectangle
// of the given aspect (width / height) is placed in it by
// juce::RectanglePlacement(flags). Nothing happens for an empty reference or
// relative size, or when any value is not finite (a NaN must never reach
// setBounds).
void placeWithin(juce::Component& component, juce::Point<float> refPos, juce::Point<float> refSize,
                 juce::Point<float> relPos, juce::Point<float> relSize, int flags, double aspect);

// Places the component over the whole of its parent (stretched); nothing
// without a parent.
void fillParent(juce::Component& component);

// Integer bounds rounded to the nearest pixel and a transform that makes the
// component cover exactly the float rectangle (clipped to the placement
// limits first). A rounded size of zero or less
// gets plain bounds and keeps its transform; a rectangle that is not finite
// changes nothing.
void setBoundsExact(juce::Component& component, juce::Rectangle<float> r);

// Component coordinates stay within this many pixels of their parent's
// origin: far beyond any screen, and small enough that JUCE's integer
// rectangles and its painting (which works in 1/256 pixels) never overflow.
inline constexpr float maxPlacedCoordinate = float(1 << 20);
// The rectangle clipped to that range (empty when none of it lies there).
juce::Rectangle<float> withinPlacementLimits(juce::Rectangle<float> r);

// Fills with the look-and-feel's window background colour (of the component's
// own look-and-feel or the nearest ancestor's, else the default one).
void fillBackground(juce::Graphics& g, juce::Component& component);

// The rectangle against which relative sizes and font heights are measured;
// the editor is one, so inside it they follow the editor's size.
class BoundsReference
{
public:
    virtual ~BoundsReference() = default;
    virtual juce::Rectangle<int> getReferenceBounds() const = 0;
};

// A component that is its own reference: (0, 0, its width, its height).
class BoundsReferenceComp : public juce::Component, public BoundsReference
{
public:
    juce::Rectangle<int> getReferenceBounds() const override { return getLocalBounds(); }
};

// The reference bounds of the nearest BoundsReference from the component's
// parent upwards; without one the bounds of the component's top-level
// component (its own when it has no parent).
juce::Rectangle<int> findReferenceBounds(const juce::Component& component);

// Places the component by a rectangle relative to the reference size, centred
// on its parent: the box is rel.width * refW by rel.height * refH and its
// centre lies at the parent's centre moved by (rel.x * refW, rel.y * refH).
// Nothing without a parent or with a parent of no area.
void placeRelativeToReference(juce::Component& component, juce::Rectangle<float> rel,
                              Dimensions::Placement placement);

// After performLayout: every item's component gets its float bounds exactly;
// nested boxes are handled in turn; items with neither are skipped.
void applyFlexItemBounds(juce::FlexBox& box);

// A top box and the nested boxes it uses; the nested ones are owned here.
class FlexLayout
{
public:
    FlexLayout() = default;
    ~FlexLayout();

    juce::FlexBox& addNested();

    juce::FlexBox top;
    std::vector<std::unique_ptr<juce::FlexBox>> nested;

    FlexLayout(const FlexLayout&) = delete;
    FlexLayout& operator=(const FlexLayout&) = delete;
};

// The smallest text and glyphs the interface draws, in pixels. Heights are
// designed at 1920 x 1080; in the smallest window (960 x 540) some would fall
// below what reads, and are raised to these.
inline constexpr float minimumTextHeight = 9.0f;
inline constexpr float minimumGlyphSize = 8.0f;

// How far a text wider than its place is squeezed before it is made smaller,
// and how far at most once it is at the floor.
inline constexpr float minimumTextSqueeze = 0.85f;
inline constexpr float lastTextSqueeze = 0.6f;

// The reference height (findReferenceBounds) times relativeHeight, at least
// minimumTextHeight (a relative height of 0 or less stays 0).
float getTextHeight(const juce::Component& component, float relativeHeight);

// The font, squeezed and then made smaller (down to minimumTextHeight) as far
// as the text needs to fit the width; a text that fits is left as it is.
juce::Font fitTextToWidth(juce::Font font, const juce::String& text, float width);

// Draws the text in the context's current font at getTextHeight, fitted to the
// component's width, in a band of its height centred vertically, without an ellipsis.
void drawTextRelative(juce::Graphics& g, const juce::String& text, const juce::Component& component,
                      juce::Justification justification, float relativeHeight);
} // namespace TQ::GUI::Utils
