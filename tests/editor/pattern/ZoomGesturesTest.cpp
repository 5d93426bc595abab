// The wheel, trackpad and finger gestures on the pattern grid's zoom and
// scroll values.

#include "CirclesFixture.h"

#include "editor/pattern/circles/ZoomGestures.h"

using namespace CirclesTest;
using ScrollState = TQ::GUI::Scrolling::State;
namespace Zoom = TQ::GUI::Sequencer::Zoom;

namespace
{
// Plain copy of the four numbers, in the order the brace lists below use: zoomX, zoomY, scrollX,
// scrollY.
struct Values
{
    float zoomX, zoomY, scrollX, scrollY;
};

Values read(const ScrollState& s)
{
    return {s.zoomX.value, s.zoomY.value, s.scrollX.value, s.scrollY.value};
}

// EXPECT_FLOAT_EQ allows a few units of rounding and goes on after a mismatch, so one run reports
// each value that is off. NaN equals nothing there, so one that got into the state fails too.
void expectValues(const ScrollState& s, Values v)
{
    EXPECT_FLOAT_EQ(s.zoomX.value, v.zoomX);
    EXPECT_FLOAT_EQ(s.zoomY.value, v.zoomY);
    EXPECT_FLOAT_EQ(s.scrollX.value, v.scrollX);
    EXPECT_FLOAT_EQ(s.scrollY.value, v.scrollY);
}

ScrollState startingAt(Values v)
{
    ScrollState s;
    s.zoomX.value = v.zoomX;
    s.zoomY.value = v.zoomY;
    s.scrollX.value = v.scrollX;
    s.scrollY.value = v.scrollY;
    return s;
}
} // namespace

TEST(ZoomGestures, WheelWithCtrlAndAlt)
{
    struct Case
    {
        const char* name;
        float dx, dy;
        bool alt, ctrl;
        Values expected;
    };
    const Values start{0.5f, 0.5f, 0.5f, 0.5f};
    // From 0.5, Ctrl with dx 0.1 and dy 0.2 gives zoomX 0.5 - 0.1 = 0.4 and zoomY 0.5 + 0.2 = 0.7:
    // the horizontal delta is subtracted, the vertical one added. With Alt, dy 0.2 is added to
    // scrollX for 0.7, while dx 0.3 is dropped.
    const std::vector<Case> cases{
        {"vertical wheel scrolls down", 0.0f, 0.1f, false, false, {0.5f, 0.5f, 0.5f, 0.6f}},
        {"horizontal wheel scrolls against its delta", 0.1f, 0.0f, false, false, {0.5f, 0.5f, 0.4f, 0.5f}},
        {"Ctrl zooms", 0.1f, 0.2f, false, true, {0.4f, 0.7f, 0.5f, 0.5f}},
        {"Alt turns the vertical wheel horizontal", 0.3f, 0.2f, true, false, {0.5f, 0.5f, 0.7f, 0.5f}},
        {"values stop at their ends", -9.0f, 9.0f, false, false, {0.5f, 0.5f, 1.0f, 1.0f}},
        {"not a number leaves them", 0.0f, std::nanf(""), false, false, start},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto s = startingAt(start);
        Zoom::wheel(s, c.dx, c.dy, c.alt, c.ctrl);
        expectValues(s, c.expected);
    }
}

TEST(ZoomGestures, MagnifyAndPinchZoomAboutThePoint)
{
    // At the left edge the scroll becomes s / F.
    auto s = startingAt({0.0f, 0.0f, 0.6f, 0.3f});
    // Factor 1.5 adds 1.5 - 1 = 0.5 to zoomX, and the scroll shrinks to 0.6 / 5.5, about 0.109.
    Zoom::magnify(s, {0.0f, 50.0f}, 200.0f, 100.0f, 1.5f);
    EXPECT_FLOAT_EQ(s.zoomX.value, 0.5f);
    EXPECT_NEAR(s.scrollX.value, 0.6f / 5.5f, 1e-6);
    EXPECT_FLOAT_EQ(s.scrollY.value, 0.3f) << "the vertical zoom stays 0, so does its scroll";

    // Where the point is the scroll position, the scroll stays.
    s = startingAt({0.2f, 0.0f, 0.25f, 0.0f});
    // 50 of 200 is 0.25, equal to scrollX.
    Zoom::magnify(s, {50.0f, 0.0f}, 200.0f, 100.0f, 1.3f);
    EXPECT_NEAR(s.scrollX.value, 0.25f, 1e-6);

    // Fingers spreading zoom in on both axes; every value stays in range.
    s = startingAt({0.1f, 0.1f, 0.5f, 0.5f});
    // A pinch adds twice its delta: 0.1 + 2 * 0.1 = 0.3 and 0.1 + 2 * 0.2 = 0.5. The second pinch
    // goes on from these values.
    Zoom::pinch(s, {100.0f, 50.0f}, 200.0f, 100.0f, {0.1f, 0.2f});
    EXPECT_FLOAT_EQ(s.zoomX.value, 0.3f);
    EXPECT_FLOAT_EQ(s.zoomY.value, 0.5f);
    Zoom::pinch(s, {100.0f, 50.0f}, 200.0f, 100.0f, {50.0f, -50.0f});
    EXPECT_FLOAT_EQ(s.zoomX.value, 1.0f);
    EXPECT_FLOAT_EQ(s.zoomY.value, 0.0f);

    // No size, no change: nothing is divided by zero.
    const auto before = read(s);
    // The first call has no width, the second no height.
    Zoom::magnify(s, {10.0f, 10.0f}, 0.0f, 100.0f, 2.0f);
    Zoom::pinch(s, {10.0f, 10.0f}, 200.0f, 0.0f, {0.1f, 0.1f});
    expectValues(s, before);
}

TEST(ZoomGestures, ThreeFingersScroll)
{
    auto s = startingAt({0.5f, 0.5f, 0.5f, 0.5f});
    // A swipe counts double as well: scrollX is 0.5 - 2 * -0.1 = 0.7 and scrollY 0.5 + 2 * -0.1 =
    // 0.3. The last swipe starts from those two and must leave the zooms alone.
    Zoom::swipe(s, {-0.1f, 0.0f});
    EXPECT_FLOAT_EQ(s.scrollX.value, 0.7f) << "moving left grows the horizontal value";
    Zoom::swipe(s, {0.0f, -0.1f});
    EXPECT_FLOAT_EQ(s.scrollY.value, 0.3f) << "moving up lowers the vertical value";
    Zoom::swipe(s, {-10.0f, 10.0f});
    expectValues(s, {0.5f, 0.5f, 1.0f, 1.0f});
}

namespace
{
struct Frame : juce::Component, TQ::GUI::Sequencer::PinchFrame
{
};
} // namespace

TEST_F(Circles, TheLanesAreaTakesWheelMagnifyAndPinch)
{
    auto& scroll = state.uiState.scrolling;
    // Value-initialized, so deltaX is 0 and the Ctrl wheel leaves zoomX at 0. The magnify below
    // needs that for 0 + (1.2 - 1) = 0.2.
    juce::MouseWheelDetails wheel{};
    wheel.deltaY = 0.25f;
    display->mouseWheelMove(makeEvent(*display, {10.0f, 10.0f}, {10.0f, 10.0f}, juce::ModifierKeys::ctrlModifier),
                            wheel);
    EXPECT_FLOAT_EQ(scroll.zoomY.value, 0.25f);

    display->mouseMagnify(makeEvent(*display, {0.0f, 0.0f}, {0.0f, 0.0f}), 1.2f);
    EXPECT_NEAR(scroll.zoomX.value, 0.2f, 1e-6);

    // Without the pattern module's frame above it a pinch changes nothing.
    const auto before = read(scroll);
    display->pinch({100.0f, 100.0f}, {0.1f, 0.1f});
    expectValues(scroll, before);

    Frame frame;
    frame.setSize(800, 300);
    frame.addAndMakeVisible(*display);
    // The delta is doubled here too: 0.2 + 2 * 0.1 = 0.4.
    display->pinch({400.0f, 150.0f}, {0.1f, 0.0f});
    EXPECT_NEAR(scroll.zoomX.value, 0.4f, 1e-6);
    // The display belongs to the fixture and outlives this local frame, so it is detached first.
    frame.removeChildComponent(display.get());
}
