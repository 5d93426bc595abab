/*
 * Drives the containers that swap, fade, slide, pad and scroll a child component. The animated
 * ones are stepped by calling advance() in a loop until it returns false, so ticks can be counted
 * without waiting for a timer. Panels count themselves in an int that the test owns, which shows
 * when a container has deleted its child. The scroller tests write zoom and scroll values into a
 * shared state and then look at the content's place after a direct layout, or after a poll has
 * noticed the change.
 */
#include "gui/containers/Animated.h"
#include "gui/scrolling/ScrollingComp.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace TQ::GUI;

namespace
{
// Adds itself to the test's int while it lives, or counts nothing when given null. The int has to
// outlive the panel, because the destructor writes to it.
struct Panel : juce::Component
{
    explicit Panel(int* alive = nullptr) : counter(alive)
    {
        if (counter)
            ++*counter;
    }
    ~Panel() override
    {
        if (counter)
            --*counter;
    }
    int* counter;
};

// A second type, so that show() cannot answer the request with the Panel it already holds.
struct Other : juce::Component
{
};

// Turns the alpha fraction back into its byte. Rounding matters here, since 20 / 255 * 255 may
// land just below 20 in float and a plain cast would give 19.
juce::uint8 alphaByte(const juce::Component& c) { return (juce::uint8) juce::roundToInt(c.getAlpha() * 255.0f); }
} // namespace

TEST(OptionalCompTest, TheSamePointerIsKept)
{
    struct Counting : OptionalComp
    {
        void compChanged() override
        {
            ++changes;
            OptionalComp::compChanged();
        }
        int changes = 0;
    } place;
    int alive = 0;
    auto* panel = new Panel(&alive);
    place.setComp(panel);
    // The container owns the panel, so treating the same pointer as a new one would delete the
    // panel and then keep a dangling pointer. One change and one live panel show that it does not.
    place.setComp(panel);
    EXPECT_EQ(place.changes, 1);
    EXPECT_EQ(alive, 1);
    place.clearComp();
    EXPECT_EQ(alive, 0);
}

TEST(FadeInOutTest, AlphaStepsBy20AndEndsAtTheThirteenthTick)
{
    Animated::FadeInOut fade;
    fade.setSize(100, 100);
    // Declared after the container, so it is destroyed before it: the panel has to be gone by the
    // end of the test, which the fade-out below sees to.
    int alive = 0;
    fade.show<Panel>(&alive);
    // The alpha is set on the holder around the child, not on the child itself.
    auto* holder = fade.getComp()->getParentComponent();
    std::vector<int> bytes{alphaByte(*holder)};
    while (fade.advance())
        bytes.push_back(alphaByte(*holder));
    std::vector<int> expected;
    // The start value and twelve steps of 20 reach 240. The thirteenth would be 260 and stops at
    // 255.
    for (int b = 0; b <= 240; b += 20)
        expected.push_back(b);
    expected.push_back(255);
    expected.push_back(255); // the 14th tick ends the timer
    EXPECT_EQ(bytes, expected);
    // Of the 15 values, one is the start before any tick and one is the last tick that changes
    // nothing, which leaves 13.
    EXPECT_EQ(bytes.size() - 2, 13u);

    // Out: 255, 235 ... 15, 0, and the child goes at the 14th tick.
    fade.hide();
    int ticks = 0;
    while (fade.advance())
        ++ticks;
    EXPECT_EQ(ticks, 14);
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(fade.isHiding());
}

TEST(FadeInOutTest, ShowAndHideCases)
{
    Animated::FadeInOut fade;
    int alive = 0;

    // hide without a child only marks; the next show clears the mark and fades in once.
    fade.hide();
    EXPECT_TRUE(fade.isHiding());
    EXPECT_FALSE(fade.isAnimating());
    fade.show<Panel>(&alive);
    EXPECT_FALSE(fade.isHiding());
    while (fade.advance())
    {
    }
    fade.show<Panel>(&alive); // shown, not hiding: nothing
    EXPECT_FALSE(fade.isAnimating());

    // A show during the fade-out brings the same child back from alpha 0 and
    // ends the hide, so a later show does not replay the fade-in.
    auto* first = fade.getComp();
    fade.hide();
    // One tick puts the fade-out under way, so the next show() meets a child that is leaving and
    // partly faded.
    fade.advance();
    fade.show<Panel>(&alive);
    EXPECT_EQ(fade.getComp(), first);
    EXPECT_EQ(alphaByte(*first->getParentComponent()), 0);
    EXPECT_FALSE(fade.isHiding());
    while (fade.advance())
    {
    }
    fade.show<Panel>(&alive);
    EXPECT_FALSE(fade.isAnimating());

    // Another type while leaving: replaced at once, fully visible.
    fade.hide();
    fade.advance();
    fade.show<Other>();
    EXPECT_NE(dynamic_cast<Other*>(fade.getComp()), nullptr);
    EXPECT_FALSE(fade.isAnimating());
    EXPECT_EQ(alphaByte(*fade.getComp()->getParentComponent()), 255);
    EXPECT_EQ(alive, 0);
}

TEST(SlideTest, ArrivesAndLeavesIn13Ticks)
{
    Animated::Slide slide(3, 2);
    slide.setSize(200, 100);
    slide.show<Panel>();
    auto* holder = slide.getComp()->getParentComponent();
    int ticks = 0;
    while (slide.advance())
        ++ticks;
    EXPECT_EQ(ticks, 13);
    EXPECT_EQ(holder->getBounds(), juce::Rectangle<int>(0, 0, 200, 100));

    slide.hide();
    ticks = 0;
    while (slide.advance())
        ++ticks;
    // There is no extra closing tick as in the fade: the child is already gone after the
    // thirteenth.
    EXPECT_EQ(ticks, 13);
    EXPECT_EQ(slide.offsetY, -1.0f);
    EXPECT_EQ(slide.getComp(), nullptr);
}

TEST(PadderCompTest, ContentTakesItsFraction)
{
    juce::Component content;
    PadderComp padder(content, {0.25f, 0.5f, 0.5f, 0.25f});
    padder.addAndMakeVisible(content);
    // Sizing comes last because it triggers the layout. Of 200 x 100 the fractions give x = 0.25 *
    // 200 = 50, y = 0.5 * 100 = 50, width 100 and height 25.
    padder.setSize(200, 100);
    EXPECT_EQ(content.getBounds(), juce::Rectangle<int>(50, 50, 100, 25));
}

namespace
{
struct Scroller : ::testing::Test
{
    Scroller()
    {
        parent.addAndMakeVisible(comp);
        comp.setBounds(0, 0, 100, 50);
    }

    juce::Rectangle<float> contentBounds() const
    {
        // The content is placed by its bounds and its transform together, so neither alone tells
        // where it appears.
        return content.getBounds().toFloat().transformedBy(content.getTransform());
    }

    // The largest zooms, 10 across and 7 down: at zoom 1 the 100 x 50 view holds content of 1000 x
    // 350. State and content come before comp, so they are destroyed after it.
    TQ::GUI::Scrolling::State state{10.0f, 7.0f};
    juce::Component parent;
    juce::Component content;
    Scrolling::Comp comp{content, state};
};
} // namespace

TEST_F(Scroller, ZoomAndScrollTable)
{
    struct Case
    {
        float zoomX, zoomY, scrollX, scrollY;
        juce::Rectangle<float> expected;
    };
    // Size is view * (1 + zoom * (maximum - 1)), and the offset is the scroll share of what does
    // not fit. In the last row the width is 100 * (1 + 0.5 * 9) = 550 and x is -0.5 * (550 - 100)
    // = -225.
    const Case cases[] = {
        {0, 0, 0.7f, 0.3f, {0, 0, 100, 50}},
        {1, 0, 1, 0, {-900, 0, 1000, 50}},
        {0, 1, 0, 0, {0, -300, 100, 350}},  // inverted: 0 shows the bottom
        {0, 1, 0, 1, {0, 0, 100, 350}},     // and 1 the top
        {0.5f, 0, 0.5f, 0, {-225, 0, 550, 50}},
    };
    for (const auto& c : cases)
    {
        state.zoomX.value = c.zoomX;
        state.zoomY.value = c.zoomY;
        state.scrollX.value = c.scrollX;
        state.scrollY.value = c.scrollY;
        comp.resized();
        const auto r = contentBounds();
        EXPECT_NEAR(r.getX(), c.expected.getX(), 0.01);
        EXPECT_NEAR(r.getY(), c.expected.getY(), 0.01);
        EXPECT_NEAR(r.getWidth(), c.expected.getWidth(), 0.01);
        EXPECT_NEAR(r.getHeight(), c.expected.getHeight(), 0.01);
    }
    // Left from the last row, and counted in view widths: -225 / 100.
    EXPECT_NEAR(state.scrollX.getFloat(), -2.25f, 1e-5);

    // An axis not followed stays whole.
    comp.horizontal = false;
    comp.resized();
    EXPECT_EQ(contentBounds().getWidth(), 100.0f);
}

TEST_F(Scroller, FollowsValueChangesOnly)
{
    int layouts = 0;
    TQ::Events::ValueListenerDetails::Listener<TQ::GUI::Scrolling::State> listener(state, [&] { ++layouts; }, false);
    listener.poll();
    EXPECT_EQ(layouts, 0);
    state.scrollX.value = 0.0f; // the value it had
    listener.poll();
    EXPECT_EQ(layouts, 0);
    state.zoomX.maximum = 4.0f; // a maximum alone is not noticed
    listener.poll();
    EXPECT_EQ(layouts, 0);
    state.zoomX.value = 1.0f;
    listener.poll();
    EXPECT_EQ(layouts, 1);
    // The maximum set earlier arrives together with the next value change, because the whole state
    // is taken over then.
    EXPECT_EQ(listener.getLastValue().zoomX.maximum, 4.0f);

    // Through the shared timer, the Comp lays out.
    TQ::Test::pumpUntil([&] { return contentBounds().getWidth() > 399.0f; }, 1000);
    // Zoom 1 with the new maximum of 4 gives 100 * 4. The wait above gives up after a second
    // without failing, so a missed layout is reported here.
    EXPECT_NEAR(contentBounds().getWidth(), 400.0f, 0.01);
}
