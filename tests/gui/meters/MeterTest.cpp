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
