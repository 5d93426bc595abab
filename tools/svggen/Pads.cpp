// The drum pads' pictures in the style table's palette and stroke family.
// Pad faces are drawn at the size the layouts give a pad, so that stretching
// keeps their corners round; the icons share the desktop pad's frame and sit
// in its lower part, under the colour mark.

#include "Pads.h"

#include "Styles.h"
#include "Svg.h"

#include <array>
#include <vector>

namespace TQ::SvgGen
{
namespace
{
const Skin& skinFor(const std::string& prefix)
{
    for (const auto& s : skins())
        if (s.prefix == prefix)
            return s;
    return skins().front();
}

bool write(const juce::File& folder, const juce::String& name, const juce::String& text)
{
    return folder.getChildFile(name).replaceWithText(text, false, false, "\n");
}

// A pad face: the rest face, a lighter hover face, and the selected face with
// the lit outline of the skin.
juce::String padFace(const Skin& s, int w, int h, const std::string& state)
{
    const float ow = s.outlineWidth * (state == "Selected" ? 2.0f : 1.0f);
    const auto face = state == "Hover" ? s.hover : s.surface;
    const auto stroke = state == "Selected" ? s.on : s.stroke;
    const float inset = ow * 0.5f + 1.0f;
    return rect(inset, inset, float(w) - 2 * inset, float(h) - 2 * inset, s.radius * 1.5f, face, stroke, ow);
}

// The drum icons: strokes on the 24-unit grid, drawn into the pad frame.
struct Icon
{
    const char* type;
    std::vector<juce::String> strokes; // polylines
    std::vector<std::array<float, 3>> rings; // cx, cy, r
};

const std::vector<Icon>& icons()
{
    static const std::vector<Icon> table{
        {"Kick", {}, {{12, 12, 8}, {12, 12, 3}}},
        {"Snare", {"4,9 4,16 7,18 17,18 20,16 20,9", "4,9 7,7 17,7 20,9 17,11 7,11 4,9", "8,11 8,18", "16,11 16,18"}, {}},
        {"Rim", {"4,11 4,17 7,19 17,19 20,17 20,11", "4,11 7,9 17,9 20,11 17,13 7,13 4,11", "6,4 19,14"}, {}},
        {"Clap", {"12,5 12,9", "6.5,7 9,10.5", "17.5,7 15,10.5", "8,19 8,14 12,12 16,14 16,19"}, {}},
        {"HiHat", {"4,10 12,8 20,10 12,12 4,10", "4,13 12,11 20,13 12,15 4,13", "12,15 12,21"}, {}},
        {"OpenHat", {"4,7 12,5 20,7 12,9 4,7", "4,14 12,12 20,14 12,16 4,14", "12,9 12,12", "12,16 12,21"}, {}},
        {"Crash", {"3,11 13,5 21,7 11,13 3,11", "12,9.5 12,21"}, {}},
        {"Ride", {"3,10 12,7 21,10 12,13 3,10", "12,13 12,21"}, {{12, 8.5f, 1.2f}}},
        {"Crash2", {"3,7 11,5 21,11 13,13 3,7", "12,9.5 12,21"}, {}},
        {"Tom1", {"7,9 7,15 9,16.5 15,16.5 17,15 17,9", "7,9 9,7.5 15,7.5 17,9 15,10.5 9,10.5 7,9"}, {}},
        {"Tom2", {"5.5,8 5.5,16 8,17.5 16,17.5 18.5,16 18.5,8", "5.5,8 8,6.5 16,6.5 18.5,8 16,9.5 8,9.5 5.5,8"}, {}},
        {"Tom3", {"4,7 4,18 7,20 17,20 20,18 20,7", "4,7 7,5 17,5 20,7 17,9 7,9 4,7", "7,20 6,22", "17,20 18,22"}, {}},
        {"Shaker", {"9,4 15,4 16,6 16,18 15,20 9,20 8,18 8,6 9,4", "10.5,9 10.5,9.2", "13.5,12 13.5,12.2", "10.5,15 10.5,15.2"}, {}},
        {"Triangle", {"12,5 20,19 4,19 10.5,8", "16,3 21,8"}, {}},
        {"FX1", {"12,3 12,7", "12,17 12,21", "3,12 7,12", "17,12 21,12", "6,6 8.5,8.5", "15.5,15.5 18,18", "18,6 15.5,8.5", "8.5,15.5 6,18"}, {}},
        {"FX2", {"3,12 5.5,7 8.5,17 11.5,5 14.5,19 17.5,9 19.5,14 21,12"}, {}},
    };
    return table;
}

// Desktop pad frame 73 x 82; the icon's 24-unit grid is 34 units wide,
// centred, below the colour mark.
juce::String icon(const Icon& i, std::uint32_t colour)
{
    const float size = 34.0f, k = size / 24.0f, x = (73.0f - size) / 2.0f, y = 30.0f;
    juce::String g;
    g << "  <g transform=\"translate(" << juce::String(x, 2) << " " << juce::String(y, 2) << ") scale("
      << juce::String(k, 4) << ")\">\n";
    const float sw = 2.0f / k * 1.4f;
    for (const auto& s : i.strokes)
        g << line(s, colour, sw);
    for (const auto& r : i.rings)
        g << circle(r[0], r[1], r[2], 0, colour, sw);
    g << "  </g>\n";
    return g;
}
} // namespace

bool writePadPictures(const juce::File& folder)
{
    bool ok = true;
    // Desktop faces in both skins, at the desktop pad's size.
    struct Face
    {
        std::string skin, file, state;
    };
    const std::vector<Face> desktop{{"", "PadBack", "Rest"},
                                    {"", "PadBackSelected", "Selected"},
                                    {"", "PadBackHover", "Hover"},
                                    {"DarkMode", "DarkModePadBack", "Rest"},
                                    {"DarkMode", "DarkModePadSelected", "Selected"},
                                    {"DarkMode", "DarkModePadHover", "Hover"}};
    for (const auto& f : desktop)
        ok = ok && write(folder, f.file + ".svg", document(73, 82, padFace(skinFor(f.skin), 73, 82, f.state)));
    // Tablet faces, at the pattern screen's tall pad.
    ok = ok && write(folder, "MobilePadBack.svg", document(120, 310, padFace(skinFor("Mobile"), 120, 310, "Rest")));
    ok = ok && write(folder, "MobilePadSelected.svg", document(120, 310, padFace(skinFor("Mobile"), 120, 310, "Selected")));

    // The note editor's well, darker than the pad it covers.
    for (const std::string prefix : {"", "DarkMode"})
    {
        const auto& s = skinFor(prefix);
        const std::uint32_t well = prefix.empty() ? 0xe61c1c40 : 0xe6111111;
        ok = ok && write(folder, prefix + "MidiPadBack.svg",
                         document(565, 260, rect(3, 3, 559, 254, 24, well, s.on, 4.0f)));
    }

    for (const auto& i : icons())
        ok = ok && write(folder, juce::String(i.type) + "Icon.svg", document(73, 82, icon(i, 0xffd7dbf6)));
    return ok;
}
} // namespace TQ::SvgGen
