// Value bars by pixel probes: how far the fill reaches, which end is light,
// the empty bipolar middle and the knob-like bar's unpainted corners.

#include "editor/toolbar/widgets/BarFill.h"

#include <gtest/gtest.h>

namespace
{
using namespace TQ::GUI::Plugins::Tambrix;
using BarFill::Kind;

// Width and height differ, so a fill measured along the wrong axis lands on the wrong side of the
// probes below.
constexpr int W = 100;
constexpr int H = 200;

juce::Image render(Kind kind, float v, bool dark = false, int w = W, int h = H)
{
    // The image starts fully transparent, so a pixel with alpha was put there by the bar. compute
    // and paint must be given the same size, as the fill is worked out before it is drawn.
    juce::Image image(juce::Image::ARGB, w, h, true);
    juce::Graphics g(image);
    BarFill::paint(g, BarFill::compute(kind, v, float(w), float(h), dark), {0.0f, 0.0f, float(w), float(h)});
    return image;
}

bool filled(const juce::Image& image, int x, int y)
{
    return image.getPixelAt(x, y).getAlpha() > 0;
}

// Brightness of the blue channel: the light end is 0xff, the deep end 0x56.
int blue(const juce::Image& image, int x, int y)
{
    return image.getPixelAt(x, y).getBlue();
}

TEST(BarFill, UnipolarBarsFillFromTheirBase)
{
    const auto empty = render(Kind::vertical, 0.0f);
    // The probe is the centre of the bar, well away from the outline that is drawn even at zero.
    EXPECT_FALSE(filled(empty, W / 2, H / 2));
    EXPECT_TRUE(filled(empty, 0, H / 2)) << "the outline is drawn";

    const auto full = render(Kind::vertical, 1.0f);
    EXPECT_TRUE(filled(full, W / 2, 5));
    EXPECT_TRUE(filled(full, W / 2, H - 5));
    EXPECT_GT(blue(full, W / 2, 5), blue(full, W / 2, H - 5)) << "light at the top, deep at the base";

    const auto quarter = render(Kind::vertical, 0.25f);
    // A quarter of 200 rows is 50, so the fill covers y 150 to 200: the probe at 190 is inside and
    // the one at 140 is outside.
    EXPECT_TRUE(filled(quarter, W / 2, H - 10));
    EXPECT_FALSE(filled(quarter, W / 2, H - 60));

    const auto right = render(Kind::horizontal, 0.5f);
    // Half of 100 columns is 50, so x 10 is filled and x 60 is not.
    EXPECT_TRUE(filled(right, 10, H / 2));
    EXPECT_FALSE(filled(right, 60, H / 2));
    const auto fullRight = render(Kind::horizontal, 1.0f);
    EXPECT_GT(blue(fullRight, W - 5, H / 2), blue(fullRight, 5, H / 2));
}

TEST(BarFill, BipolarBarsAreEmptyInTheMiddleAndFillTowardsTheValue)
{
    for (auto kind : {Kind::bipolarVertical, Kind::bipolarHorizontal, Kind::bipolarHorizontalWhite})
    {
        const auto middle = render(kind, 0.5f);
        // The two probes sit diagonally on either side of the centre, so a fill that grew in
        // either direction along either axis would show up in one of them.
        EXPECT_FALSE(filled(middle, W / 2 - 3, H / 2 - 3));
        EXPECT_FALSE(filled(middle, W / 2 + 3, H / 2 + 3));
    }
    const auto up = render(Kind::bipolarVertical, 0.75f);
    // The fill runs from the centre at y 100 up to (1 - 0.75) * 200 = 50. So 60 is filled, while
    // 40 (past the value) and 110 (below the centre) are not.
    EXPECT_TRUE(filled(up, W / 2, 60));
    EXPECT_FALSE(filled(up, W / 2, 40)) << "a quarter of the height from the top stays empty";
    EXPECT_FALSE(filled(up, W / 2, 110));
    EXPECT_GT(blue(up, W / 2, 55), blue(up, W / 2, 95)) << "dark at the centre";

    const auto down = render(Kind::bipolarVertical, 0.0f);
    // Zero is the far end of a bipolar bar, not an empty one: the whole lower half, y 100 to 200,
    // is filled.
    EXPECT_TRUE(filled(down, W / 2, H - 5));
    EXPECT_FALSE(filled(down, W / 2, 90));

    const auto left = render(Kind::bipolarHorizontal, 0.25f);
    // The value lies at x 25 and the centre at 50, so only 30 falls between them.
    EXPECT_TRUE(filled(left, 30, H / 2));
    EXPECT_FALSE(filled(left, 20, H / 2));
    EXPECT_FALSE(filled(left, 60, H / 2));
}

TEST(BarFill, TheWhiteBarDiffersOnlyInItsOutline)
{
    const auto white = render(Kind::bipolarHorizontalWhite, 0.8f);
    const auto plain = render(Kind::bipolarHorizontal, 0.8f);
    // At 0.8 the fill lies right of the centre, so column 0 shows the outline alone.
    EXPECT_EQ(white.getPixelAt(0, H / 2), juce::Colours::white);
    EXPECT_EQ(plain.getPixelAt(0, H / 2), juce::Colour(BarFill::outline));
    EXPECT_EQ(white.getPixelAt(80, H / 2), plain.getPixelAt(80, H / 2));
}

TEST(BarFill, TheKnobishBarFillsTheLowerHalfOfItsCircleAndNeverItsCorners)
{
    const auto half = render(Kind::knobish, 0.5f, false, 200, 200);
    EXPECT_TRUE(filled(half, 100, 150));
    EXPECT_FALSE(filled(half, 100, 60));
    // A point 2 pixels in from both edges is about 139 from the centre, well outside the circle's
    // radius of about 100.
    for (auto [x, y] : {std::pair{2, 2}, {197, 2}, {2, 197}, {197, 197}})
        EXPECT_FALSE(filled(half, x, y)) << x << ", " << y;
    const auto full = render(Kind::knobish, 1.0f, true, 200, 200);
    EXPECT_FALSE(filled(full, 2, 2));
    EXPECT_EQ(full.getPixelAt(100, 1).getBlue(), 0x6e) << "dark skin outline";
}

TEST(BarFill, ValuesOutsideTheRangeAreLimited)
{
    EXPECT_EQ(BarFill::compute(Kind::vertical, 2.0f, W, H, false).area,
              BarFill::compute(Kind::vertical, 1.0f, W, H, false).area);
    // A negative value counts as zero, which leaves an empty area and not one of negative width.
    EXPECT_TRUE(BarFill::compute(Kind::horizontal, -1.0f, W, H, false).area.isEmpty());
}
} // namespace
