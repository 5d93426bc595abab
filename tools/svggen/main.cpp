// Writes the toolkit's generated pictures from the style table (Styles.h):
// every glyph and button state set in each skin, and the small pictures the
// toolkit's tests and gallery show. Run by the build; its output joins the
// embedded GUI assets.
//
// Usage: tambrix_svggen <output folder>

#include "Styles.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdio>

using namespace TQ::SvgGen;

namespace
{
juce::String hex(std::uint32_t argb) { return "#" + juce::String::toHexString((int) (argb & 0xffffff)).paddedLeft('0', 6); }

juce::String opacity(std::uint32_t argb)
{
    const auto a = (argb >> 24) & 0xff;
    return a == 0xff ? juce::String() : " fill-opacity=\"" + juce::String(a / 255.0, 3) + "\"";
}

juce::String strokes(const Glyph& glyph, std::uint32_t colour, float width)
{
    juce::String text;
    for (const auto& line : glyph.lines)
        text << "  <polyline points=\"" << line << "\" fill=\"none\" stroke=\"" << hex(colour) << "\" stroke-width=\""
             << juce::String(width, 2) << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
    return text;
}

juce::String document(int width, int height, const juce::String& body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + juce::String(width) + "\" height=\""
           + juce::String(height) + "\" viewBox=\"0 0 " + juce::String(width) + " " + juce::String(height) + "\">\n"
           + body + "</svg>\n";
}

// The value label's bubble: the editor's 16:9 value box as a rounded face
// with a small point under its middle, towards the control below.
juce::String toolTipBack(const Skin& skin)
{
    const float w = 96.0f, h = 54.0f, tip = 7.0f, inset = skin.outlineWidth * 0.5f;
    const float bottom = h - tip - inset, r = skin.radius, cx = w * 0.5f;
    juce::String path;
    path << "M" << juce::String(inset + r, 2) << "," << juce::String(inset, 2) << " H" << juce::String(w - inset - r, 2)
         << " Q" << juce::String(w - inset, 2) << "," << juce::String(inset, 2) << " " << juce::String(w - inset, 2)
         << "," << juce::String(inset + r, 2) << " V" << juce::String(bottom - r, 2) << " Q"
         << juce::String(w - inset, 2) << "," << juce::String(bottom, 2) << " " << juce::String(w - inset - r, 2)
         << "," << juce::String(bottom, 2) << " H" << juce::String(cx + tip, 2) << " L" << juce::String(cx, 2) << ","
         << juce::String(h - inset, 2) << " L" << juce::String(cx - tip, 2) << "," << juce::String(bottom, 2) << " H"
         << juce::String(inset + r, 2) << " Q" << juce::String(inset, 2) << "," << juce::String(bottom, 2) << " "
         << juce::String(inset, 2) << "," << juce::String(bottom - r, 2) << " V" << juce::String(inset + r, 2) << " Q"
         << juce::String(inset, 2) << "," << juce::String(inset, 2) << " " << juce::String(inset + r, 2) << ","
         << juce::String(inset, 2) << " Z";
    return document((int) w, (int) h,
                    "  <path d=\"" + path + "\" fill=\"" + hex(skin.surface) + "\" stroke=\"" + hex(skin.on)
                        + "\" stroke-width=\"" + juce::String(skin.outlineWidth, 2)
                        + "\" stroke-linejoin=\"round\"/>\n");
}

const Glyph& findGlyph(const std::string& name)
{
    for (const auto& g : glyphs())
        if (g.name == name)
            return g;
    std::fprintf(stderr, "unknown glyph %s\n", name.c_str());
    std::exit(1);
}

bool write(const juce::File& folder, const juce::String& name, const juce::String& text)
{
    if (!folder.getChildFile(name).replaceWithText(text, false, false, "\n"))
    {
        std::fprintf(stderr, "cannot write %s\n", name.toRawUTF8());
        return false;
    }
    return true;
}

juce::String button(const Skin& skin, const Glyph& glyph, const std::string& state)
{
    const bool on = state.rfind("On", 0) == 0;
    auto face = on ? skin.on : skin.surface;
    if (state.find("Hover") != std::string::npos)
        face = on ? skin.on : skin.hover;
    if (state.find("Pressed") != std::string::npos)
        face = on ? juce::Colour(skin.on).interpolatedWith(juce::Colour(skin.pressed), 0.35f).getARGB() : skin.pressed;
    const float inset = skin.outlineWidth / 2.0f;
    juce::String body;
    body << "  <rect x=\"" << juce::String(inset, 2) << "\" y=\"" << juce::String(inset, 2) << "\" width=\""
         << juce::String(24.0f - 2.0f * inset, 2) << "\" height=\"" << juce::String(24.0f - 2.0f * inset, 2)
         << "\" rx=\"" << juce::String(skin.radius, 2) << "\" fill=\"" << hex(face) << "\"" << opacity(face)
         << " stroke=\"" << hex(skin.stroke) << "\" stroke-width=\"" << juce::String(skin.outlineWidth, 2) << "\"/>\n";
    body << strokes(glyph, skin.glyph, skin.strokeWidth);
    return document(24, 24, body);
}

// A 32 x 32 raster: the palette's window and stroke colours in 8-pixel squares.
bool writeChecker(const juce::File& folder)
{
    juce::Image image(juce::Image::ARGB, 32, 32, true);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            image.setPixelAt(x, y, juce::Colour(((x / 8 + y / 8) % 2) == 0 ? 0xff282858 : 0xffd7dbf6));
    const auto file = folder.getChildFile("GalleryChecker.png");
    file.deleteFile();
    juce::FileOutputStream out(file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream(image, out);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: tambrix_svggen <output folder>\n");
        return 2;
    }
    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]);
    if (!folder.createDirectory())
        return 1;

    bool ok = true;
    for (const auto& skin : skins())
    {
        for (const auto& glyph : glyphs())
            ok = ok
                 && write(folder, skin.prefix + glyph.name + ".svg",
                          document(24, 24, strokes(glyph, skin.glyph, skin.strokeWidth)));
        for (const auto& set : buttonSets())
            for (const auto& state : states())
                ok = ok && write(folder, skin.prefix + set.name + state + ".svg", button(skin, findGlyph(set.glyph), state));
        ok = ok && write(folder, skin.prefix + "ToolTipBack.svg", toolTipBack(skin));
    }

    // Pictures of known geometry for the toolkit's tests and gallery: a
    // filled 100 x 50 view box and a raster.
    ok = ok
         && write(folder, "GalleryWide.svg",
                  document(100, 50,
                           "  <rect x=\"0\" y=\"0\" width=\"100\" height=\"50\" rx=\"4\" fill=\"#282858\"/>\n"
                           "  <polyline points=\"20,25 45,25\" fill=\"none\" stroke=\"#d7dbf6\" stroke-width=\"4\" "
                           "stroke-linecap=\"round\"/>\n"
                           "  <polyline points=\"55,25 80,25\" fill=\"none\" stroke=\"#d7dbf6\" stroke-width=\"4\" "
                           "stroke-linecap=\"round\"/>\n"));
    ok = ok && writeChecker(folder);
    return ok ? 0 : 1;
}
