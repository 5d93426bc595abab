// Writes the toolkit's generated pictures from the style table (Styles.h):
// every glyph and button state set in each skin, the small pictures the
// toolkit's tests and gallery show, the product's controls and the editor's
// panels (Panels.cpp). Run by the build; its output joins the embedded GUI
// assets.
//
// Usage: tambrix_svggen <output folder> <font folder>

#include "Cursors.h"
#include "Logos.h"
#include "Pads.h"
#include "Panels.h"
#include "Styles.h"
#include "Svg.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

#include <cstdio>

using namespace TQ::SvgGen;

namespace
{

juce::String strokes(const Glyph& glyph, std::uint32_t colour, float width)
{
    juce::String text;
    for (const auto& line : glyph.lines)
        text << "  <polyline points=\"" << line << "\" fill=\"none\" stroke=\"" << hex(colour) << "\" stroke-width=\""
             << juce::String(width, 2) << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
    return text;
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
// ---- The product's pictures (rows of productPictures() in Styles.h) ----

const Skin& skinNamed(const std::string& prefix)
{
    for (const auto& skin : skins())
        if (skin.prefix == prefix)
            return skin;
    return skins().front();
}

const Skin& skinOf(const std::string& file)
{
    for (const auto& skin : skins())
        if (!skin.prefix.empty() && file.rfind(skin.prefix, 0) == 0)
            return skin;
    return skins().front();
}

const Glyph* findAnyGlyph(const std::string& name)
{
    for (const auto* table : {&glyphs(), &productGlyphs(), &cursorGlyphs()})
        for (const auto& g : *table)
            if (g.name == name)
                return &g;
    return nullptr;
}



// A glyph of the 24-unit grid placed in a box of `size` units at (x, y).
juce::String glyphAt(const Glyph& glyph, float x, float y, float size, std::uint32_t colour, float width)
{
    const float k = size / 24.0f;
    juce::String g;
    g << "  <g transform=\"translate(" << juce::String(x, 2) << " " << juce::String(y, 2) << ") scale("
      << juce::String(k, 4) << ")\">\n"
      << strokes(glyph, colour, width / k) << "  </g>\n";
    return g;
}

struct Look
{
    std::uint32_t face, stroke, glyph;
};

// Faces at rest sit back; hover brightens; pressed sinks; on is lit.
Look lookOf(const Skin& skin, const std::string& state)
{
    const std::uint32_t dim = skin.prefix == "DarkMode" ? 0xff8a8a9a : 0xff9ea2cf;
    if (state == "hover" || state == "hoverEither")
        return {skin.hover, 0xff6969ac, skin.glyph};
    if (state == "pressed")
        return {skin.pressed, 0xff6969ac, 0xffffffff};
    if (state == "on")
        return {skin.on, 0xff8585c8, 0xffffffff};
    if (state == "onHover")
        return {0xff7a7ac0, 0xff9a9ad8, 0xffffffff};
    return {skin.surface, skin.stroke, dim};
}

juce::String productPicture(const Picture& p, int& width, int& height)
{
    // The toolbox's pictures are the tablet's whatever their names say.
    const bool toolbox = p.face == "toolbox" || p.face == "toolboxDrum";
    const auto& skin = toolbox ? skinNamed("Mobile") : skinOf(p.file);
    const auto look = lookOf(skin, p.state);
    const auto* glyph = findAnyGlyph(p.glyph);
    const float ow = skin.outlineWidth;
    const float sw = skin.strokeWidth;
    juce::String body;
    const auto face = [&](float w, float h, float r) { body << rect(ow / 2, ow / 2, w - ow, h - ow, r, look.face, look.stroke, ow); };
    if (p.face == "button")
    {
        width = height = 24;
        face(24, 24, skin.radius);
        if (glyph)
            body << glyphAt(*glyph, 0, 0, 24, look.glyph, sw);
    }
    else if (p.face == "wide")
    {
        width = 120;
        height = 36;
        face(120, 36, skin.radius + 2);
    }
    else if (p.face == "pad")
    {
        width = 50;
        height = 70;
        face(50, 70, skin.radius + 2);
    }
    else if (p.face == "tile")
    {
        width = 90;
        height = 70;
        face(90, 70, skin.radius + 2);
        if (glyph)
            body << glyphAt(*glyph, 27, 17, 36, look.glyph, sw * 1.25f);
    }
    else if (toolbox)
    {
        // 150 x 55, the shape the bar gives each brush, so the stretch to
        // fit keeps strokes even. The drum brush's glyph moves left of the
        // socket its colour dot sits in (the dot's entry: 100, 9, 35, 36).
        width = 150;
        height = 55;
        face(150, 55, skin.radius + 2);
        const bool drum = p.face == "toolboxDrum";
        if (drum)
            body << circle(117.5f, 27.0f, 20.5f, skin.window, look.stroke, ow);
        if (glyph)
            body << glyphAt(*glyph, drum ? 30.0f : 54.0f, 6.5f, 42, look.glyph, sw * 1.4f);
    }
    else if (p.face == "pill")
    {
        // A switch: the knob sits left while off and right while on; a glyph,
        // when given, is drawn in the free half.
        width = 48;
        height = 24;
        // A hover picture shared by both values holds the knob in the middle,
        // so that hovering does not seem to flip the switch.
        const bool on = p.state == "on" || p.state == "onHover";
        body << rect(ow / 2, ow / 2, 48 - ow, 24 - ow, 12 - ow / 2, look.face, look.stroke, ow);
        const float knobX = p.state == "hoverEither" ? 24.0f : on ? 36.0f : 12.0f;
        body << circle(knobX, 12, 8, on ? 0xffd7dbf6 : 0xff6969ac, look.stroke, 0);
        if (glyph)
            body << glyphAt(*glyph, on ? 2.0f : 26.0f, 2, 20, look.glyph, sw);
    }
    else if (p.face == "trackV" || p.face == "trackH")
    {
        const bool v = p.face == "trackV";
        width = v ? 20 : 140;
        height = v ? 140 : 20;
        const std::uint32_t groove = skin.prefix == "DarkMode" ? 0xff111111 : 0xff1c1c40;
        if (v)
            body << rect(7, 2, 6, 136, 3, groove, look.stroke, ow);
        else
            body << rect(2, 7, 136, 6, 3, groove, look.stroke, ow);
    }
    else if (p.face == "handle")
    {
        width = 20;
        height = 14;
        body << rect(1, 1, 18, 12, 4, 0xffd7dbf6, 0xff6969ac, 1.5f);
        body << "  <polyline points=\"5,7 15,7\" fill=\"none\" stroke=\"#6969ac\" stroke-width=\"1.5\" stroke-linecap=\"round\"/>\n";
    }
    else if (p.face == "knobBack")
    {
        width = height = 50;
        const std::uint32_t ring = skin.prefix == "DarkMode" ? 0xff323232 : 0xff323262;
        body << circle(25, 25, 23, skin.window, ring, 2);
        // Ticks of the knob's travel, -135 to 135 degrees.
        for (int i = 0; i <= 10; ++i)
        {
            const float a = juce::degreesToRadians(-135.0f + 27.0f * float(i));
            const float x0 = 25 + 19.0f * std::sin(a), y0 = 25 - 19.0f * std::cos(a);
            const float x1 = 25 + 22.0f * std::sin(a), y1 = 25 - 22.0f * std::cos(a);
            body << "  <polyline points=\"" << juce::String(x0, 2) << "," << juce::String(y0, 2) << " "
                 << juce::String(x1, 2) << "," << juce::String(y1, 2) << "\" fill=\"none\" stroke=\"#6969ac\" "
                 << "stroke-width=\"1.5\" stroke-linecap=\"round\"/>\n";
        }
    }
    else if (p.face == "knobHandle")
    {
        width = height = 50;
        const std::uint32_t cap = skin.prefix == "DarkMode" ? 0xff2d2d2d : 0xff3a3a7c;
        body << circle(25, 25, 15, cap, 0xff6969ac, 1.5f);
        body << "  <polyline points=\"25,13 25,20\" fill=\"none\" stroke=\"#d7dbf6\" stroke-width=\"2.5\" "
                "stroke-linecap=\"round\"/>\n";
    }
    else if (p.face == "laneArrow")
    {
        // The lane arrow is stretched into a tall thin box of its row
        // (25 x 300 design units): drawn at that shape, so that the
        // stretch keeps its strokes even and its head square.
        width = 25;
        height = 300;
        body << "  <polyline points=\"12.5,10 12.5,288\" fill=\"none\" stroke=\"" << hex(look.glyph)
             << "\" stroke-width=\"" << juce::String(sw * 1.5f, 2) << "\" stroke-linecap=\"round\"/>\n";
        body << "  <polyline points=\"5,279 12.5,289 20,279\" fill=\"none\" stroke=\"" << hex(look.glyph)
             << "\" stroke-width=\"" << juce::String(sw * 1.5f, 2)
             << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
    }
    else // bare glyph over a panel
    {
        width = height = 24;
        if (glyph)
            body << glyphAt(*glyph, 0, 0, 24, look.glyph, sw);
    }
    return document(width, height, body);
}

bool writeProductPictures(const juce::File& folder)
{
    bool ok = true;
    for (const auto& p : productPictures())
    {
        int w = 0, h = 0;
        const auto text = productPicture(p, w, h);
        ok = ok && write(folder, p.file + ".svg", text);
    }
    return ok;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: tambrix_svggen <output folder> <font folder>\n");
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
    ok = ok && writeProductPictures(folder);
    ok = ok && writePanelPictures(folder);
    ok = ok && writePadPictures(folder);
    ok = ok && writeLogos(folder, juce::File::getCurrentWorkingDirectory().getChildFile(argv[2]));
    ok = ok && writeCursorPictures(folder);
    return ok ? 0 : 1;
}
