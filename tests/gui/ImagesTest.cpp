#include "gui/images/ImageMaps.h"
#include "gui/images/Images.h"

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
