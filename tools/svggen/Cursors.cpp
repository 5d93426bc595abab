/*
 * Draws the brush cursors as SVG text and renders them to 128 x 128 PNG files with a transparent
 * background. For each entry of cursorPictures(), findGlyph fetches the line drawing, cursorSvg
 * places it on a badge beside the arrow, and JUCE parses and rasterises the result. The first skin
 * colours them all. The first failure ends the run, and pictures already written stay in the
 * folder.
 */
#include "Cursors.h"

#include "Styles.h"
#include "Svg.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::SvgGen
{
namespace
{
// The tables are searched in order, so a cursor glyph wins over a product or general glyph of the
// same name.
const Glyph* findGlyph(const std::string& name)
{
    for (const std::vector<Glyph>* table : {&cursorGlyphs(), &productGlyphs(), &glyphs()})
        for (const auto& g : *table)
            if (g.name == name)
                return &g;
    return nullptr;
}

// A 64-unit picture: the arrow with its tip at (8, 8), the badge at the
// lower right. The cursor shows it at a quarter of that size, so the tip is
// its hot spot (2, 2).
juce::String cursorSvg(const Glyph& glyph, const Skin& skin)
{
    juce::String body;
    body << "  <path d=\"M8,8 L8,40 L16,32 L22,45 L28,42 L22,30 L33,30 Z\" fill=\"" << hex(skin.glyph)
         << "\" stroke=\"" << hex(skin.window) << "\" stroke-width=\"3\" stroke-linejoin=\"round\"/>\n";
    body << "  <rect x=\"30\" y=\"30\" width=\"31\" height=\"31\" rx=\"" << juce::String(skin.radius * 1.5f, 2)
         << "\" fill=\"" << hex(skin.on) << "\" stroke=\"" << hex(skin.window) << "\" stroke-width=\"2.5\"/>\n";
    // Enlarges the 24-unit glyph grid to 27 units, from 32 to 59, which centres it on the badge
    // spanning 30 to 61. The stroke width is divided by k below, so the scaling does not thicken
    // the lines.
    const float k = 27.0f / 24.0f;
    body << "  <g transform=\"translate(32 32) scale(" << juce::String(k, 4) << ")\">\n";
    for (const auto& line : glyph.lines)
        body << "    <polyline points=\"" << line << "\" fill=\"none\" stroke=\"" << hex(skin.glyph)
             << "\" stroke-width=\"" << juce::String(skin.strokeWidth * 1.2f / k, 2)
             << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
    body << "  </g>\n";
    return document(64, 64, body);
}
} // namespace

bool writeCursorPictures(const juce::File& folder)
{
    // Has to outlive every drawable and image made in the loop.
    juce::ScopedJuceInitialiser_GUI juceForDrawables;
    const auto& skin = skins().front();
    for (const auto& c : cursorPictures())
    {
        const auto* glyph = findGlyph(c.glyph);
        if (glyph == nullptr)
            return false;
        auto xml = juce::parseXML(cursorSvg(*glyph, skin));
        auto drawable = xml ? juce::Drawable::createFromSVG(*xml) : nullptr;
        if (drawable == nullptr)
            return false;
        // Twice the drawing's size, so the cursor stays crisp at scale 2.
        juce::Image image(juce::Image::ARGB, 128, 128, true);
        {
            // The inner block ends the Graphics, and with it the drawing, before the image is
            // encoded.
            juce::Graphics g(image);
            drawable->drawWithin(g, image.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
        }
        const auto file = folder.getChildFile(juce::String(c.file) + ".png");
        // The stream would otherwise append the new PNG to the old one.
        file.deleteFile();
        juce::FileOutputStream out(file);
        if (!out.openedOk() || !juce::PNGImageFormat().writeImageToStream(image, out))
            return false;
    }
    return true;
}
} // namespace TQ::SvgGen
