#include "gui/meters/CPUMeterDisplay.h"
#include "gui/meters/MeterBar.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace TQ;

TEST(MeterReader, CubeRootInstantRiseSmoothFall)
{
    Audio::LevelMeterSource source;
    {
        GUI::Visualizers::MeterReader reader(source);
        EXPECT_EQ(source.readers.load(), 1);

        source.set(0.125f, 0.0f);
        reader.tick();
        reader.tick();
        EXPECT_NEAR(reader.getLevel(), 0.5f, 1e-6);

        source.set(0.0f, 0.0f);
        reader.tick();
        source.set(1.0f, 1.0f);
        reader.tick();
        EXPECT_LT(reader.getLevel(), 1.0f);
        reader.tick();
        EXPECT_FLOAT_EQ(reader.getLevel(), 1.0f); // full on the second tick

        source.set(0.0f, 0.0f);
        reader.tick();
        EXPECT_FLOAT_EQ(reader.getLevel(), 1.0f);
        for (int n = 2; n <= 20; ++n)
        {
            reader.tick();
            EXPECT_NEAR(reader.getLevel(), std::pow(0.95f, (float) (n - 1)), 1e-4) << n;
        }
    }
    EXPECT_EQ(source.readers.load(), 0);
}

TEST(MeterReader, StartsEmptyAndBroadcastsOnlyChanges)
{
    Audio::LevelMeterSource source;
    source.set(1.0f, 1.0f);
    GUI::Visualizers::MeterReader reader(source);
    EXPECT_EQ(reader.getLevel(), 0.0f);
    int changes = 0;
    Events::Listener l(reader.broadcaster, [&] { ++changes; });
    source.set(0.0f, 0.0f);
    reader.tick();
    reader.tick();
    EXPECT_EQ(changes, 0);
}

// The louder channel by default; a reader given a channel shows that one.
TEST(MeterReader, ReadsTheLouderOrItsOwnChannel)
{
    Audio::LevelMeterSource source;
    GUI::Visualizers::MeterReader both(source), left(source, 0), right(source, 1);
    EXPECT_EQ(source.readers.load(), 3);
    source.set(0.125f, 0.001f);
    for (auto* r : {&both, &left, &right})
    {
        r->tick();
        r->tick();
    }
    EXPECT_NEAR(both.getLevel(), 0.5f, 1e-6);
    EXPECT_NEAR(left.getLevel(), 0.5f, 1e-6);
    EXPECT_NEAR(right.getLevel(), 0.1f, 1e-6);
}

TEST(MeterBar, RedTopGreenBottomAndFillsFromBelow)
{
    Audio::LevelMeterSource source;
    GUI::Visualizers::MeterBar bar(source);
    bar.setSize(10, 100);
    source.set(1.0f, 0.0f);
    bar.getReader().tick();
    bar.getReader().tick();

    juce::Image full(juce::Image::ARGB, 10, 100, true);
    {
        juce::Graphics g(full);
        bar.paintEntireComponent(g, false);
    }
    const auto top = full.getPixelAt(5, 3), bottom = full.getPixelAt(5, 97);
    EXPECT_GT(top.getRed(), 200);
    EXPECT_LT(top.getGreen(), 60);
    EXPECT_LT(bottom.getRed(), 30);
    EXPECT_GT(bottom.getGreen(), 100);

    // A low level shows only the green bottom of the same gradient.
    source.set(0.001f, 0.0f); // cube root 0.1
    for (int i = 0; i < 200; ++i)
        bar.getReader().tick();
    EXPECT_NEAR(bar.getFillRect().getY(), 90.0f, 0.5f);
    juce::Image low(juce::Image::ARGB, 10, 100, true);
    {
        juce::Graphics g(low);
        bar.paintEntireComponent(g, false);
    }
    EXPECT_EQ(low.getPixelAt(5, 50).getAlpha(), 0);
    EXPECT_GT(low.getPixelAt(5, 97).getGreen(), 100);

    bar.isHorizontal = true;
    EXPECT_NEAR(bar.getFillRect().getWidth(), 1.0f, 0.05f);
}

// The edge lies on the display's pixels, and a move redraws only the band it
// crossed (with the rounded corners and a pixel either side).
TEST(MeterEdge, SnapsToPixelsAndRedrawsTheBandCrossed)
{
    using GUI::Visualizers::MeterEdge;
    EXPECT_EQ(MeterEdge::at(0.5f, 100.0f, 1.0f, false), 50.0f);
    EXPECT_EQ(MeterEdge::at(0.504f, 100.0f, 1.0f, false), 50.0f);
    EXPECT_EQ(MeterEdge::at(0.504f, 100.0f, 2.0f, false), 49.5f);
    EXPECT_EQ(MeterEdge::at(1.5f, 100.0f, 1.0f, false), 0.0f);
    EXPECT_EQ(MeterEdge::at(0.25f, 40.0f, 1.0f, true), 10.0f);

    const juce::Rectangle<int> bar(0, 0, 8, 100);
    EXPECT_TRUE(MeterEdge::changed(50.0f, 50.0f, bar, false).isEmpty());
    EXPECT_EQ(MeterEdge::changed(50.0f, 53.0f, bar, false), juce::Rectangle<int>(0, 47, 8, 9));
    EXPECT_EQ(MeterEdge::changed(53.0f, 50.0f, bar, false), juce::Rectangle<int>(0, 47, 8, 9));
    EXPECT_EQ(MeterEdge::changed(1.0f, 99.0f, bar, false), bar);
    EXPECT_EQ(MeterEdge::changed(10.0f, 12.0f, juce::Rectangle<int>(0, 0, 40, 6), true),
              juce::Rectangle<int>(7, 0, 8, 6));
}

// A falling meter repaints only when its edge reaches another pixel, and then
// only that band; what it draws is the snapped edge's fill.
TEST(MeterBar, RepaintsOnlyTheBandItsEdgeCrosses)
{
    Audio::LevelMeterSource source;
    GUI::Visualizers::MeterBar bar(source);
    bar.setSize(10, 20); // a short bar: a fall crosses few pixels
    source.set(1.0f, 0.0f);
    bar.getReader().tick();
    bar.getReader().tick();
    const int afterRise = bar.getRepaints();
    EXPECT_GE(afterRise, 1);
    EXPECT_EQ(bar.getFillRect().getY(), 0.0f);

    source.set(0.7f, 0.0f); // cube root about 0.888: a fall of two pixels over 20 ticks
    int changes = 0, repaintsSeen = 0;
    Events::Listener l(bar.getReader().broadcaster, [&] { ++changes; });
    for (int i = 0; i < 25; ++i)
    {
        const int before = bar.getRepaints();
        bar.getReader().tick();
        if (bar.getRepaints() == before)
            continue;
        ++repaintsSeen;
        const auto area = bar.getLastRepaint();
        EXPECT_EQ(area.getWidth(), 10);
        EXPECT_LE(area.getHeight(), 7) << "more than the band of a pixel's move";
    }
    EXPECT_GT(changes, 10);
    EXPECT_GE(repaintsSeen, 1);
    EXPECT_LE(repaintsSeen, 3);
    const auto r = bar.getFillRect();
    EXPECT_EQ(r.getY(), std::round(r.getY()));
}

TEST(CPUMeterDisplay, ShowsTheSteadyLoadAsAWholePercentage)
{
    // A steady load registered until the measurer's average has settled.
    struct Case
    {
        double load;
        const char* text;
    } cases[] = {{0.0, "CPU: 0%"}, {0.37, "CPU: 37%"}, {0.379, "CPU: 37%"}, {0.999, "CPU: 99%"}, {1.5, "CPU: 100%"}};
    for (const auto& c : cases)
    {
        juce::AudioProcessLoadMeasurer load;
        load.reset(44100.0, 256);
        GUI::CPUMeterDisplay display(load);
        EXPECT_EQ(display.label.getText(), "CPU: 0%"); // read at once
        const double blockMs = 256.0 * 1000.0 / 44100.0;
        for (int i = 0; i < 200; ++i)
            load.registerRenderTime(c.load * blockMs, 256);
        display.tick();
        EXPECT_EQ(display.label.getText(), c.text) << c.load;
    }
}
