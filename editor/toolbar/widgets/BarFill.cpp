/*
 * Turns a bar's value into a rectangle, a gradient and an outline, then draws them. compute works
 * out geometry and colours without drawing, in coordinates that start at the bar's top left
 * corner. paint uses those coordinates unshifted, so its bounds need to start at the origin for
 * the fill and the shape to line up.
 */
#include "editor/toolbar/widgets/BarFill.h"

namespace TQ::GUI::Plugins::Tambrix::BarFill
{
Fill compute(Kind kind, float v, float w, float h, bool darkSkin)
{
    v = juce::jlimit(0.0f, 1.0f, v);
    Fill f;
    f.outline = juce::Colour(outline);
    f.fromColour = juce::Colour(light);
    f.toColour = juce::Colour(deep);
    switch (kind)
    {
    case Kind::knobish:
        f.ellipse = true;
        f.stroke = 5.0f;
        if (darkSkin)
        {
            f.fromColour = juce::Colour(0xff6e6e6e);
            f.toColour = juce::Colour(0xff232323);
            f.outline = juce::Colour(0xff6e6e6e);
        }
        [[fallthrough]];
    case Kind::vertical:
        // At v 0.25 and h 100 the area starts at y 75 and is 25 high. The gradient spans the whole
        // bar, so a given height keeps its colour whatever the value.
        f.area = {0.0f, (1.0f - v) * h, w, h - (1.0f - v) * h};
        f.from = {0.0f, 0.0f};
        f.to = {0.0f, h};
        break;
    case Kind::horizontal:
        f.area = {0.0f, 0.0f, v * w, h};
        f.from = {w, 0.0f};
        f.to = {0.0f, 0.0f};
        break;
    case Kind::bipolarVertical:
        f.fromColour = juce::Colour(deep);
        f.toColour = juce::Colour(light);
        f.from = {0.0f, h / 2.0f};
        if (v >= 0.5f)
        {
            f.area = {0.0f, (1.0f - v) * h, w, (v - 0.5f) * h};
            f.to = {0.0f, 0.0f};
        }
        else
        {
            f.area = {0.0f, h / 2.0f, w, (0.5f - v) * h};
            f.to = {0.0f, h};
        }
        break;
    case Kind::bipolarHorizontal:
    case Kind::bipolarHorizontalWhite:
        if (kind == Kind::bipolarHorizontalWhite)
            f.outline = juce::Colours::white;
        if (v >= 0.5f)
        {
            f.area = {w / 2.0f, 0.0f, v * w - w / 2.0f, h};
            f.from = {w, 0.0f};
            f.to = {w / 2.0f, 0.0f};
        }
        else
        {
            // At v 0.25 and w 200 this covers x 50 to 100. The gradient now starts at the centre,
            // so the colours swap to keep the dark end there.
            f.area = {v * w, 0.0f, w / 2.0f - v * w, h};
            f.fromColour = juce::Colour(deep);
            f.toColour = juce::Colour(light);
            f.from = {w / 2.0f, 0.0f};
            f.to = {0.0f, 0.0f};
        }
        break;
    }
    return f;
}

void paint(juce::Graphics& g, const Fill& fill, juce::Rectangle<float> bounds)
{
    juce::Path shape;
    if (fill.ellipse)
        shape.addEllipse(bounds);
    else
        shape.addRectangle(bounds);
    juce::Path outlinePath;
    juce::PathStrokeType(fill.stroke, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath(outlinePath, shape);

    juce::Graphics::ScopedSaveState saved(g);
    // The stroke straddles the shape's edge and the clip drops its outer half, so a stroke of 5
    // shows 2.5 wide.
    g.reduceClipRegion(shape);
    if (!fill.area.isEmpty())
    {
        g.setGradientFill(juce::ColourGradient(fill.fromColour, fill.from, fill.toColour, fill.to, false));
        g.fillRect(fill.area);
    }
    g.setColour(fill.outline);
    g.fillPath(outlinePath);
}
} // namespace TQ::GUI::Plugins::Tambrix::BarFill
