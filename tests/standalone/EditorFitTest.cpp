/*
 * Tests fitEditorSize and centreIn against a constrainer set up with the size limits and aspect
 * ratio. One test compares fitted sizes with a table, one feeds each result back to the same
 * constrainer, and one checks where the fitted rectangle lands in its area.
 */
#include "standalone/window/EditorFit.h"

#include <gtest/gtest.h>

using namespace TQ::GUI::Standalone;

namespace
{
// The instrument's rules: 960 x 540 up to 3840 x 2160 on 16:9.
struct ProductRules : juce::ComponentBoundsConstrainer
{
    ProductRules()
    {
        setSizeLimits(960, 540, 3840, 2160);
        setFixedAspectRatio(960.0 / 540.0);
    }
};
} // namespace

// At 16:9 a width of 1000 allows a height of 562.5, which is cut to 562. A height of 562 allows a
// width of 999.1, so 1001 x 562 gives 999.
TEST(EditorFit, TheLargestAllowedSizeInsideTheArea)
{
    struct Case
    {
        juce::Point<int> area, size;
    };
    const std::vector<Case> cases{
        {{1280, 720}, {1280, 720}},
        // Off the ratio: the short side decides.
        {{1000, 700}, {1000, 562}},
        {{1000, 562}, {1000, 562}},
        {{1400, 720}, {1280, 720}},
        {{1001, 562}, {999, 562}},
        // Never below the rules' minimum nor above their maximum.
        {{958, 515}, {960, 540}},
        {{500, 281}, {960, 540}},
        {{5000, 3000}, {3840, 2160}},
    };
    ProductRules rules;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.area.toString());
        EXPECT_EQ(fitEditorSize(rules, c.area), c.size);
    }
}

TEST(EditorFit, TheRulesKeepTheSizeTheyAreGiven)
{
    ProductRules rules;
    for (int width = 960; width <= 2000; width += 7)
        for (int height : {540, 561, 600, 777, 1125})
        {
            // A wide, low area is limited by its height: 1996 x 540 gives 960 x 540.
            const auto size = fitEditorSize(rules, {width, height});
            juce::Rectangle<int> b(0, 0, size.x, size.y);
            // checkBounds edits b in place, so an unchanged b shows that the constrainer had
            // nothing to correct.
            rules.checkBounds(b, b, b, false, false, false, false);
            ASSERT_EQ(b.getWidth(), size.x) << width << "x" << height;
            ASSERT_EQ(b.getHeight(), size.y) << width << "x" << height;
            ASSERT_LE(size.x, juce::jmax(960, width));
            ASSERT_LE(size.y, juce::jmax(540, height));
        }
}

TEST(EditorFit, CentredOrFromTheCornerWhenLarger)
{
    // The spare height is 700 - 563 = 137; half of it, cut to 68, plus the area's top of 28 gives
    // 96.
    EXPECT_EQ(centreIn({0, 28, 1000, 700}, {1000, 563}), juce::Rectangle<int>(0, 96, 1000, 563));
    // Centring would give negative offsets here, so the corner stays at the area's origin.
    EXPECT_EQ(centreIn({0, 0, 958, 515}, {960, 540}), juce::Rectangle<int>(0, 0, 960, 540));
}
