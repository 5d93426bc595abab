// The value bars as components: pixel probes of what they paint for the
// parameter's value (fill extents, light and deep ends, the empty bipolar
// middle, the knob-like bar's unpainted corners). Dragging them is covered
// with the other sliders.

#include "editor/toolbar/widgets/ValueBars.h"

#include "../../gui/ControlsSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace TQ;
using namespace TQ::GUI::Plugins::Tambrix;

// The tests paint a bar at a chosen value and size through paint(), then probe single pixels of
// the returned picture with filled() and blue(). The fixture holds one parameter that the bars
// connect to, and paint() sets its value before each snapshot. The last test paints nothing and
// looks at a bar's child components instead.
struct Bars : ::testing::Test
{
    // Must stay above param, whose constructor takes this root's recorder.
    TQ::Test::GUI::TestRoot root;
    TQ::Test::LoggingParam param{root.recorder.calls, "Level"};

    // The bar at value v, w × h, as painted (the value text is small and
    // centred, so the probes stay off the middle).
    template <class Bar>
    juce::Image paint(float v, int w, int h)
    {
        // The bar lives only for this call and leaves root when destroyed, so a test can paint
        // several bars without them piling up.
        Bar bar{Parameters::Connector(param)};
        root.addAndMakeVisible(bar);
        bar.setBounds(0, 0, w, h);
        param.value = v;
        return bar.createComponentSnapshot(bar.getLocalBounds(), true, 1.0f);
    }
};

// Any trace of paint counts, so probes must avoid the outline and the value text as well as the
// fill's exact edge.
bool filled(const juce::Image& image, int x, int y)
{
    return image.getPixelAt(x, y).getAlpha() > 0;
}

// Serves as the measure of lightness: the light end of a fill has more blue than the deep end.
int blue(const juce::Image& image, int x, int y)
{
    return image.getPixelAt(x, y).getBlue();
}

TEST_F(Bars, APowerBarFillsFromItsBaseLightAtTheTop)
{
    const auto empty = paint<PowerBar>(0.0f, 100, 200);
    EXPECT_FALSE(filled(empty, 10, 100));
    EXPECT_FALSE(filled(empty, 10, 190));
    EXPECT_EQ(empty.getPixelAt(0, 100), juce::Colour(0xff6c6cab)) << "only the outline";

    const auto full = paint<PowerBar>(1.0f, 100, 200);
    EXPECT_TRUE(filled(full, 10, 5));
    EXPECT_TRUE(filled(full, 10, 195));
    EXPECT_GT(blue(full, 10, 5), blue(full, 10, 195));

    // A quarter of 200 pixels is 50, so the fill's edge lies at y = 150, between the two probes.
    const auto quarter = paint<PowerBar>(0.25f, 100, 200);
    EXPECT_TRUE(filled(quarter, 10, 160));
    EXPECT_FALSE(filled(quarter, 10, 140));
}

TEST_F(Bars, AHorizontalPowerBarFillsToTheRight)
{
    // Half of 200 puts the edge at x = 100, with a probe 10 pixels to each side.
    const auto half = paint<HorizontalPowerBar>(0.5f, 200, 100);
    EXPECT_TRUE(filled(half, 90, 10));
    EXPECT_FALSE(filled(half, 110, 10));
    const auto full = paint<HorizontalPowerBar>(1.0f, 200, 100);
    EXPECT_GT(blue(full, 195, 10), blue(full, 5, 10)) << "light at the far end";
}

TEST_F(Bars, BipolarBarsAreEmptyAtTheMiddleAndFillFromIt)
{
    const auto still = paint<BipolarPowerBar>(0.5f, 100, 200);
    EXPECT_FALSE(filled(still, 10, 60));
    EXPECT_FALSE(filled(still, 10, 140));
    // 0.75 is halfway from the middle to the top: the fill runs from y = 100 up to y = 50, and the
    // lower half stays empty.
    const auto up = paint<BipolarPowerBar>(0.75f, 100, 200);
    EXPECT_TRUE(filled(up, 10, 55)) << "up to a quarter of the height from the top";
    EXPECT_FALSE(filled(up, 10, 45));
    EXPECT_FALSE(filled(up, 10, 110));
    EXPECT_GT(blue(up, 10, 52), blue(up, 10, 98)) << "deep at the centre";

    // Both horizontal bars must pass the same probes; only the outline colour expected at the end
    // depends on which one is painted.
    for (auto bar : {0, 1})
    {
        const auto image = [&](float v) {
            return bar == 0 ? paint<BipolarHorizontalPowerBar>(v, 200, 100) : paint<BipolarHorizontalWhiteBar>(v, 200, 100);
        };
        const auto middle = image(0.5f);
        EXPECT_FALSE(filled(middle, 60, 10));
        EXPECT_FALSE(filled(middle, 140, 10));
        // At 0 the fill covers x = 0 to 100, at 1 it covers 100 to 200; 105 and 95 lie just across
        // the middle.
        const auto left = image(0.0f);
        EXPECT_TRUE(filled(left, 5, 10));
        EXPECT_FALSE(filled(left, 105, 10));
        EXPECT_GT(blue(left, 5, 10), blue(left, 95, 10)) << "light at the end the value points to";
        const auto right = image(1.0f);
        EXPECT_TRUE(filled(right, 195, 10));
        EXPECT_FALSE(filled(right, 95, 10));
        EXPECT_EQ(middle.getPixelAt(0, 50), juce::Colour(bar == 0 ? 0xff6c6cab : 0xffffffff))
            << "the swing bar differs only in its white outline";
    }
}

TEST_F(Bars, TheKnobishSliderFillsItsCircleAndNeverItsCorners)
{
    for (float v : {0.5f, 1.0f})
    {
        const auto knob = paint<KnobishSlider>(v, 100, 100);
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{{1, 1}, {98, 1}, {1, 98}, {98, 98}})
            EXPECT_FALSE(filled(knob, x, y)) << v << " at " << x << ", " << y;
        // (30, 80) and (30, 20) mirror each other about the middle, both about 36 pixels from the
        // centre and so inside the circle of radius 50. At 0.5 only the lower one is painted, at 1
        // both are.
        EXPECT_TRUE(filled(knob, 30, 80));
        EXPECT_EQ(filled(knob, 30, 20), v == 1.0f) << "half fills the lower half";
    }
}

TEST_F(Bars, AllMouseInputGoesToTheInvisibleSlider)
{
    PowerBar bar{Parameters::Connector(param)};
    root.addAndMakeVisible(bar);
    bar.setBounds(0, 0, 100, 200);
    // The middle is where the value text is drawn, so this also shows that the label does not take
    // the mouse.
    EXPECT_EQ(bar.getComponentAt(50, 100), bar.slider.get());
    EXPECT_EQ(bar.slider->getBounds(), bar.getLocalBounds());
    EXPECT_EQ(bar.label.colour, juce::Colour(0xffd7dbf6));
    EXPECT_FLOAT_EQ(bar.label.relativeHeight, 0.018f);
    HorizontalPowerBar horizontal{Parameters::Connector(param)};
    EXPECT_NE(dynamic_cast<GUI::TransparentSliderHorizontal*>(horizontal.slider.get()), nullptr);
    EXPECT_EQ(dynamic_cast<GUI::TransparentSliderHorizontal*>(bar.slider.get()), nullptr);
}
} // namespace
