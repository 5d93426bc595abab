#include "gui/buttons/ImageToggle.h"
#include "gui/images/Images.h"
#include "gui/lasso/Lasso.h"
#include "gui/sliders/Knobs.h"

#include "../ControlsSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace TQ;

namespace
{
struct Knobs : ::testing::Test
{
    TQ::Test::GUI::TestRoot root;
    TQ::Test::LoggingParam param{root.recorder.calls, "Tune", true, 0.5f};
};

float rotationOf(const juce::AffineTransform& t)
{
    return std::atan2(t.mat10, t.mat00) * 57.29578f;
}
} // namespace

TEST_F(Knobs, TheKnobTurnsFromMinus120To120AboutItsCentre)
{
    GUI::RotaryKnobDisplay display(Parameters::Connector(param), {"Plus.svg"}, -120.0f, 120.0f);
    root.addAndMakeVisible(display);
    display.setBounds(0, 0, 80, 80);
    for (auto [value, degrees] : std::vector<std::pair<float, float>>{{0.0f, -120.0f}, {0.5f, 0.0f}, {1.0f, 120.0f}})
    {
        param.value = value;
        display.resized();
        const auto t = display.image->getTransform();
        EXPECT_NEAR(rotationOf(t), degrees, 0.01) << value;
        // The centre stays where it is.
        float cx = 40.0f, cy = 40.0f;
        t.transformPoint(cx, cy);
        EXPECT_NEAR(cx, 40.0f, 0.01);
        EXPECT_NEAR(cy, 40.0f, 0.01);
    }
}

TEST_F(Knobs, HandleTopAt45PercentAndTheThumbATenth)
{
    param.value = 0.5f;
    GUI::VerticalSliderHandle handle(Parameters::Connector(param), {"Minus.svg"});
    root.addAndMakeVisible(handle);
    handle.setBounds(0, 0, 20, 200);
    EXPECT_EQ(handle.image->getY(), 90);
    EXPECT_EQ(handle.image->getHeight(), 20);

    GUI::Scrolling::State state;
    state.zoomY.maximum = 10.0f;
    state.zoomY.value = 1.0f;
    juce::Component track, thumb;
    root.addAndMakeVisible(track);
    track.setBounds(0, 0, 20, 300);
    track.addAndMakeVisible(thumb);
    GUI::ScrollBars::VerticalTransparent bar(state, thumb);
    track.addAndMakeVisible(bar);
    bar.setBounds(track.getLocalBounds());
    EXPECT_EQ(thumb.getHeight(), 30);
}

TEST(BpmText, AWholeNumberAsAtolReadsIt)
{
    for (auto [text, shown] : std::vector<std::pair<const char*, const char*>>{
             {"99.5", "99"}, {"120", "120"}, {"-3.2", "-3"}, {"x", "0"}, {"", "0"}})
        EXPECT_EQ(GUI::Sliders::wholeNumberText(text), shown) << text;
}

// The tempo box: the tempo shown as a whole number, a double click on the
// slider over it (a real one, through the window) opens an entry of at most
// three digits, and what is typed is one undo step named after the tempo.
TEST(BpmSlider, ShowsWholeBeatsAndTakesThreeTypedDigits)
{
    if (!TQ::Test::GUI::InputDriver::hasDisplay())
        GTEST_SKIP() << "no display";
    struct Tempo : TQ::Test::LoggingParam
    {
        using LoggingParam::LoggingParam;
        juce::String getCurrentValueAsText() const override { return typed.isEmpty() ? "99.5" : typed; }
        void setValueFromText(const juce::String& t) override
        {
            typed = t;
            LoggingParam::setValueFromText(t);
        }
        juce::String typed;
    };
    TQ::Test::GUI::TestRoot root;
    Tempo param{root.recorder.calls, "Tempo"};
    GUI::Sliders::BpmSlider bpm{Parameters::Connector(param)};
    root.addAndMakeVisible(bpm);
    bpm.setBounds(100, 100, 120, 40);
    EXPECT_EQ(bpm.value.getText(), "99");
    EXPECT_EQ(bpm.slider.getBounds(), bpm.getLocalBounds());

    TQ::Test::GUI::InputDriver driver(root);
    TQ::Test::pumpUntil([&] { return root.isShowing(); }, 2000);
    driver.click({160, 120});
    driver.click({160, 120});
    ASSERT_TRUE(bpm.value.isEditing());
    auto* editor = bpm.value.getEditor();
    EXPECT_EQ(editor->getText(), "99");
    // Typed as keys arrive: after the editor's own pending change message,
    // delivered here at once rather than by running the message loop, where
    // another window on the display may take the keyboard focus (that closes
    // the entry, as a click elsewhere would, and deletes the editor).
    editor->getTextValue().getValueSource().sendChangeMessage(true);
    editor->insertTextAtCaret("1x2.34");
    EXPECT_EQ(editor->getText(), "123");

    root.recorder.steps.clear(); // the clicks' own steps
    editor->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return !bpm.value.isEditing(); }, 1000));
    EXPECT_EQ(param.typed, "123");
    EXPECT_EQ(root.recorder.steps, (std::vector<std::string>{"Tempo"}));
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return bpm.value.getText() == "123"; }, 1000));
}

// Centring reaches the pictures a display holds now and those it is given
// later, and a toggle holder centres every display inside it.
TEST(ImageToggleDisplay, CentredPicturesNowAndLater)
{
    auto toggle = std::make_unique<GUI::Buttons::TransparentToggle>(CallbackFunc());
    auto display = std::make_unique<GUI::Buttons::ImageToggleDisplay>(*toggle);
    auto* shown = display.get();
    display->setImages({{"Plus.svg"}, {"Minus.svg"}, {}, {}, {}, {}});
    GUI::Buttons::TransparentToggleHolder holder;
    struct Pair : juce::Component
    {
    };
    auto pair = std::make_unique<Pair>();
    pair->addAndMakeVisible(*toggle);
    pair->addAndMakeVisible(*display);
    holder.setChild(std::move(pair));
    holder.centreImages();
    EXPECT_EQ(shown->placement, (int) juce::RectanglePlacement::centred);
    for (int slot : {0, 1})
    {
        ASSERT_NE(shown->getImage(slot), nullptr) << slot;
        EXPECT_EQ(shown->getImage(slot)->placement, 36) << slot;
    }
    shown->setImages({{"Minus.svg"}, {"Plus.svg"}, {}, {}, {}, {}});
    EXPECT_EQ(shown->getImage(0)->placement, 36);
    holder.setChild(nullptr);
}

TEST(ImageToggleDisplay, FallbackTable)
{
    GUI::Buttons::TransparentToggle toggle({});
    GUI::Buttons::ImageToggleDisplay display(toggle);
    const auto name = [&](int slot) { return display.getResources()[(size_t) slot].name; };
    display.setImages({{"Plus.svg"}, {"Minus.svg"}, {}, {}, {}, {}});
    // slots: 0 on, 1 off, 2 on pressed, 3 off pressed, 4 on hover, 5 off hover
    EXPECT_EQ(name(4), "Plus.svg");
    EXPECT_EQ(name(5), "Plus.svg");
    EXPECT_EQ(name(2), "Plus.svg");
    EXPECT_EQ(name(3), "Minus.svg");
    display.setImages({{"Plus.svg"}, {"Minus.svg"}, {}, {"DarkModeMinus.svg"}, {}, {}});
    EXPECT_EQ(name(4), "Plus.svg");
    EXPECT_EQ(name(5), "DarkModeMinus.svg");

    // Only the picture of the state is opaque.
    toggle.mouseState = 1;
    toggle.broadcaster.trigger();
    EXPECT_EQ(display.getStateIndex(), 5);
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ(display.getImage(slot)->getAlpha(), slot == 5 ? 1.0f : 0.0f) << slot;
}

namespace
{
struct Selectable : juce::Component, GUI::Lasso::Interface
{
    int changes = 0;
    void lassoChanged() override { ++changes; }
};
} // namespace

TEST(Lasso, SelectsWhatTheRectangleOverlaps)
{
    juce::Component view, nest;
    view.setSize(400, 400);
    Selectable a, b, inner;
    view.addAndMakeVisible(a);
    view.addAndMakeVisible(nest);
    a.setBounds(10, 10, 50, 50);
    nest.setBounds(100, 100, 200, 200);
    nest.addAndMakeVisible(inner);
    inner.setBounds(10, 10, 20, 20); // at 110, 110 in the view
    view.addAndMakeVisible(b);
    b.setBounds(200, 10, 50, 50);

    GUI::Lasso::updateLassoSelection(view, {40, 40, 80, 80}); // partly a, touches inner
    EXPECT_TRUE(a.inLasso);
    EXPECT_TRUE(inner.inLasso);
    EXPECT_FALSE(b.inLasso);
    GUI::Lasso::updateLassoSelection(view, {60, 0, 140, 60}); // only edges of a and b
    EXPECT_FALSE(a.inLasso);
    EXPECT_FALSE(b.inLasso);
    EXPECT_EQ(b.changes, 0);
    EXPECT_EQ(a.changes, 2);
}

TEST(Lasso, DraggingUpAndLeftAndTheReleaseKeepsTheSelection)
{
    juce::Component view;
    view.setSize(400, 400);
    GUI::Lasso::Display display;
    view.addAndMakeVisible(display);
    display.setBounds(view.getLocalBounds());
    Selectable a;
    view.addAndMakeVisible(a);
    a.setBounds(10, 10, 50, 50);
    display.begin(TQ::Test::mouseAt(view, 100, 100));
    display.mouseDrag(TQ::Test::mouseAt(view, 30, 40));
    EXPECT_EQ(display.rectHost.getBounds(), juce::Rectangle<int>(30, 40, 70, 60));
    EXPECT_TRUE(a.inLasso);
    display.mouseUp(TQ::Test::mouseAt(view, 30, 40));
    EXPECT_EQ(display.rectHost.getComp(), nullptr);
    EXPECT_TRUE(a.inLasso);
}
