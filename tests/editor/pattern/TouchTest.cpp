// Fingers on the lanes area, injected as the touch sources JUCE would make
// (X11 has none): a second finger turns the gesture into a pinch that zooms
// the grid and forwards nothing more to the steps; three fingers scroll; a
// fourth does nothing; a mouse keeps editing.

#include "CirclesFixture.h"

#include "gui/input/Pointer.h"

using namespace CirclesTest;

namespace
{
struct Module : juce::Component, TQ::GUI::Sequencer::PinchFrame
{
};

struct Fingers : Circles
{
    Fingers()
    {
        previous = TQ::GUI::Pointer::setQuery([this](const juce::MouseEvent&) { return finger; });
        module.setSize(800, 300);
        root.removeChildComponent(display.get());
        module.addAndMakeVisible(*display);
        root.addAndMakeVisible(module);
    }
    ~Fingers() override
    {
        TQ::GUI::Pointer::setQuery(std::move(previous));
        module.removeChildComponent(display.get());
    }
    void down(int f, juce::Point<float> p)
    {
        finger = f;
        at[f] = p;
        display->mouseDown(makeEvent(*display, p, p));
    }
    void move(int f, juce::Point<float> p)
    {
        finger = f;
        display->mouseDrag(makeEvent(*display, p, at[f]));
    }
    void up(int f, juce::Point<float> p)
    {
        finger = f;
        display->mouseUp(makeEvent(*display, p, at[f], {}));
        finger.reset();
    }
    bool anyStepOn()
    {
        for (auto& lane : container().lanes)
            for (auto& beat : lane->pulses)
                for (auto& s : beat->steps)
                    if (s.enabled)
                        return true;
        return false;
    }

    Module module;
    std::optional<int> finger;
    std::map<int, juce::Point<float>> at;
    TQ::GUI::Pointer::Query previous;
};
} // namespace

TEST_F(Fingers, TwoFingersZoomThreeScrollAndNeitherEdits)
{
    auto& scroll = state.uiState.scrolling;
    // Both fingers start between circles and move across them.
    down(0, {395, 150});
    down(1, {405, 150});
    move(0, {300, 150});
    move(1, {500, 150});
    display->touch.evaluate();
    EXPECT_GT(scroll.zoomX.value, 0.0f) << "spreading apart zooms in";
    EXPECT_LE(scroll.zoomX.value, 1.0f);
    up(0, {300, 150});
    up(1, {500, 150});
    EXPECT_FALSE(anyStepOn()) << "no finger drag reached a step";
    EXPECT_EQ(undo.getDepth(), 0);

    const float before = scroll.scrollX.value;
    for (int f = 0; f < 3; ++f)
        down(f, {385.0f + 10.0f * float(f), 150});
    for (int f = 0; f < 3; ++f)
        move(f, {285.0f + 10.0f * float(f), 150});
    display->touch.evaluate();
    EXPECT_GT(scroll.scrollX.value, before) << "three fingers moving left";
    for (int f = 0; f < 3; ++f)
        up(f, {285.0f + 10.0f * float(f), 150});

    const auto values = std::make_tuple(scroll.zoomX.value, scroll.zoomY.value, scroll.scrollX.value, scroll.scrollY.value);
    for (int f = 0; f < 4; ++f)
        down(f, {385.0f + 10.0f * float(f), 150});
    for (int f = 0; f < 4; ++f)
        move(f, {100.0f + 10.0f * float(f), 150});
    display->touch.evaluate();
    EXPECT_EQ(values, std::make_tuple(scroll.zoomX.value, scroll.zoomY.value, scroll.scrollX.value, scroll.scrollY.value))
        << "four fingers do nothing";
    for (int f = 0; f < 4; ++f)
        up(f, {100.0f + 10.0f * float(f), 150});
    EXPECT_FALSE(anyStepOn());
    EXPECT_EQ(undo.getDepth(), 0);

    // One finger alone edits like a mouse.
    down(0, stepPoint(1, 1, 0));
    up(0, stepPoint(1, 1, 0));
    EXPECT_TRUE(beat(1, 1).steps[0].enabled);
    EXPECT_EQ(lastStep(), "Pizza action");
}
