// The editor's panels and one-off pictures, in the palette and stroke
// family of the style table (Styles.h). Each is drawn for the skins it is
// shown in; the prefix starts its file name.

#include "Panels.h"

#include "Styles.h"
#include "Svg.h"

#include <functional>

namespace TQ::SvgGen
{
namespace
{
// The picture table: name (without prefix), size, the skins it is made for
// and how it is drawn.
struct PanelPicture
{
    std::string name;
    int width, height;
    std::vector<std::string> prefixes;
    std::function<juce::String(const Skin&)> draw;
};

const std::uint32_t dim = 0xff6f7398;

const Skin& skinFor(const std::string& prefix);

// The letter Q and a small downward triangle, 28 x 15; an outline colour
// of 0 draws none.
juce::String quantizeFace(std::uint32_t colour, std::uint32_t outline)
{
    juce::String b;
    if (outline != 0)
        b << rect(0.75f, 0.75f, 26.5f, 13.5f, 3, 0, outline, 1.5f);
    b << circle(8.5f, 7.5f, 4.0f, 0, colour, 1.8f) << line("10.5,9.5 13,12", colour, 1.8f)
      << path("M 17 5.5 L 24 5.5 L 20.5 10 Z", colour);
    return b;
}

// An add pad: a rounded face with a plus in its middle.
juce::String addPad(const Skin& s, std::uint32_t face)
{
    return rect(2, 2, 141, 92, s.radius * 2, face, s.stroke, s.outlineWidth) + line("62,48 83,48", s.glyph, 3)
           + line("72.5,37.5 72.5,58.5", s.glyph, 3);
}

std::vector<PanelPicture> pictures()
{
    const std::vector<std::string> light{""};
    std::vector<PanelPicture> table{
        {"Background", 1920, 1080, light,
         [](const Skin& s)
         {
             return juce::String("  <defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
                                 "<stop offset=\"0\" stop-color=\"#2c2c60\"/><stop offset=\"1\" "
                                 "stop-color=\"#202048\"/></linearGradient></defs>\n"
                                 "  <rect x=\"0\" y=\"0\" width=\"1920\" height=\"1080\" fill=\"url(#g)\"/>\n");
         }},
        {"AboutBack", 900, 600, light,
         [](const Skin& s) { return rect(2, 2, 896, 596, 12, s.window, s.on, 3.0f); }},
        {"PopupBack", 800, 520, {"", "DarkMode"},
         [](const Skin& s) { return rect(2, 2, 796, 516, 12, s.window, s.on, 3.0f); }},
        {"AboutText", 800, 240, light,
         [](const Skin& s)
         {
             // Sixteen steps of a bar, the downbeats lit, spanning exactly the
             // rules above and below them.
             juce::String b;
             for (int i = 0; i < 16; ++i)
             {
                 const float x = 40.0f + i * 45.6f;
                 b << rect(x, 90, 36, 60, 6, i % 4 == 0 ? s.on : s.surface, s.stroke, s.outlineWidth);
             }
             b << line("40,190 760,190", dim, 2.0f) << line("40,50 760,50", dim, 2.0f);
             return b;
         }},
        {"JustArrow", 70, 90, light,
         [](const Skin&) { return path("M 6 4 L 6 72 L 22 56 L 34 84 L 46 78 L 34 52 L 58 52 Z", 0xff000000, 0xffffffff, 4.0f); }},
        // The two wells of the master's left and right meters (which the
        // slider lays over them: 0 to 0.45 and 0.55 to 1 of the width).
        {"MasterSliderBack", 45, 144, {"", "DarkMode"},
         [](const Skin& s)
         {
             const float inset = s.outlineWidth * 0.5f, well = 45.0f * 0.45f - 2.0f * inset;
             return rect(inset, inset, well, 144 - 2 * inset, 2, s.pressed, s.stroke, s.outlineWidth)
                    + rect(45 - inset - well, inset, well, 144 - 2 * inset, 2, s.pressed, s.stroke, s.outlineWidth);
         }},
        {"MasterSliderHandle", 45, 14, light,
         [](const Skin& s) { return rect(2, 1, 41, 12, 4, s.glyph, s.stroke, s.outlineWidth) + line("10,7 35,7", s.window, 2); }},
        {"GradientLayer", 400, 400, light,
         [](const Skin&)
         {
             return juce::String("  <defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
                                 "<stop offset=\"0\" stop-color=\"#ffffff\" stop-opacity=\"0.08\"/><stop offset=\"1\" "
                                 "stop-color=\"#ffffff\" stop-opacity=\"0\"/></linearGradient></defs>\n"
                                 "  <rect x=\"0\" y=\"0\" width=\"400\" height=\"400\" fill=\"url(#g)\"/>\n");
         }},
        // The toolbar's group divider, shown in both skins: a soft rounded
        // line that the layouts stretch to 3 x 50 or 5 x 55.
        {"VerticalDevider", 4, 50, light, [](const Skin&) { return rect(0.5f, 0, 3, 50, 1.5f, 0xff4a4a84); }},
        // The tablet's panel behind the preset name and its arrows.
        {"PresetBack", 525, 64, {"Mobile"},
         [](const Skin& s) { return rect(1, 1, 523, 62, 12, s.surface, s.stroke, s.outlineWidth); }},
        // The pattern views (the bar header's divider is the toolbar's): the grid's scroll wells
        // and thumbs, the quantize box and the add pads of the side lists.
        {"ScrollBackground", 1920, 1080, {"", "DarkMode"},
         [](const Skin& s)
         {
             return rect(8, 1038, 1604, 24, 6, s.pressed, s.stroke, s.outlineWidth)
                    + rect(1892, 9, 16, 634, 6, s.pressed, s.stroke, s.outlineWidth);
         }},
        {"MobileScrollBackground", 1920, 1080, light,
         [](const Skin&)
         {
             const auto& m = skinFor("Mobile");
             return rect(8, 1040, 1604, 20, 6, m.pressed, m.stroke, m.outlineWidth)
                    + rect(1890, 21, 16, 704, 6, m.pressed, m.stroke, m.outlineWidth);
         }},
        {"ScrollX", 200, 20, {"", "DarkMode"}, [](const Skin& s) { return rect(1, 3, 198, 14, 6, s.on); }},
        {"ScrollY", 12, 200, {"", "DarkMode"}, [](const Skin& s) { return rect(1, 1, 10, 198, 5, s.on); }},
        {"QOn", 28, 15, light, [](const Skin&) { return quantizeFace(0xffd7dbf6, 0); }},
        {"QOff", 28, 15, light, [](const Skin&) { return quantizeFace(0xff73758d, 0); }},
        {"QHover", 28, 15, light, [](const Skin&) { return quantizeFace(0xff73758d, 0xffd7dbf6); }},
        {"Drag to Midi", 150, 30, light,
         [](const Skin& s)
         {
             return line("12,4 12,20", s.glyph, 2) + line("6,14 12,20 18,14", s.glyph, 2)
                    + line("4,26 20,26", s.glyph, 2) + rect(30, 6, 112, 18, 4, s.surface, s.stroke, s.outlineWidth);
         }},
        {"MeasurePadOff", 145, 96, light, [](const Skin& s) { return addPad(s, s.surface); }},
        {"AddBarPadHover", 145, 96, {"", "DarkMode"}, [](const Skin& s) { return addPad(s, s.hover); }},
        // A user's own sample: a page with a folded corner over a waveform,
        // in the drum icons' stroke on the pad frame's proportions.
        {"UserSampleIcon", 80, 60, light,
         [](const Skin& s)
         {
             return path("M 22 6 L 50 6 L 60 16 L 60 54 L 22 54 Z", 0, s.glyph, 3.0f)
                    + path("M 50 6 L 50 16 L 60 16", 0, s.glyph, 3.0f)
                    + line("27,32 31,24 35,40 39,18 43,44 47,28 51,34 55,32", s.on, 3.0f);
         }},
        // The tablet randomizer's preset title strip: a rounded band with a
        // lit underline.
        {"PresetsHeader", 470, 34, light,
         [](const Skin& s) { return rect(1.5f, 1.5f, 467, 31, 6, s.surface, s.stroke, 1.5f) + line("16,29 454,29", s.on, 2.0f); }},
        // Social links: our own glyphs on one rounded face.
        {"Facebook", 50, 50, light, [](const Skin& s) { return rect(2, 2, 46, 46, 10, s.surface, s.on, 2) + path("M 29 14 L 26 14 Q 22 14 22 18 L 22 38 M 17 24 L 30 24", 0, s.glyph, 4); }},
        {"Instagram", 50, 50, light, [](const Skin& s) { return rect(2, 2, 46, 46, 10, s.surface, s.on, 2) + rect(13, 13, 24, 24, 7, s.surface, s.glyph, 3) + circle(25, 25, 5.5f, 0, s.glyph, 3) + circle(32, 18, 1.5f, s.glyph); }},
        {"LinkedIn", 50, 50, light, [](const Skin& s) { return rect(2, 2, 46, 46, 10, s.surface, s.on, 2) + line("16,22 16,35", s.glyph, 4) + circle(16, 15, 2.5f, s.glyph) + path("M 23 35 L 23 22 M 23 27 Q 26 22 30 22 Q 34 22 34 27 L 34 35", 0, s.glyph, 4); }},
        {"Youtube", 70, 50, light, [](const Skin& s) { return rect(2, 6, 66, 38, 12, s.surface, s.on, 2) + path("M 29 16 L 45 25 L 29 34 Z", s.glyph); }},
        // On the same 50-unit face as its neighbours, so the row lines up.
        {"discord", 50, 50, light, [](const Skin& s) { return rect(2, 2, 46, 46, 10, s.surface, s.on, 2) + path("M 13 33 Q 11.5 23.5 16.5 15 Q 25 11.5 33.5 15 Q 38.5 23.5 37 33 Q 32 36.5 25 36.5 Q 18 36.5 13 33 Z", 0, s.glyph, 3) + circle(20, 26, 2.5f, s.glyph) + circle(30, 26, 2.5f, s.glyph); }},
    };
    return table;
}

const Skin& skinFor(const std::string& prefix)
{
    for (const auto& s : skins())
        if (s.prefix == prefix)
            return s;
    return skins().front();
}
} // namespace

bool writePanelPictures(const juce::File& folder)
{
    for (const auto& picture : pictures())
        for (const auto& prefix : picture.prefixes)
        {
            const auto name = juce::String(prefix + picture.name + ".svg");
            if (!folder.getChildFile(name).replaceWithText(
                    document(picture.width, picture.height, picture.draw(skinFor(prefix))), false, false, "\n"))
                return false;
        }
    return true;
}
} // namespace TQ::SvgGen
