// The pattern module over a real history: the pattern it shows, its
// children placed by the layout at full and half size, zoom and scroll kept
// across a rebuild, and the sequencer-off cover with the zoom buttons above
// it.

#include "PatternFixture.h"

#include "editor/pattern/PatternModule.h"

// Last: its GUI namespace would hide the model's from the headers above.
#include "editor/pattern/pianoroll/MultiSeq.h"

using namespace PatternTest;
using namespace TQ::GUI::Plugins::Tambrix;

namespace
{
class PatternModuleTest : public Fixture
{
protected:
    PatternModule& build(int width = 960, int height = 540)
    {
        module.reset();
        root.setSize(width, height);
        module = PatternModule::create(state);
        root.addAndMakeVisible(*module);
        // Placed as the main view places it.
        TQ::GUI::Widget placer;
        root.addAndMakeVisible(placer);
        placer.setBounds(root.getLocalBounds());
        placer.place(*module, "SequencerArea");
        root.removeChildComponent(&placer);
        return *module;
    }
    void TearDown() override { module.reset(); }

    std::unique_ptr<PatternModule> module;
};

juce::Rectangle<int> scaled(juce::Rectangle<double> design, double sx, double sy)
{
    return juce::Rectangle<double>(design.getX() * sx, design.getY() * sy, design.getWidth() * sx,
                                   design.getHeight() * sy)
        .toNearestInt();
}

::testing::AssertionResult near(juce::Rectangle<int> a, juce::Rectangle<int> b)
{
    const bool close = std::abs(a.getX() - b.getX()) <= 1 && std::abs(a.getY() - b.getY()) <= 1
                       && std::abs(a.getRight() - b.getRight()) <= 1 && std::abs(a.getBottom() - b.getBottom()) <= 1;
    if (close)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.toString() << " is not " << b.toString();
}
} // namespace

TEST_F(PatternModuleTest, ShowsTheCurrentPatternKeptWithinTheList)
{
    patterns().insertPattern(1);
    ASSERT_EQ(patterns().size(), 2);
    for (const auto& [current, shown] : {std::pair{1, 1}, std::pair{5, 1}, std::pair{-3, 0}})
    {
        live().current = current;
        live().requested = -1;
        EXPECT_EQ(build().getPatternIndex(), shown) << current;
        EXPECT_EQ(module->container, &container(shown));
    }
}

TEST_F(PatternModuleTest, ChildrenStandWhereTheLayoutPutsThemAtFullAndHalfSize)
{
    for (const double scale : {1.0, 0.5})
    {
        auto& m = build(int(1920 * scale), int(1080 * scale));
        EXPECT_TRUE(near(m.getBounds(), scaled({10, 100, 1731, 687}, scale, scale)));
        // Entries under "SequencerArea" keep its units; those under the scroll
        // background stretch the 1920 x 1080 design over the module.
        const double sx = m.getWidth() / 1920.0, sy = m.getHeight() / 1080.0;
        const struct
        {
            juce::Component& child;
            juce::Rectangle<int> bounds;
        } cases[] = {
            {m.sequencerHolder, scaled({90, 70, 1600, 580}, scale, scale)},
            {m.lanes, scaled({0, 70, 80, 580}, scale, scale)},
            {m.headers, scaled({90, 0, 1600, 70}, scale, scale)},
            {m.timeline, scaled({90, 70, 1600, 580}, scale, scale)},
            {m.scrollBackground, m.getLocalBounds()},
            {m.scrollX, scaled({10, 1040, 1600, 20}, sx, sy)},
            {m.scrollY, scaled({1894, 11, 12, 630}, sx, sy)},
            {m.zoomXHolder, scaled({1675, 1035, 200, 28}, sx, sy)},
            {m.zoomYHolder, scaled({1892, 710, 17, 240}, sx, sy)},
            {m.minusZoomX, scaled({1634, 1030, 15, 40}, sx, sy)},
            {m.plusZoomY, scaled({1890, 660, 20, 30}, sx, sy)},
            {m.overlayHolder, m.getLocalBounds()},
        };
        for (const auto& c : cases)
            EXPECT_TRUE(near(c.child.getBounds(), c.bounds)) << scale;
        // The desktop module has no new-lane button of its own.
        EXPECT_EQ(m.newLaneHolder.getComp(), nullptr);
        EXPECT_NE(m.getSeqsDisplay(), nullptr);
    }
}

TEST_F(PatternModuleTest, ZoomAndScrollSurviveARebuildAndMoveTheFollowingViews)
{
    auto& s = state.uiState.scrolling;
    s.zoomX.value = 0.5f;  // factor 5.5
    s.scrollX.value = 1.0f; // the end in view
    s.zoomY.value = 1.0f;  // factor 7
    s.scrollY.value = 1.0f; // the top in view
    for (int rebuild = 0; rebuild < 2; ++rebuild)
    {
        auto& m = build();
        tick();
        auto& headerContent = m.headers.getHeaders();
        const int viewport = m.headers.getWidth();
        EXPECT_NEAR(headerContent.getWidth(), 5.5 * viewport, 1.0);
        EXPECT_NEAR(headerContent.getRight(), viewport, 1.0);
        // The headers follow only across, the lanes only down.
        EXPECT_EQ(headerContent.getHeight(), m.headers.getHeight());
        auto& laneContent = m.lanes.content;
        EXPECT_NEAR(laneContent.getHeight(), 7.0 * m.lanes.getHeight(), 1.0);
        EXPECT_EQ(laneContent.getY(), 0);
        EXPECT_EQ(laneContent.getWidth(), m.lanes.getWidth());
        // The horizontal thumb: a 5.5th of its bar, at the end.
        const auto& thumb = m.scrollX.thumb.getBoundsInParent();
        EXPECT_NEAR(thumb.getWidth(), m.scrollX.getWidth() / 5.5, 1.0);
        EXPECT_NEAR(thumb.getRight(), m.scrollX.getWidth(), 1.0);
    }
    // A change made anywhere moves them within a tick.
    s.scrollY.value = 0.0f;
    tick();
    EXPECT_NEAR(module->lanes.content.getBottom(), module->lanes.getHeight(), 1.0);
}

TEST_F(PatternModuleTest, TheCoverFollowsTheSequencerSwitchAndLeavesTheZoomButtonsWorking)
{
    auto& m = build();
    EXPECT_FALSE(m.isCovered());
    live().enable = 0;
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return m.isCovered(); }, 200));
    // Above the cover only the four zoom buttons.
    const int cover = m.getIndexOfChildComponent(&m.overlayHolder);
    for (auto* c : m.getChildren())
    {
        const bool zoomButton = c == &m.plusZoomX || c == &m.minusZoomX || c == &m.plusZoomY || c == &m.minusZoomY;
        EXPECT_EQ(m.getIndexOfChildComponent(c) > cover, zoomButton);
    }
    const auto centre = m.plusZoomX.getBoundsInParent().getCentre();
    auto* hit = m.getComponentAt(centre);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(m.plusZoomX.isParentOf(hit) || hit == &m.plusZoomX);
    press(*hit, *hit);
    EXPECT_FLOAT_EQ(state.uiState.scrolling.zoomX.value, 0.05f);
    // Everything else under the cover is out of reach.
    EXPECT_EQ(m.getComponentAt(m.lanes.getBounds().getCentre()), m.overlayHolder.getComp());

    // A module built while it is off starts covered; switching on uncovers.
    auto& again = build();
    EXPECT_TRUE(again.isCovered());
    live().enable = 1;
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return !again.isCovered(); }, 200));
}

TEST_F(PatternModuleTest, InMultiSequenceModeTheGridIsTheClipView)
{
    live().multiSeq = true;
    auto& m = build();
    EXPECT_EQ(m.getSeqsDisplay(), nullptr);
    EXPECT_NE(dynamic_cast<MultiSeq*>(m.sequencerHolder.getComp()), nullptr);
    EXPECT_EQ(m.headers.getHeaders().headers.size(), container().time.bars.size());
    EXPECT_EQ(m.lanes.getLaneButtons().boxes.size(), container().lanes.size());
    live().multiSeq = false;
}
