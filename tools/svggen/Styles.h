#pragma once

// The style table every generated picture is drawn from: one palette per
// skin, one stroke and corner family, the glyphs and the state sets. A new
// picture is a row here, never a hand-copied file.

#include <cstdint>
#include <string>
#include <vector>

namespace TQ::SvgGen
{
// One variant of the look; its prefix starts the file names ("" light,
// "DarkMode", "Mobile").
struct Skin
{
    std::string prefix;
    std::uint32_t window;  // panel fill behind a button
    std::uint32_t surface; // a button's face at rest
    std::uint32_t hover;   // a button's face under the pointer
    std::uint32_t pressed; // a button's face while held
    std::uint32_t on;      // a lit button's face
    std::uint32_t stroke;  // outlines
    std::uint32_t glyph;   // glyphs and text
    float strokeWidth;     // glyph strokes, in units of the 24-unit grid
    float outlineWidth;    // button outlines
    float radius;          // button corners
};

// The palette: windows 0xff282858, stroke 0xff323262, text 0xffd7dbf6; the
// dark skin's 0xff191919 and 0xff232323. The tablet's strokes are heavier so
// that they read at arm's length.
inline const std::vector<Skin>& skins()
{
    static const std::vector<Skin> table{
        {"", 0xff282858, 0xff30306a, 0xff3a3a7c, 0xff22224c, 0xff6969ac, 0xff323262, 0xffd7dbf6, 2.0f, 1.5f, 4.0f},
        {"DarkMode", 0xff191919, 0xff232323, 0xff2d2d2d, 0xff1c1c1c, 0xff4a4a6e, 0xff323232, 0xffd7dbf6, 2.0f, 1.5f,
         4.0f},
        {"Mobile", 0xff282858, 0xff30306a, 0xff3a3a7c, 0xff22224c, 0xff6969ac, 0xff323262, 0xffd7dbf6, 2.5f, 2.0f,
         5.0f},
    };
    return table;
}

// A glyph on the 24 x 24 grid: stroked polylines (round caps and joins), each
// "x1,y1 x2,y2 ...".
struct Glyph
{
    std::string name;
    std::vector<std::string> lines;
};

inline const std::vector<Glyph>& glyphs()
{
    static const std::vector<Glyph> table{
        {"Plus", {"6,12 18,12", "12,6 12,18"}},
        {"Minus", {"6,12 18,12"}},
        {"ArrowUp", {"7,14.5 12,9.5 17,14.5"}},
        {"ArrowDown", {"7,9.5 12,14.5 17,9.5"}},
        {"ArrowLeft", {"14.5,7 9.5,12 14.5,17"}},
        {"ArrowRight", {"9.5,7 14.5,12 9.5,17"}},
        {"Check", {"6.5,12.5 10.5,16.5 17.5,8"}},
        {"Close", {"7.5,7.5 16.5,16.5", "16.5,7.5 7.5,16.5"}},
    };
    return table;
}

// Buttons drawn as a rounded face with a glyph, one file per state:
// <prefix><name><state>.svg with the states of `states()`.
struct ButtonSet
{
    std::string name;
    std::string glyph;
};

inline const std::vector<std::string>& states()
{
    static const std::vector<std::string> table{"OnNormal", "OffNormal", "OnHover", "OffHover", "OnPressed",
                                                 "OffPressed"};
    return table;
}

inline const std::vector<ButtonSet>& buttonSets()
{
    static const std::vector<ButtonSet> table{
        {"PlusButton", "Plus"},
        {"MinusButton", "Minus"},
    };
    return table;
}
} // namespace TQ::SvgGen
