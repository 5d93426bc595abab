#include "gui/images/Images.h"
#include "gui/base/layout/Layout.h"
#include "gui/images/ImageMaps.h"
#include "gui/images/TileCache.h"
#include "gui/skins/SolidFill.h"

#include "support/TestSupport.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>

using namespace TQ::GUI;
using namespace TQ::Test::GUI;

TEST(ImageMaps, OneDecodePerResourceAndFontKeysPerCategory)
{
    NameRecorder recorder;
    const auto info = TQ::Binaries::getBinaryInfo("GalleryChecker.png", "BinaryData");
    ASSERT_NE(info.data, nullptr);
    const auto a = TQ::Binaries::StaticImageMap::getImage(info);
    const auto b = TQ::Binaries::StaticImageMap::getImage(info);
    ASSERT_TRUE(a.isValid());
    EXPECT_EQ(a.getPixelData(), b.getPixelData());
    ImageComponent one("GalleryChecker.png"), two("GalleryChecker.png");
    EXPECT_EQ(one.image.getPixelData(), two.image.getPixelData());

    // A miss decodes nothing and is not an error of the map.
    EXPECT_FALSE(TQ::Binaries::StaticImageMap::getImage({}).isValid());

    const auto font = TQ::Binaries::StaticFontMap::getTypeface("Montserrat-SemiBold.ttf", "BinaryData");
    EXPECT_EQ(font.getTypefaceName(), "Montserrat");
    EXPECT_EQ(font.getTypefaceStyle(), "SemiBold");
    auto copy = font.withHeight(30.0f);
    EXPECT_EQ(TQ::Binaries::StaticFontMap::getTypeface("Montserrat-SemiBold.ttf").getHeight(), font.getHeight());
    // Another category is another key; a missing font falls back to JUCE's default.
    const auto missing = TQ::Binaries::StaticFontMap::getTypeface("Montserrat-SemiBold.ttf", "Elsewhere");
    EXPECT_NE(missing.getTypefaceName(), "Montserrat");
    EXPECT_TRUE(recorder.empty()) << recorder.describe();
}

TEST(ImageComponents, MissingPicturesWarnAndStayEmpty)
{
    NameRecorder recorder;
    ImageComponent raster("Nothing.png");
    SVGImage svg("Nothing.svg", "BinaryData");
    DynamicImage none({"", "BinaryData"}, 36);
    EXPECT_FALSE(raster.image.isValid());
    EXPECT_FALSE(svg.hasDrawable());
    EXPECT_EQ(none.getContent(), nullptr);
    EXPECT_EQ(none.placement, 64);
    EXPECT_EQ(recorder.warnings, (std::vector<std::string>{"Missing image Nothing.png", "Missing Resource: Nothing.svg"}));

    // The extension is compared with case: ".SVG" is a raster picture.
    DynamicImage capital({"Plus.SVG", "BinaryData"}, 64);
    EXPECT_NE(dynamic_cast<ImageComponent*>(capital.getContent()), nullptr);
    DynamicImage lower({"Plus.svg", "BinaryData"}, 64);
    EXPECT_NE(dynamic_cast<SVGImage*>(lower.getContent()), nullptr);
}

TEST(ImageComponents, SvgFillsItsBoxAndFollowsItsPlacement)
{
    NameRecorder recorder;
    SVGImage svg("GalleryWide.svg", "BinaryData"); // view box 100 x 50, filled
    ASSERT_TRUE(svg.hasDrawable()) << recorder.describe();
    svg.setBounds(0, 0, 200, 200);
    ASSERT_NE(svg.getPainter(), nullptr);
    const auto t = svg.getPainter()->transform;
    EXPECT_NEAR(t.mat00, 2.0f, 1e-5);
    EXPECT_NEAR(t.mat11, 4.0f, 1e-5);
    auto image = render(svg);
    EXPECT_GT(probe(image, 10, 10).getAlpha(), 200);
    EXPECT_GT(probe(image, 190, 190).getAlpha(), 200);

    // Centred, it keeps its aspect: 200 x 100 in the middle.
    DynamicImage dynamic({"GalleryWide.svg", "BinaryData"}, 36);
    dynamic.setBounds(0, 0, 200, 200);
    image = render(dynamic);
    EXPECT_EQ(probe(image, 100, 20).getAlpha(), 0);
    EXPECT_GT(probe(image, 100, 100).getAlpha(), 200);
    EXPECT_TRUE(recorder.empty()) << recorder.describe();
}

TEST(ImageMapTest, RendersAtTheMapScale)
{
    NameRecorder recorder;
    ImageMap::Info info;
    info.setResource("Plus.svg");
    EXPECT_FALSE(info.render(0.04f).isValid());
    const auto image = info.render(2.0f);
    EXPECT_EQ(image.getWidth(), 128);

    auto& map = ImageMap::getMap();
    map.entries["Small"].scale = 0.04f;
    map.entries["Small"].setResource("Plus.svg");
    map.setScale(1.0f);
    EXPECT_EQ(map.entries["Small"].image.getWidth(), 64);
    const auto before = map.entries["Small"].image.getPixelData();
    map.setScale(1.0f + 1e-8f); // below FLT_EPSILON: only entries without an image render
    EXPECT_EQ(map.entries["Small"].image.getPixelData(), before);
    map.setScale(2.0f);
    EXPECT_EQ(map.getImage("Small").getWidth(), 128);
    map.setScale(1.0f);
    EXPECT_TRUE(recorder.empty()) << recorder.describe();
}

namespace
{
// A picture whose parts sit at known places of its view box: a stretched
// old raster would put them elsewhere.
std::unique_ptr<juce::Drawable> quarters()
{
    const auto xml = juce::XmlDocument::parse(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
             <rect x="0" y="0" width="50" height="50" fill="#ff2040"/>
             <circle cx="75" cy="75" r="20" fill="#20a0ff" fill-opacity="0.6"/>
             <rect x="10" y="60" width="30" height="30" fill="none" stroke="#ffffff" stroke-width="3"/>
           </svg>)");
    return juce::Drawable::createFromSVG(*xml);
}

// The component drawn at a scale, as a window paints it: through a clip when
// one is given (a region being repainted), into an image of the whole or of
// `area` (display pixels; a window paints each region at its own origin).
juce::Image paintAt(juce::Component& component, float scale, juce::Rectangle<int> clip = {},
                    juce::Rectangle<int> area = {})
{
    if (area.isEmpty())
        area = {juce::roundToInt((float) component.getWidth() * scale),
                juce::roundToInt((float) component.getHeight() * scale)};
    juce::Image image(juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
    juce::Graphics g(image);
    g.setOrigin(-area.getPosition());
    g.addTransform(juce::AffineTransform::scale(scale));
    if (!clip.isEmpty())
        g.reduceClipRegion(clip);
    component.paintEntireComponent(g, true);
    return image;
}

// The picture drawn straight from its paths.
juce::Image reference(juce::Drawable& drawable, const SVGPainter& painter, float scale)
{
    juce::Image image(juce::Image::ARGB, juce::roundToInt((float) painter.getWidth() * scale),
                      juce::roundToInt((float) painter.getHeight() * scale), true);
    juce::Graphics g(image);
    g.addTransform(juce::AffineTransform::scale(scale));
    drawable.draw(g, 1.0f, painter.transform);
    return image;
}

// Premultiplied, a pixel's channels weigh as much as it covers: where the
// edge of a translucent shape leaves an alpha of 1 or 2, a rounding of that
// alpha changes its colour by half its range and nothing on the screen.
int largestDifference(const juce::Image& a, const juce::Image& b, bool premultiplied = false)
{
    EXPECT_EQ(a.getBounds(), b.getBounds());
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            auto p = probe(a, x, y), q = probe(b, x, y);
            if (premultiplied)
            {
                const auto pp = p.getPixelARGB(), qp = q.getPixelARGB();
                p = juce::Colour(pp.getRed(), pp.getGreen(), pp.getBlue(), pp.getAlpha());
                q = juce::Colour(qp.getRed(), qp.getGreen(), qp.getBlue(), qp.getAlpha());
            }
            for (auto [u, v] : {std::pair{p.getAlpha(), q.getAlpha()}, std::pair{p.getRed(), q.getRed()},
                                std::pair{p.getGreen(), q.getGreen()}, std::pair{p.getBlue(), q.getBlue()}})
                largest = juce::jmax(largest, std::abs((int) u - (int) v));
        }
    return largest;
}
} // namespace

// The regions that keep repainting are drawn from tiles rendered at the
// display's scale; after a resize or at another scale the picture is the new
// size, not a stretched old raster, and still what the paths draw.
TEST(SvgPainter, RepaintedPartsComeFromTilesThatFollowSizeAndScale)
{
    auto drawable = quarters();
    auto* composite = dynamic_cast<juce::DrawableComposite*>(drawable.get());
    ASSERT_NE(composite, nullptr);
    SVGPainter painter(composite, juce::RectanglePlacement::stretchToFit);
    struct Case
    {
        float scale;
        juce::Rectangle<int> bounds;
    };
    int renders = 0;
    for (const auto& c : {Case{1.0f, {0, 0, 300, 200}}, Case{1.0f, {0, 0, 140, 330}}, Case{2.0f, {0, 0, 140, 330}},
                          Case{2.0f, {0, 0, 60, 50}}, Case{1.0f, {0, 0, 60, 50}}})
    {
        SCOPED_TRACE(juce::String(c.scale) + " " + c.bounds.toString());
        painter.setBounds(c.bounds);
        // A whole paint renders no tile; a small region painted twice does.
        paintAt(painter, c.scale);
        EXPECT_EQ(painter.getRenders(), renders);
        const auto corner = juce::Rectangle<int>(0, 0, 20, 20);
        paintAt(painter, c.scale, corner);
        paintAt(painter, c.scale, corner);
        EXPECT_GT(painter.getRenders(), renders);
        renders = painter.getRenders();
        const auto expected = reference(*drawable, painter, c.scale);
        EXPECT_LE(largestDifference(paintAt(painter, c.scale), expected), 2) << "anti-aliasing rounding only";
        EXPECT_LE(largestDifference(paintAt(painter, c.scale, corner), paintAt(painter, c.scale, corner)), 0);
        EXPECT_LE(painter.getCachedPixels(), SVGPainter::maxCachedPixels);
    }
}

// Placed by setBoundsExact, a picture lands a fraction of a pixel off the
// display's grid and a little scaled. Its tiles are rendered at that
// fraction: copied, they show what the paths draw, seams and a translucent
// part included; a window region painted at another whole-pixel origin
// copies the same tiles; another fraction lets them go.
TEST(SvgPainter, TilesAtAFractionalPlacementShowWhatThePathsDraw)
{
    auto drawable = quarters();
    auto* composite = dynamic_cast<juce::DrawableComposite*>(drawable.get());
    ASSERT_NE(composite, nullptr);
    struct Case
    {
        float scale;
        juce::Rectangle<float> placed, moved; // the same size, another fraction
    };
    for (const auto& c : {Case{1.0f, {10.3f, 5.6f, 300.4f, 200.7f}, {10.8f, 5.1f, 300.4f, 200.7f}},
                          Case{2.0f, {10.3f, 5.6f, 300.4f, 200.7f}, {10.55f, 6.35f, 300.4f, 200.7f}},
                          Case{1.25f, {10.3f, 5.6f, 300.4f, 200.7f}, {9.9f, 5.6f, 300.4f, 200.7f}}})
    {
        SCOPED_TRACE(juce::String(c.scale) + " " + c.placed.toString());
        juce::Component parent;
        parent.setBounds(0, 0, 400, 260);
        SVGPainter painter(composite, juce::RectanglePlacement::stretchToFit);
        parent.addAndMakeVisible(painter);
        // Over the translucent circle and across the tiles' seams at each scale.
        const juce::Rectangle<int> region(200, 140, 90, 50);
        const auto check = [&]
        {
            const int renders = painter.getRenders();
            const auto fromPaths = paintAt(parent, c.scale);
            EXPECT_EQ(painter.getRenders(), renders) << "a whole paint comes from the paths";
            paintAt(parent, c.scale, region);
            paintAt(parent, c.scale, region);
            EXPECT_GT(painter.getRenders(), renders);
            // The renderer's own paths differ by up to 3 between two whole-pixel
            // origins at these placements (its float rounding of the curves).
            EXPECT_LE(largestDifference(paintAt(parent, c.scale), fromPaths, true), 3) << "anti-aliasing rounding only";
            const auto window = (region.toFloat() * c.scale).getSmallestIntegerContainer().expanded(7, 5);
            EXPECT_LE(largestDifference(paintAt(parent, c.scale, {}, window), fromPaths.getClippedImage(window), true),
                      3);
        };
        TQ::GUI::Utils::setBoundsExact(painter, c.placed);
        ASSERT_TRUE(painter.isTransformed());
        check();
        const int cached = painter.getCachedPixels();
        EXPECT_GT(cached, 0);

        TQ::GUI::Utils::setBoundsExact(painter, c.moved);
        paintAt(parent, c.scale, region);
        EXPECT_EQ(painter.getCachedPixels(), 0) << "tiles at the old fraction are let go";
        check();
    }
}

// A pad's face: opaque inside a translucent, rounded rim on every side.
std::unique_ptr<juce::Drawable> padFace()
{
    const auto xml = juce::XmlDocument::parse(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
             <rect x="4" y="4" width="92" height="92" rx="12" fill="#3050c0"
                   stroke="#ffffff" stroke-opacity="0.5" stroke-width="4"/>
           </svg>)");
    return juce::Drawable::createFromSVG(*xml);
}

// Such a tile keeps its opaque middle apart from the rim: copied, the
// pieces together still show what the paths draw, each side of the rim
// included.
TEST(SvgPainter, AnOpaqueFaceInATranslucentRimIsCopiedAsThePathsDrawIt)
{
    auto drawable = padFace();
    auto* composite = dynamic_cast<juce::DrawableComposite*>(drawable.get());
    ASSERT_NE(composite, nullptr);
    for (const float scale : {1.0f, 2.0f, 1.25f})
    {
        SCOPED_TRACE(scale);
        juce::Component parent;
        parent.setBounds(0, 0, 200, 200);
        SVGPainter painter(composite, juce::RectanglePlacement::stretchToFit);
        parent.addAndMakeVisible(painter);
        TQ::GUI::Utils::setBoundsExact(painter, {20.4f, 30.7f, 120.0f, 110.0f});
        const auto fromPaths = paintAt(parent, scale);
        for (int twice = 0; twice < 2; ++twice)
            for (int y = 0; y < 200; y += 30)
                for (int x = 0; x < 200; x += 30)
                    paintAt(parent, scale, {x, y, 30, 30});
        ASSERT_GT(painter.getRenders(), 0);
        EXPECT_LE(largestDifference(paintAt(parent, scale), fromPaths, true), 3) << "anti-aliasing rounding only";
    }
}

// A window repaints a list of regions in one paint. Copied for such a clip,
// the tiles give each region exactly the pixels that the whole picture drawn
// from the same tiles has there, and nothing outside: regions across the
// tiles' seams, at the picture's edges and a pixel wide, at whole and
// fractional scales and placements.
TEST(SvgPainter, RegionsOfAWindowClipGetTheWholePaintsPixels)
{
    auto drawable = quarters();
    auto* composite = dynamic_cast<juce::DrawableComposite*>(drawable.get());
    ASSERT_NE(composite, nullptr);
    for (const auto& [scale, placed] : {std::pair{1.0f, juce::Rectangle<float>(0.0f, 0.0f, 300.0f, 200.0f)},
                                        std::pair{2.0f, juce::Rectangle<float>(10.3f, 5.6f, 300.4f, 200.7f)},
                                        std::pair{1.25f, juce::Rectangle<float>(10.3f, 5.6f, 300.4f, 200.7f)}})
    {
        SCOPED_TRACE(juce::String(scale) + " " + placed.toString());
        juce::Component parent;
        parent.setBounds(0, 0, 400, 260);
        SVGPainter painter(composite, juce::RectanglePlacement::stretchToFit);
        parent.addAndMakeVisible(painter);
        TQ::GUI::Utils::setBoundsExact(painter, placed);
        // Every tile rendered: small regions, each painted twice.
        for (int twice = 0; twice < 2; ++twice)
            for (int y = 0; y < 260; y += 40)
                for (int x = 0; x < 400; x += 40)
                    paintAt(parent, scale, {x, y, 40, 40});
        const int renders = painter.getRenders();
        const auto whole = paintAt(parent, scale);

        // In display pixels, as a window's peer clips before it scales.
        juce::RectangleList<int> regions;
        for (const auto& r : {juce::Rectangle<int>(118, 112, 25, 37), juce::Rectangle<int>(8, 4, 50, 11),
                              juce::Rectangle<int>(362, 237, 50, 37), juce::Rectangle<int>(187, 37, 1, 150),
                              juce::Rectangle<int>(75, 187, 96, 1), juce::Rectangle<int>(250, 120, 8, 8)})
            regions.addWithoutMerging(r);
        juce::Image image(juce::Image::ARGB, whole.getWidth(), whole.getHeight(), true);
        {
            juce::Graphics g(image);
            g.reduceClipRegion(regions);
            g.addTransform(juce::AffineTransform::scale(scale));
            parent.paintEntireComponent(g, true);
        }
        EXPECT_EQ(painter.getRenders(), renders) << "the regions come from the tiles";
        int inside = 0, wrong = 0;
        for (int y = 0; y < whole.getHeight(); ++y)
            for (int x = 0; x < whole.getWidth(); ++x)
            {
                const bool in = regions.containsPoint({x, y});
                inside += in ? 1 : 0;
                const auto expected = in ? whole.getPixelAt(x, y).getARGB() : 0u;
                wrong += image.getPixelAt(x, y).getARGB() != expected ? 1 : 0;
            }
        EXPECT_GT(inside, 0);
        EXPECT_EQ(wrong, 0);
    }
}

// A picture placed at the bounds of int (a damaged layout) would need
// millions of tiles: it gets none and is drawn from its paths.
TEST(SvgPainter, APictureFarLargerThanAnyDisplayIsDrawnFromItsPaths)
{
    auto drawable = quarters();
    auto* composite = dynamic_cast<juce::DrawableComposite*>(drawable.get());
    ASSERT_NE(composite, nullptr);
    SVGPainter painter(composite, juce::RectanglePlacement::stretchToFit);
    for (const auto& bounds : {juce::Rectangle<int>(0, 0, 1 << 30, 1 << 30),
                               juce::Rectangle<int>(-(1 << 30), -(1 << 30), 1 << 30, 1 << 30)})
    {
        painter.setBounds(bounds);
        const juce::Rectangle<int> area(0, 0, 64, 64);
        for (int twice = 0; twice < 2; ++twice)
            paintAt(painter, 1.0f, area, area);
        EXPECT_EQ(painter.getRenders(), 0) << bounds.toString();
        EXPECT_EQ(painter.getCachedPixels(), 0);
    }
}

namespace
{
// Panels as a module's back holds them: an opaque ground, a translucent
// section over it, an outlined frame.
struct Panels
{
    Panels()
    {
        parent.setBounds(0, 0, 600, 400);
        parent.addAndMakeVisible(panels);
        panels.setBounds(10, 10, 580, 380);
        ground.colour = juce::Colour(0xff203040);
        section.colour = juce::Colour(0x80ff8020);
        for (auto* c : std::initializer_list<juce::Component*>{&ground, &section, &frame})
            panels.addAndMakeVisible(*c);
        ground.setBounds(panels.getLocalBounds());
        section.setBounds(30, 20, 150, 90);
        frame.setBounds(60, 70, 200, 100);
    }

    // The window's clip: regions in display pixels, across tiles' seams and
    // over the section's edges.
    static juce::RectangleList<int> regions(float scale)
    {
        juce::RectangleList<int> list;
        for (const auto& r : {juce::Rectangle<int>(20, 20, 60, 30), juce::Rectangle<int>(100, 60, 90, 80),
                              juce::Rectangle<int>(150, 150, 120, 40), juce::Rectangle<int>(250, 15, 1, 120)})
            list.addWithoutMerging((r.toFloat() * scale).getSmallestIntegerContainer());
        return list;
    }

    // A paint clipped to the regions.
    juce::Image paintRegions(float scale)
    {
        juce::Image image(juce::Image::ARGB, juce::roundToInt(600 * scale), juce::roundToInt(400 * scale), true);
        juce::Graphics g(image);
        g.reduceClipRegion(regions(scale));
        g.addTransform(juce::AffineTransform::scale(scale));
        parent.paintEntireComponent(g, true);
        return image;
    }

    juce::Component parent;
    CachedPanels panels;
    Generic::SolidFill ground{""}, section{""};
    Generic::SolidFillStroke frame{""};
};
} // namespace

int differentPixels(const juce::Image& a, const juce::Image& b)
{
    int different = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            different += a.getPixelAt(x, y).getARGB() != b.getPixelAt(x, y).getARGB() ? 1 : 0;
    return different;
}

// Repaints over the panels come from their tiles with the pixels that drawing
// them directly gives (at a fractional scale, up to the renderer's rounding of
// an edge cut by another clip); a panel that repaints itself lets its tiles
// go, and the next paint shows the change.
TEST(CachedPanels, RepaintsCopyTheDirectPixelsAndFollowAPanelsChange)
{
    for (const float scale : {1.0f, 2.0f, 1.25f})
    {
        SCOPED_TRACE(scale);
        Panels p, direct;
        const auto same = [scale](const juce::Image& a, const juce::Image& b)
        { return scale == std::round(scale) ? differentPixels(a, b) == 0 : largestDifference(a, b, true) <= 3; };
        const auto reference = direct.paintRegions(scale);
        EXPECT_EQ(direct.panels.getTiles().getRenders(), 0) << "the first paint of a tile is drawn directly";
        paintAt(p.parent, scale);
        EXPECT_EQ(p.panels.getTiles().getRenders(), 0) << "so is a whole paint";
        for (int twice = 0; twice < 2; ++twice)
            p.paintRegions(scale);
        const int renders = p.panels.getTiles().getRenders();
        EXPECT_GT(renders, 0);
        EXPECT_TRUE(same(p.paintRegions(scale), reference));
        EXPECT_EQ(p.panels.getTiles().getRenders(), renders) << "from the tiles";

        for (auto* panels : {&p, &direct})
        {
            panels->section.colour = juce::Colour(0xff40c040);
            panels->section.repaint();
        }
        const auto changed = direct.paintRegions(scale);
        EXPECT_GT(differentPixels(changed, reference), 0);
        EXPECT_TRUE(same(p.paintRegions(scale), changed));
        EXPECT_GT(p.panels.getTiles().getRenders(), renders) << "the section's tiles again";
    }
}
