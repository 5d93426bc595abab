// Writes the editor's own pictures (background, about panel, popups, logos,
// social glyphs, undo and redo, new lane, master slider, header buttons, the
// drum pointer's arrow) from one table, in the palette and stroke family of
// the toolkit's style table. Run by the build; its output joins the
// embedded GUI assets.
//
// Usage: tambrix_editorpics <output folder>

#include "../svggen/Styles.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdio>
#include <functional>

using namespace TQ::SvgGen;

namespace
{
// Masking drops the alpha byte, so opacity has to travel as a separate attribute. The padding
// restores leading zeros that toHexString leaves out: 0xff00000f becomes "f" and then "#00000f".
juce::String hex(std::uint32_t argb)
{
    return "#" + juce::String::toHexString((int) (argb & 0xffffff)).paddedLeft('0', 6);
}

// Fixes coordinates at two decimals, so 9.5 is written as "9.50". Differences below a hundredth of
// a unit are lost, which matters if finer shapes are added.
juce::String num(float v)
{
    return juce::String(v, 2);
}

// The viewBox repeats the pixel size, so one drawing unit is one pixel at natural size. The body
// goes in unescaped and has to bring its own line breaks, as the shape helpers below do.
juce::String document(int width, int height, const juce::String& body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + juce::String(width) + "\" height=\""
           + juce::String(height) + "\" viewBox=\"0 0 " + juce::String(width) + " " + juce::String(height) + "\">\n"
           + body + "</svg>\n";
}

// The stroke is centred on the edge and needs room inside the picture. For the 900 x 600 about
// panel, a box from 2 to 898 with a 3-unit stroke covers 0.5 to 899.5. Unlike path() and circle(),
// a fill of 0 is not "none" here but paints black.
juce::String rect(float x, float y, float w, float h, float r, std::uint32_t fill, std::uint32_t stroke = 0,
                  float strokeWidth = 0.0f, float fillOpacity = 1.0f)
{
    juce::String s;
    s << "  <rect x=\"" << num(x) << "\" y=\"" << num(y) << "\" width=\"" << num(w) << "\" height=\"" << num(h)
      << "\" rx=\"" << num(r) << "\" fill=\"" << hex(fill) << "\"";
    // SVG treats a missing fill-opacity as 1, so the attribute is written just for translucent
    // boxes.
    if (fillOpacity < 1.0f)
        s << " fill-opacity=\"" << num(fillOpacity) << "\"";
    if (strokeWidth > 0.0f)
        s << " stroke=\"" << hex(stroke) << "\" stroke-width=\"" << num(strokeWidth) << "\"";
    return s + "/>\n";
}

// Points come as ready SVG text, "x,y x,y", and are not rounded by num(). The round caps add half
// the width at both ends: "45,22 45,48" at width 3 is visible from 20.5 to 49.5.
juce::String line(const juce::String& points, std::uint32_t colour, float width)
{
    return "  <polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + hex(colour) + "\" stroke-width=\""
           + num(width) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
}

// A fill of 0 means no fill, which suits open curves drawn by their stroke alone. Opaque black is
// 0xff000000, not 0, so it still paints, as the JustArrow picture relies on. With a width of 0 the
// stroke colour is ignored.
juce::String path(const juce::String& d, std::uint32_t fill, std::uint32_t stroke = 0, float width = 0.0f)
{
    juce::String s = "  <path d=\"" + d + "\" fill=\"" + (fill == 0 ? juce::String("none") : hex(fill)) + "\"";
    if (width > 0.0f)
        s << " stroke=\"" << hex(stroke) << "\" stroke-width=\"" << num(width)
          << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
    return s + "/>\n";
}

// Follows the same convention as path(): fill 0 leaves the inside open, giving a ring when a width
// is set and nothing visible when it is not.
juce::String circle(float cx, float cy, float r, std::uint32_t fill, std::uint32_t stroke = 0, float width = 0.0f)
{
    juce::String s = "  <circle cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" r=\"" + num(r) + "\" fill=\""
                     + (fill == 0 ? juce::String("none") : hex(fill)) + "\"";
    if (width > 0.0f)
        s << " stroke=\"" << hex(stroke) << "\" stroke-width=\"" << num(width) << "\"";
    return s + "/>\n";
}

// A 24-unit glyph box with a face, as the toolkit's buttons.
juce::String face(const Skin& skin, std::uint32_t fill)
{
    // Half the outline lies outside the rectangle's edge. With an outline of 2 the inset is 1, the
    // box runs from 1 to 23 and the stroke ends exactly at 0 and 24, so nothing is clipped.
    const float inset = skin.outlineWidth / 2.0f;
    return rect(inset, inset, 24.0f - 2 * inset, 24.0f - 2 * inset, skin.radius, fill, skin.stroke, skin.outlineWidth);
}

// The picture table: name (without prefix), size, the skins it is made for
// and how it is drawn.
struct Picture
{
    // Joined behind each prefix to form the file name, so a new entry must not produce a name that
    // another one already writes.
    std::string name;
    int width, height;
    // One file is written per entry here, and the same string also selects the skin handed to
    // draw.
    std::vector<std::string> prefixes;
    // Returns just the shapes, without the svg element. Later shapes cover earlier ones, so a
    // background has to come first in the returned text.
    std::function<juce::String(const Skin&)> draw;
};

// Muted colour shared by the undo and redo "Off" glyphs and the two rules in AboutText. It is the
// same for all skins, since it does not come from the Skin.
const std::uint32_t dim = 0xff6f7398;

juce::String undoGlyph(const Skin& s, std::uint32_t colour, bool redo)
{
    // Redo is undo mirrored about x = 12, each x becoming 24 - x: 8 turns into 16 and 14.5 into
    // 9.5. Mirroring also reverses the turn of the arc, hence the sweep flag 0 instead of 1. The
    // arc is a half circle, radius 4.5 spanning y 9 to 18.
    const juce::String curve = redo ? "M 16 9 L 9.5 9 A 4.5 4.5 0 0 0 9.5 18 L 15 18" : "M 8 9 L 14.5 9 A 4.5 4.5 0 0 1 14.5 18 L 9 18";
    // The middle point is the arrow's tip and equals the start of the curve, (16, 9) or (8, 9).
    // Move both together or the head comes loose from its tail.
    const juce::String head = redo ? "13,6 16,9 13,12" : "11,6 8,9 11,12";
    return path(curve, 0, colour, s.strokeWidth) + line(head, colour, s.strokeWidth);
}

// Builds the whole table by value. The draw functions capture nothing, so they stay valid however
// the table is copied or moved, and sizes written in their coordinates must be kept in step with
// the width and height beside them by hand.
std::vector<Picture> pictures()
{
    const std::vector<std::string> all{"", "DarkMode", "Mobile"};
    const std::vector<std::string> light{""};
    std::vector<Picture> table{
        {"Background", 1920, 1080, light,
         [](const Skin& s)
         {
             // The colours are fixed here rather than taken from the skin, so a palette change
             // does not reach this gradient. The id "g" is used again by GradientLayer, which
             // works because each picture is a document of its own.
             return juce::String("  <defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
                                 "<stop offset=\"0\" stop-color=\"#2c2c60\"/><stop offset=\"1\" "
                                 "stop-color=\"#202048\"/></linearGradient></defs>\n"
                                 "  <rect x=\"0\" y=\"0\" width=\"1920\" height=\"1080\" fill=\"url(#g)\"/>\n");
         }},
        {"AboutBack", 900, 600, light,
         [](const Skin& s) { return rect(2, 2, 896, 596, 12, s.window, s.on, 3.0f); }},
        {"PopupBack", 800, 520, light,
         [](const Skin& s) { return rect(2, 2, 796, 516, 12, s.window, s.on, 3.0f); }},
        {"AboutText", 800, 240, light,
         [](const Skin& s)
         {
             // Sixteen steps of a bar, the downbeats lit.
             juce::String b;
             for (int i = 0; i < 16; ++i)
             {
                 // A pitch of 47 with boxes 34 wide leaves gaps of 13. The last box starts at 40 +
                 // 15 * 47 = 745 and ends at 779, inside the 800 of the picture.
                 const float x = 40.0f + i * 47.0f;
                 // Steps 0, 4, 8 and 12 take the lit colour.
                 b << rect(x, 90, 34, 60, 6, i % 4 == 0 ? s.on : s.surface, s.stroke, s.outlineWidth);
             }
             // The rules sit 70 above and below y = 120, the middle of the boxes.
             b << line("40,190 760,190", dim, 2.0f) << line("40,50 760,50", dim, 2.0f);
             return b;
         }},
        {"TambrixLogo", 300, 100, light,
         [](const Skin& s)
         {
             // A step ring with two lit sectors and three bars beside it.
             juce::String b = circle(50, 50, 38, 0, s.glyph, 6.0f);
             // Both arcs lie on the ring's own radius of 38 and are drawn after it, so they
             // recolour two opposite quarters: top to right and bottom to left. Changing the
             // ring's centre, radius or width means changing these paths too.
             b << path("M 50 12 A 38 38 0 0 1 88 50", 0, 0xffe85454, 6.0f)
               << path("M 50 88 A 38 38 0 0 1 12 50", 0, 0xff50aaeb, 6.0f) << circle(50, 50, 10, s.glyph);
             // Each bar starts 8 higher and is 16 taller than the one before, which keeps all
             // three centred on y = 50: 30 to 70, 22 to 78, 14 to 86.
             for (int i = 0; i < 3; ++i)
                 b << rect(115.0f + i * 60.0f, 30.0f - i * 8.0f, 40.0f, 40.0f + i * 16.0f, 6.0f, i == 1 ? s.on : s.glyph);
             return b;
         }},
        {"JustArrow", 70, 90, light,
         [](const Skin&) { return path("M 6 4 L 6 72 L 22 56 L 34 84 L 46 78 L 34 52 L 58 52 Z", 0xff000000, 0xffffffff, 4.0f); }},
        {"UndoOn", 24, 24, {"", "Mobile"}, [](const Skin& s) { return face(s, s.surface) + undoGlyph(s, s.glyph, false); }},
        {"UndoOff", 24, 24, {"", "Mobile"}, [](const Skin& s) { return face(s, s.window) + undoGlyph(s, dim, false); }},
        {"UndoPressed", 24, 24, {"", "Mobile"}, [](const Skin& s) { return face(s, s.pressed) + undoGlyph(s, s.glyph, false); }},
        {"RedoOn", 24, 24, {"", "Mobile"}, [](const Skin& s) { return face(s, s.surface) + undoGlyph(s, s.glyph, true); }},
        {"RedoOff", 24, 24, {"", "Mobile"}, [](const Skin& s) { return face(s, s.window) + undoGlyph(s, dim, true); }},
        {"RedoPressed", 24, 24, {"", "Mobile"}, [](const Skin& s) { return face(s, s.pressed) + undoGlyph(s, s.glyph, true); }},
        {"NewLaneBack", 90, 70, {"", "DarkMode"},
         [](const Skin& s) { return rect(1, 1, 88, 68, s.radius, s.surface, s.stroke, s.outlineWidth) + line("45,22 45,48", s.glyph, 3) + line("32,35 58,35", s.glyph, 3); }},
        {"NewLaneBackHover", 90, 70, {"", "DarkMode"},
         [](const Skin& s) { return rect(1, 1, 88, 68, s.radius, s.hover, s.on, s.outlineWidth) + line("45,22 45,48", s.glyph, 3) + line("32,35 58,35", s.glyph, 3); }},
        {"NewLaneBackPressed", 90, 70, {"", "DarkMode"},
         [](const Skin& s) { return rect(1, 1, 88, 68, s.radius, s.pressed, s.on, s.outlineWidth) + line("45,22 45,48", s.glyph, 3) + line("32,35 58,35", s.glyph, 3); }},
        {"MasterSliderBack", 45, 144, {"", "DarkMode"},
         [](const Skin& s) { return rect(19, 2, 7, 140, 3.5f, s.pressed, s.stroke, s.outlineWidth); }},
        {"MasterSliderHandle", 45, 14, light,
         [](const Skin& s) { return rect(2, 1, 41, 12, 4, s.glyph, s.stroke, s.outlineWidth) + line("10,7 35,7", s.window, 2); }},
        {"GradientLayer", 400, 400, light,
         [](const Skin&)
         {
             // White that fades from 8 % at the top to nothing at the bottom, with no opaque base,
             // so whatever lies beneath the picture shows through.
             return juce::String("  <defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
                                 "<stop offset=\"0\" stop-color=\"#ffffff\" stop-opacity=\"0.08\"/><stop offset=\"1\" "
                                 "stop-color=\"#ffffff\" stop-opacity=\"0\"/></linearGradient></defs>\n"
                                 "  <rect x=\"0\" y=\"0\" width=\"400\" height=\"400\" fill=\"url(#g)\"/>\n");
         }},
        {"SettingsButtonOff", 24, 24, light,
         [](const Skin& s) { return face(s, s.surface) + circle(12, 12, 4, 0, s.glyph, s.strokeWidth) + line("12,4 12,7", s.glyph, s.strokeWidth) + line("12,17 12,20", s.glyph, s.strokeWidth) + line("4,12 7,12", s.glyph, s.strokeWidth) + line("17,12 20,12", s.glyph, s.strokeWidth); }},
        {"SettingsButtonOn", 24, 24, light,
         [](const Skin& s) { return face(s, s.pressed) + circle(12, 12, 4, 0, s.glyph, s.strokeWidth) + line("12,4 12,7", s.glyph, s.strokeWidth) + line("12,17 12,20", s.glyph, s.strokeWidth) + line("4,12 7,12", s.glyph, s.strokeWidth) + line("17,12 20,12", s.glyph, s.strokeWidth); }},
        {"StereoMultiToggleOn", 96, 28, light,
         [](const Skin& s)
         {
             // The radius of 13 is half the height of 26, which rounds the ends into a full pill.
             juce::String b = rect(1, 1, 94, 26, 13, s.on, s.stroke, s.outlineWidth);
             // Six dots from x = 20 to 75, 11 apart; with a radius of 3 that leaves 5 between
             // neighbours.
             for (int i = 0; i < 6; ++i)
                 b << circle(20.0f + i * 11.0f, 14, 3, s.glyph);
             return b;
         }},
        {"StereoMultiToggleOff", 96, 28, light,
         [](const Skin& s) { return rect(1, 1, 94, 26, 13, s.surface, s.stroke, s.outlineWidth) + circle(38, 14, 4, s.glyph) + circle(58, 14, 4, s.glyph); }},
        {"DropDownArrowOff", 24, 24, light, [](const Skin& s) { return line("7,9.5 12,14.5 17,9.5", s.glyph, s.strokeWidth); }},
        {"DropDownArrowHover", 24, 24, light, [](const Skin& s) { return circle(12, 12, 10, s.hover) + line("7,9.5 12,14.5 17,9.5", s.glyph, s.strokeWidth); }},
        // Social links: our own glyphs on one rounded face.
        {"Facebook", 50, 50, light, [](const Skin& s) { return rect(2, 2, 46, 46, 10, s.surface, s.on, 2) + path("M 29 14 L 26 14 Q 22 14 22 18 L 22 38 M 17 24 L 30 24", 0, s.glyph, 4); }},
        {"Instagram", 50, 50, light, [](const Skin& s) { return rect(2, 2, 46, 46, 10, s.surface, s.on, 2) + rect(13, 13, 24, 24, 7, s.surface, s.glyph, 3) + circle(25, 25, 5.5f, 0, s.glyph, 3) + circle(32, 18, 1.5f, s.glyph); }},
        {"LinkedIn", 50, 50, light, [](const Skin& s) { return rect(2, 2, 46, 46, 10, s.surface, s.on, 2) + line("16,22 16,35", s.glyph, 4) + circle(16, 15, 2.5f, s.glyph) + path("M 23 35 L 23 22 M 23 27 Q 26 22 30 22 Q 34 22 34 27 L 34 35", 0, s.glyph, 4); }},
        {"Youtube", 70, 50, light, [](const Skin& s) { return rect(2, 6, 66, 38, 12, s.surface, s.on, 2) + path("M 29 16 L 45 25 L 29 34 Z", s.glyph); }},
        {"discord", 60, 60, light, [](const Skin& s) { return rect(2, 2, 56, 56, 12, s.surface, s.on, 2) + path("M 16 40 Q 14 28 20 18 Q 30 14 40 18 Q 46 28 44 40 Q 38 44 30 44 Q 22 44 16 40 Z", 0, s.glyph, 3) + circle(24, 31, 3, s.glyph) + circle(36, 31, 3, s.glyph); }},
    };
    return table;
}

// A prefix that matches no skin is drawn with the first one instead of being refused, so a
// misspelt prefix in the table still yields a file, in the wrong colours. The skin list must not
// be empty.
const Skin& skinFor(const std::string& prefix)
{
    for (const auto& s : skins())
        if (s.prefix == prefix)
            return s;
    return skins().front();
}

// The maker's logo as a raster, drawn at twice its shown size.
bool writeMakerLogo(const juce::File& folder)
{
    // The final true clears the image to transparent, so everything outside the shapes keeps zero
    // alpha in the PNG.
    juce::Image image(juce::Image::ARGB, 440, 100, true);
    {
        // The inner scope ends the Graphics before the image is encoded, so its drawing is
        // finished by then.
        juce::Graphics g(image);
        g.setColour(juce::Colour(0xffd7dbf6));
        g.drawEllipse(12.0f, 12.0f, 76.0f, 76.0f, 8.0f);
        g.fillEllipse(38.0f, 38.0f, 24.0f, 24.0f);
        // Bars alternate between 40 and 20 high. The shorter ones also start 10 lower, so both
        // kinds centre on y = 50 like the ring: 30 to 70 and 40 to 60. The last one ends at 410 of
        // 440.
        for (int i = 0; i < 5; ++i)
            g.fillRoundedRectangle(110.0f + i * 64.0f, 30.0f + (i % 2) * 10.0f, 44.0f, 40.0f - (i % 2) * 20.0f, 8.0f);
    }
    // FileOutputStream opens an existing file at its end. Without the delete, a second run would
    // add the new PNG behind the old bytes.
    const auto file = folder.getChildFile("CorvaneLogo.png");
    file.deleteFile();
    juce::FileOutputStream out(file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream(image, out);
}
} // namespace

// Exit codes for the calling build: 2 for a wrong argument count, 1 when the folder or a picture
// cannot be written, 0 when everything was written.
int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: tambrix_editorpics <output folder>\n");
        return 2;
    }
    // A relative argument is resolved against the working directory, while an absolute path is
    // taken as it is.
    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]);
    // A folder that already exists counts as success, so repeated runs into the same place work.
    if (!folder.createDirectory())
        return 1;
    bool ok = true;
    for (const auto& picture : pictures())
        for (const auto& prefix : picture.prefixes)
        {
            // The prefix comes first: "DarkMode" and "NewLaneBack" give "DarkModeNewLaneBack.svg".
            const auto name = juce::String(prefix + picture.name + ".svg");
            // Once one write fails, the short circuit skips drawing and writing for the rest, but
            // files already written stay. The two false flags ask for UTF-8 without a byte order
            // mark, and the fixed "\n" keeps line endings the same on each platform.
            ok = ok && folder.getChildFile(name).replaceWithText(
                           document(picture.width, picture.height, picture.draw(skinFor(prefix))), false, false, "\n");
        }
    ok = ok && writeMakerLogo(folder);
    return ok ? 0 : 1;
}
