#include "gui/base/layout/GlyphFloor.h"

#include <gtest/gtest.h>

using namespace TQ::GUI::Utils;

TEST(GlyphFloor, TheGlyphIsTheMarkNotTheFaceNorTheMargin)
{
    // A face with a floppy in it, and a bare caret (24 x 24 view boxes).
    const auto save = getGlyphShape(TQ::Binaries::Resource{"SaveOn.svg"});
    EXPECT_TRUE(save.hasFace);
    EXPECT_NEAR(save.aspect, 1.0f, 1e-3f);
    EXPECT_NEAR(save.cover.x, 13.0f / 24.0f, 0.02f);
    const auto caret = getGlyphShape(TQ::Binaries::Resource{"DropDownArrowOff.svg"});
    EXPECT_FALSE(caret.hasFace);
    EXPECT_NEAR(caret.cover.x, 10.0f / 24.0f, 0.02f);
    EXPECT_NEAR(caret.cover.y, 5.5f / 24.0f, 0.02f);
    // What cannot be read is all glyph.
    const auto missing = getGlyphShape(TQ::Binaries::Resource{"NoSuchPicture.svg"});
    EXPECT_FALSE(missing.hasFace);
    EXPECT_EQ(missing.cover, juce::Point<float>(1.0f, 1.0f));
}

TEST(GlyphFloor, GrowsToTheFloorAsFarAsTheRoomHoldsTheGlyph)
{
    GlyphShape half;
    half.cover = {0.5f, 0.5f};
    GlyphShape wide;
    wide.aspect = 2.0f;
    const juce::Rectangle<float> room(0, 0, 100, 100);
    struct Case
    {
        const char* name;
        juce::Rectangle<float> picture;
        GlyphShape shape;
        bool keepingShape;
        juce::Rectangle<float> room;
        float scale;
    };
    const std::vector<Case> cases{
        {"reads already", {10, 10, 16, 16}, half, false, room, 1.0f},
        {"a 5 px glyph", {10, 10, 10, 10}, half, false, room, 1.6f},
        // Its long side reads, though the short one is small.
        {"long side", {10, 10, 20, 4}, GlyphShape{}, false, room, 1.0f},
        // Centred at its 2:1 shape in a square box: 10 x 5, long side 10.
        {"kept shape", {10, 10, 10, 10}, wide, true, room, 1.0f},
        {"kept shape, small", {10, 10, 6, 6}, wide, true, room, 8.0f / 6.0f},
        // Centred 3 px from the room's edge: the glyph grows to 6 px.
        {"room", {0, 0, 6, 6}, half, false, {0, 0, 6, 100}, 2.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const float scale = getGlyphFloorScale(c.picture, c.shape, c.keepingShape, c.room);
        EXPECT_NEAR(scale, c.scale, 1e-3f);
        if (c.scale > 1.0f && c.room == room)
        {
            EXPECT_NEAR(getGlyphSize(scaledAboutCentre(c.picture, scale), c.shape, c.keepingShape), 8.0f, 1e-3f);
        }
    }
    EXPECT_EQ(scaledAboutCentre({10, 10, 10, 10}, 2.0f), juce::Rectangle<float>(5, 5, 20, 20));
}
