#pragma once

// The SVG pieces every generated picture is written with: colours from the
// style table's 0xAARRGGBB, rounded faces, circles and stroked lines in one
// family (round caps and joins).

#include <juce_core/juce_core.h>

#include <cstdint>

namespace TQ::SvgGen
{
inline juce::String hex(std::uint32_t argb)
{
    return "#" + juce::String::toHexString((int) (argb & 0xffffff)).paddedLeft('0', 6);
}

// A colour's alpha as a fill opacity; nothing when it is opaque.
inline juce::String opacity(std::uint32_t argb)
{
    const auto a = (argb >> 24) & 0xff;
    return a == 0xff ? juce::String() : " fill-opacity=\"" + juce::String(a / 255.0, 3) + "\"";
}

inline juce::String document(int width, int height, const juce::String& body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + juce::String(width) + "\" height=\""
           + juce::String(height) + "\" viewBox=\"0 0 " + juce::String(width) + " " + juce::String(height) + "\">\n"
           + body + "</svg>\n";
}

// A fill of 0 (fully transparent) is written as none.
inline juce::String fillOf(std::uint32_t argb)
{
    return argb == 0 ? juce::String("\"none\"") : "\"" + hex(argb) + "\"" + opacity(argb);
}

inline juce::String rect(float x, float y, float w, float h, float r, std::uint32_t fill, std::uint32_t stroke = 0,
                         float sw = 0.0f)
{
    juce::String s;
    s << "  <rect x=\"" << juce::String(x, 2) << "\" y=\"" << juce::String(y, 2) << "\" width=\"" << juce::String(w, 2)
      << "\" height=\"" << juce::String(h, 2) << "\" rx=\"" << juce::String(r, 2) << "\" fill=" << fillOf(fill);
    if (sw > 0.0f)
        s << " stroke=\"" << hex(stroke) << "\" stroke-width=\"" << juce::String(sw, 2) << "\"";
    return s + "/>\n";
}

inline juce::String circle(float cx, float cy, float r, std::uint32_t fill, std::uint32_t stroke = 0, float sw = 0.0f)
{
    juce::String s;
    s << "  <circle cx=\"" << juce::String(cx, 2) << "\" cy=\"" << juce::String(cy, 2) << "\" r=\"" << juce::String(r, 2)
      << "\" fill=" << fillOf(fill);
    if (sw > 0.0f)
        s << " stroke=\"" << hex(stroke) << "\" stroke-width=\"" << juce::String(sw, 2) << "\"";
    return s + "/>\n";
}

// "x1,y1 x2,y2 ..." stroked.
inline juce::String line(const juce::String& points, std::uint32_t colour, float width)
{
    return "  <polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + hex(colour) + "\" stroke-width=\""
           + juce::String(width, 2) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
}

inline juce::String path(const juce::String& d, std::uint32_t fill, std::uint32_t stroke = 0, float width = 0.0f)
{
    juce::String s = "  <path d=\"" + d + "\" fill=" + fillOf(fill);
    if (width > 0.0f)
        s << " stroke=\"" << hex(stroke) << "\" stroke-width=\"" << juce::String(width, 2)
          << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
    return s + "/>\n";
}
} // namespace TQ::SvgGen
