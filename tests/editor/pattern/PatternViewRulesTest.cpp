// The pattern views' decisions: size modes at their thresholds, the lines a
// timeline draws, scroll thumbs, wheel steps, the shown pattern and the
// export name.

#include "editor/pattern/PatternViewRules.h"

#include "sequencer/playback/LiveSlots.h"

#include <gtest/gtest.h>

using namespace TQ::GUI::Plugins::Tambrix::PatternViews;
using TQ::Sequencer::Modifiers::Bar;
using TQ::Sequencer::Modifiers::Bars;

// Each threshold is tried exactly on its value and half a unit above. A size equal to a threshold
// still gets the higher mode number, so the comparisons must stay strict: 80 gives header mode 2
// and 80.5 gives 1. Mode 0 belongs to the largest sizes and 3 to the smallest.
TEST(PatternViewRules, SizeModesSwitchAtTheirThresholds)
{
    struct Case
    {
        float size;
        bool tablet;
        int header, lane;
    };
    // Reference 1000: header thresholds 20, 80, 240 (tablet 300); lane
    // thresholds 40, 50, 120 (tablet 60, 80, 120).
    const Case cases[] = {
        {20.0f, false, 3, 3},  {20.5f, false, 2, 3},  {40.0f, false, 2, 3},  {40.5f, false, 2, 2},
        {50.0f, false, 2, 2},  {50.5f, false, 2, 1},  {80.0f, false, 2, 1},  {80.5f, false, 1, 1},
        {120.0f, false, 1, 1}, {120.5f, false, 1, 0}, {240.0f, false, 1, 0}, {240.5f, false, 0, 0},
        {60.0f, true, 2, 3},   {60.5f, true, 2, 2},   {80.0f, true, 2, 2},   {80.5f, true, 1, 1},
        {300.0f, true, 1, 0},  {300.5f, true, 0, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(getHeaderSizeMode(c.size, 1000.0f, c.tablet), c.header) << c.size << (c.tablet ? " tablet" : "");
        EXPECT_EQ(getLaneSizeMode(c.size, 1000.0f, c.tablet), c.lane) << c.size << (c.tablet ? " tablet" : "");
    }
}

TEST(PatternViewRules, TimelinesDrawBarAndBeatLinesByTheBarsShares)
{
    // Flattens the lines to pairs so that a whole list compares at once. Exact equality holds here
    // because quarters have exact binary values; the mixed bars below need a tolerance.
    const auto positions = [](const Bars& bars, bool beats)
    {
        std::vector<std::pair<double, bool>> result;
        for (const auto& l : getTimelineLines(bars, beats))
            result.push_back({l.position, l.bar});
        return result;
    };
    using Lines = std::vector<std::pair<double, bool>>;
    EXPECT_EQ(positions(Bars{Bar{}}, true),
              (Lines{{0.0, true}, {0.25, false}, {0.5, false}, {0.75, false}, {1.0, true}}));
    EXPECT_EQ(positions(Bars{Bar{}}, false), (Lines{{0.0, true}, {1.0, true}}));
    // With no bars there is still the line at 0, so the list is not empty.
    EXPECT_EQ(positions(Bars{}, true), (Lines{{0.0, true}}));

    // 4/4 and 3/8: 4 + 1.5 beats.
    const Bars mixed{Bar{4, 4}, Bar{3, 8}};
    const auto lines = getTimelineLines(mixed, true);
    // Four beats, three beats and the closing bar line make eight.
    ASSERT_EQ(lines.size(), 8u);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(lines[std::size_t(k)].position, k / 5.5, 1e-12);
    // A beat of the 3/8 bar is an eighth, half the length of a quarter, so its second line lies at
    // 4.5 / 5.5, about 0.818.
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(lines[std::size_t(4 + k)].position, (4.0 + 0.5 * k) / 5.5, 1e-12);
    EXPECT_NEAR(lines.back().position, 1.0, 1e-12);
    const auto fractions = getBarFractions(mixed);
    EXPECT_NEAR(fractions[0] / fractions[1], 4.0 / 1.5, 1e-12);

    // The line width grows with the zoomed width up to 1 % of the reference.
    EXPECT_FLOAT_EQ(getTimelineLineWidth(1000.0f, 1920.0f), 2.0f);
    EXPECT_FLOAT_EQ(getTimelineLineWidth(16000.0f, 1920.0f), 19.2f);
}

TEST(PatternViewRules, ThumbsShowTheShareInViewWhereTheViewIs)
{
    struct Case
    {
        bool horizontal;
        float factor, position;
        juce::Rectangle<float> thumb;
    };
    // The thumb is 1 / factor long and travels over the rest. Horizontally, factor 10 at position
    // 1 starts at 0.9. Vertically, position 1 is the top, so factor 7 at position 0 starts at 6/7.
    // At factor 1 there is nothing to travel and the position 0.7 has no effect.
    const Case cases[] = {
        {true, 1.0f, 0.7f, {0.0f, 0.0f, 1.0f, 1.0f}},  {true, 10.0f, 0.0f, {0.0f, 0.0f, 0.1f, 1.0f}},
        {true, 10.0f, 1.0f, {0.9f, 0.0f, 0.1f, 1.0f}}, {false, 7.0f, 1.0f, {0.0f, 0.0f, 1.0f, 1.0f / 7.0f}},
        {false, 7.0f, 0.0f, {0.0f, 6.0f / 7.0f, 1.0f, 1.0f / 7.0f}},
    };
    for (const auto& c : cases)
    {
        const auto r = getThumbArea(c.horizontal, c.factor, c.position);
        EXPECT_NEAR(r.getX(), c.thumb.getX(), 1e-6);
        EXPECT_NEAR(r.getY(), c.thumb.getY(), 1e-6);
        EXPECT_NEAR(r.getWidth(), c.thumb.getWidth(), 1e-6);
        EXPECT_NEAR(r.getHeight(), c.thumb.getHeight(), 1e-6);
    }
}

TEST(PatternViewRules, TheShownPatternStaysInTheList)
{
    TQ::Sequencer::LiveSlots live;
    // With three patterns the index is clamped to 0…2, so 7 shows the last one and negative values
    // the first.
    const std::pair<int, int> cases[] = {{0, 0}, {2, 2}, {7, 2}, {-1, 0}, {-100, 0}};
    for (const auto& [current, shown] : cases)
    {
        live.current = current;
        EXPECT_EQ(getShownPatternIndex(live, 3), shown) << current;
    }
    // A request does not change what is shown until it plays.
    live.current = 1;
    live.requested = 2;
    EXPECT_EQ(getShownPatternIndex(live, 3), 1);
    live.multiSeq = true;
    live.multiSeqCurrent = 9;
    // The 9 is clamped like the others, to the last of three patterns.
    EXPECT_EQ(getShownPatternIndex(live, 3), 2);
}

TEST(PatternViewRules, WheelAndBrushesAndExportNames)
{
    // Sideways movement changes its sign and vertical movement keeps it. With the flag set, the
    // vertical movement scrolls sideways unchanged, the wheel's own sideways part is dropped and
    // nothing scrolls vertically.
    EXPECT_EQ(getWheelSteps(0.2f, 0.3f, false).horizontal, -0.2f);
    EXPECT_EQ(getWheelSteps(0.2f, 0.3f, false).vertical, 0.3f);
    EXPECT_EQ(getWheelSteps(0.2f, 0.3f, true).horizontal, 0.3f);
    EXPECT_EQ(getWheelSteps(0.2f, 0.3f, true).vertical, 0.0f);

    for (int brush = 0; brush < 12; ++brush)
        EXPECT_EQ(isLaneBrush(brush), brush == 2 || (brush >= 5 && brush <= 9)) << brush;

    // Both kinds of path separator become dashes, so the name stays a single file name. A name of
    // ".." or an empty one falls back to "Pattern".
    EXPECT_EQ(getExportFileName("Verse/Chorus\\A"), "Verse-Chorus-A.mid");
    EXPECT_EQ(getExportFileName(".."), "Pattern.mid");
    EXPECT_EQ(getExportFileName(""), "Pattern.mid");
    EXPECT_EQ(getExportFileName("../up"), "..-up.mid");
}
