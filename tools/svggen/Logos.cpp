// The word marks, our own drawings: the product's name and the maker's in
// Montserrat, in the style table's palette. Letters are turned into outline
// paths here, so the pictures look the same wherever they are drawn and read
// as the names they spell.

#include "Logos.h"

#include "Styles.h"
#include "Svg.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::SvgGen
{
namespace
{
constexpr std::uint32_t text = 0xffd7dbf6;
constexpr std::uint32_t accent = 0xff8f8fe0;

juce::Typeface::Ptr loadFont(const juce::File& fontFolder, const char* name)
{
    juce::MemoryBlock data;
    if (!fontFolder.getChildFile(name).loadFileAsData(data) || data.getSize() == 0)
        return nullptr;
    return juce::Typeface::createSystemTypefaceFor(data.getData(), data.getSize());
}

juce::String number(float v)
{
    return juce::String(v, 2);
}

// A JUCE path as SVG path data.
juce::String toSvgPath(const juce::Path& p)
{
    juce::String d;
    for (juce::Path::Iterator it(p); it.next();)
    {
        using E = juce::Path::Iterator;
        switch (it.elementType)
        {
        case E::startNewSubPath:
            d << "M" << number(it.x1) << " " << number(it.y1) << " ";
            break;
        case E::lineTo:
            d << "L" << number(it.x1) << " " << number(it.y1) << " ";
            break;
        case E::quadraticTo:
            d << "Q" << number(it.x1) << " " << number(it.y1) << " " << number(it.x2) << " " << number(it.y2) << " ";
            break;
        case E::cubicTo:
            d << "C" << number(it.x1) << " " << number(it.y1) << " " << number(it.x2) << " " << number(it.y2) << " "
              << number(it.x3) << " " << number(it.y3) << " ";
            break;
        case E::closePath:
            d << "Z ";
            break;
        }
    }
    return d.trimEnd();
}

// The letters of a word as outlines, standing on the baseline from x, with
// `tracking` (a share of the height) added between letters.
juce::GlyphArrangement letters(const juce::Font& font, const juce::String& word, float tracking)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText(font, word, 0, font.getAscent());
    for (int i = 1; i < glyphs.getNumGlyphs(); ++i)
        glyphs.moveRangeOfGlyphs(i, glyphs.getNumGlyphs() - i, font.getHeight() * tracking, 0);
    return glyphs;
}

juce::Path outline(const juce::Font& font, const juce::String& word, float tracking)
{
    juce::Path p;
    letters(font, word, tracking).createPath(p);
    return p;
}

// Moves the paths together so that their joint bounds sit centred in w x h.
void centre(std::initializer_list<juce::Path*> paths, float w, float h)
{
    juce::Rectangle<float> b;
    for (auto* p : paths)
        b = b.isEmpty() ? p->getBounds() : b.getUnion(p->getBounds());
    const auto t = juce::AffineTransform::translation(w * 0.5f - b.getCentreX(), h * 0.5f - b.getCentreY());
    for (auto* p : paths)
        p->applyTransform(t);
}

// "Tambrix": light letters with the closing "x" in the accent, 200 x 64 (the
// toolbar's, About's and the update banner's boxes are all about 3 : 1).
juce::String productLogo(const juce::Typeface::Ptr& bold)
{
    const float w = 200, h = 64;
    auto glyphs = letters(juce::Font(bold).withHeight(46.0f), "Tambrix", 0.0f);
    juce::Path name, last;
    for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
    {
        juce::Path letter;
        glyphs.getGlyph(i).createPath(letter);
        (i == glyphs.getNumGlyphs() - 1 ? last : name).addPath(letter);
    }
    centre({&name, &last}, w, h);
    return document((int) w, (int) h, path(toSvgPath(name), text) + path(toSvgPath(last), accent));
}

// "CORVANE", widely spaced, fitted into w x h (about 4.4 : 1, like the boxes
// it is shown in).
juce::Path makerWord(const juce::Typeface::Ptr& semiBold, float w, float h)
{
    auto p = outline(juce::Font(semiBold).withHeight(h * 0.62f), "CORVANE", 0.22f);
    const float scale = juce::jmin(1.0f, w * 0.94f / p.getBounds().getWidth());
    p.applyTransform(juce::AffineTransform::scale(scale));
    centre({&p}, w, h);
    return p;
}

// The tablet's square mark: the maker's initial on a rounded face.
juce::String makerMark(const Skin& skin, const juce::Typeface::Ptr& bold)
{
    const float size = 64;
    auto letter = outline(juce::Font(bold).withHeight(50.0f), "C", 0.0f);
    centre({&letter}, size, size);
    return document((int) size, (int) size,
                    rect(2, 2, size - 4, size - 4, 14, skin.surface, skin.on, 2.5f) + path(toSvgPath(letter), text));
}

bool writePng(const juce::File& file, const juce::Path& outline, float w, float h, int scale)
{
    juce::Image image(juce::Image::ARGB, int(w) * scale, int(h) * scale, true);
    {
        juce::Graphics g(image);
        g.addTransform(juce::AffineTransform::scale(float(scale)));
        g.setColour(juce::Colour(text));
        g.fillPath(outline);
    }
    file.deleteFile();
    juce::FileOutputStream out(file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream(image, out);
}
} // namespace

bool writeLogos(const juce::File& folder, const juce::File& fontFolder)
{
    // Fonts and images want the GUI side of JUCE set up.
    juce::ScopedJuceInitialiser_GUI juce;
    const auto bold = loadFont(fontFolder, "Montserrat-Bold.ttf");
    const auto semiBold = loadFont(fontFolder, "Montserrat-SemiBold.ttf");
    if (bold == nullptr || semiBold == nullptr)
        return false;
    const auto write = [&](const char* name, const juce::String& svg)
    { return folder.getChildFile(name).replaceWithText(svg, false, false, "\n"); };
    // The wide maker logo is a raster at four times its 155 x 35 box, crisp
    // at the editor's largest scale.
    const float w = 154, h = 35;
    return write("TambrixLogo.svg", productLogo(bold)) && write("CorvaneMobileLogo.svg", makerMark(skins()[2], bold)) &&
           writePng(folder.getChildFile("CorvaneLogo.png"), makerWord(semiBold, w, h), w, h, 4);
}
} // namespace TQ::SvgGen
