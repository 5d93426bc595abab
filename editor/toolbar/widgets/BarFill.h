#pragma once

// What a value bar paints for a value: the filled rectangle, the two ends of
// its gradient and the outline colour, for each kind of bar. A unipolar bar
// fills from its base (bottom or left), dark at the base and light at the far
// end; a bipolar bar is empty at 0.5 and fills from the centre towards the end
// the value points to. The bar clips all of it to its shape (a rectangle, or
// the inscribed ellipse of the knob-like bar).

#include <juce_graphics/juce_graphics.h>

namespace TQ::GUI::Plugins::Tambrix::BarFill
{
enum class Kind
{
    knobish,            // ellipse, fills upwards
    vertical,           // fills upwards
    horizontal,         // fills to the right
    bipolarVertical,    // from the middle up or down
    bipolarHorizontal,  // from the middle right or left
    bipolarHorizontalWhite
};

struct Fill
{
    juce::Rectangle<float> area;
    juce::Point<float> from, to;
    juce::Colour fromColour, toColour;
    juce::Colour outline;
    float stroke = 2.0f;
    bool ellipse = false;
};

inline constexpr juce::uint32 light = 0xff6f6fff;
inline constexpr juce::uint32 deep = 0xff282856;
inline constexpr juce::uint32 outline = 0xff6c6cab;

// The fill of a bar of size w × h at value v (0…1, limited); the dark skin
// changes only the knob-like bar's colours.
Fill compute(Kind kind, float v, float w, float h, bool darkSkin);

// Paints the fill clipped to the bar's shape, then the outline stroked inside
// it.
void paint(juce::Graphics& g, const Fill& fill, juce::Rectangle<float> bounds);
} // namespace TQ::GUI::Plugins::Tambrix::BarFill
