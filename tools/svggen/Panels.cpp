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
        {"PopupBack", 800, 520, light,
         [](const Skin& s) { return rect(2, 2, 796, 516, 12, s.window, s.on, 3.0f); }},
        {"AboutText", 800, 240, light,
         [](const Skin& s)
         {
             // Sixteen steps of a bar, the downbeats lit.
             juce::String b;
             for (int i = 0; i < 16; ++i)
             {
                 const float x = 40.0f + i * 47.0f;
                 b << rect(x, 90, 34, 60, 6, i % 4 == 0 ? s.on : s.surface, s.stroke, s.outlineWidth);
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
        {"discord", 60, 60, light, [](const Skin& s) { return rect(2, 2, 56, 56, 12, s.surface, s.on, 2) + path("M 16 40 Q 14 28 20 18 Q 30 14 40 18 Q 46 28 44 40 Q 38 44 30 44 Q 22 44 16 40 Z", 0, s.glyph, 3) + circle(24, 31, 3, s.glyph) + circle(36, 31, 3, s.glyph); }},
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
