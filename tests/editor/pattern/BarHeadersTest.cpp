// The bar headers over a real history: widths by the bars' shares, rebuilds
// on a new bar count, and what a press on a header does by button, Shift and
// brush; the header buttons never make a bar click.

#include "PatternFixture.h"

#include "editor/pattern/BarHeaders.h"
#include "editor/toolbar/widgets/Composites.h"
#include "gui/sliders/TransparentSlider.h"

using namespace PatternTest;
using namespace TQ::GUI::Plugins::Tambrix;
using TQ::Sequencer::Modifiers::Bar;
using TQ::Sequencer::Modifiers::Bars;

namespace
{
class BarHeadersTest : public Fixture
{
protected:
    void SetUp() override
    {
        auto& c = container();
        c.time.bars = Bars{Bar{4, 4}, Bar{3, 8}};
        for (auto& lane : c.lanes)
        {
            lane->setPulses(c.time.bars);
            for (auto& beat : lane->pulses)
                for (auto& step : beat->steps)
                    step.enabled = true;
        }
        headers = std::make_unique<BarHeaders>(state.uiState, PatternRef(patterns(), 0), c);
        root.addAndMakeVisible(*headers);
        headers->setBounds(0, 0, 800, 40);
    }
    void TearDown() override { headers.reset(); }

    BarHeader& header(int i) { return *headers->headers[std::size_t(i)]; }
    juce::Component& number(int i) { return *findSlider(header(i).contents.numSlider); }
    static juce::Component* findSlider(juce::Component& c)
    {
        if (dynamic_cast<TQ::GUI::TransparentSlider*>(&c) != nullptr)
            return &c;
        for (auto* child : c.getChildren())
            if (auto* found = findSlider(*child))
                return found;
        return nullptr;
    }
    int stepsOn(int bar)
    {
        int on = 0;
        const auto span = container().getBarSpan(bar);
        for (auto& lane : container().lanes)
        {
            double start = 0.0;
            for (auto& beat : lane->pulses)
            {
                if (start >= span.start - 1e-9 && start < span.start + span.length - 1e-9)
                    for (auto& step : beat->steps)
                        on += step.enabled ? 1 : 0;
                start += beat->duration.getLength();
            }
        }
        return on;
    }

    std::unique_ptr<BarHeaders> headers;
};
} // namespace

TEST_F(BarHeadersTest, HeadersShareTheWidthAsTheBarsShareThePatternAndFollowTheBarCount)
{
    ASSERT_EQ(headers->headers.size(), 2u);
    EXPECT_EQ(header(0).getBounds(), juce::Rectangle<int>(0, 0, 582, 40));
    EXPECT_EQ(header(1).getBounds(), juce::Rectangle<int>(582, 0, 218, 40));
    // Wide enough for the buttons (above 24 % of the 960 reference), the
    // second only for its divider.
    EXPECT_EQ(header(0).contents.sizeMode, 0);
    EXPECT_NE(header(0).contents.buttonsHolder.getComp(), nullptr);
    EXPECT_EQ(header(1).contents.sizeMode, 1);
    EXPECT_EQ(header(1).contents.buttonsHolder.getComp(), nullptr);

    container().insertBar(1);
    tick();
    ASSERT_EQ(headers->headers.size(), 3u);
    EXPECT_EQ(header(2).getRight(), 800);

    // A narrow header (2 % of the reference or less) shows nothing, yet still
    // copies its bar with the copy brush.
    headers->setBounds(0, 0, 30, 40);
    EXPECT_EQ(header(0).contents.sizeMode, 3);
    EXPECT_EQ(header(0).contents.numSlider.getAlpha(), 0.0f);
}

TEST_F(BarHeadersTest, APressActsByButtonShiftAndBrush)
{
    MenuCatcher menus;
    const int start = steps();

    // The right button shows the bar menu, whatever the brush.
    useBrush(TQ::Sequencer::UIState::paste);
    press(header(0), header(0), TQ::Test::right());
    EXPECT_EQ(menus.texts(),
              (std::vector<std::string>{"Copy", "Paste", "Clear", "Duplicate", "Delete", "Insert Here", "Append"}));
    menus.close();

    // Shift on a number only starts its fine adjustment.
    press(header(0), number(0), TQ::Test::left().withFlags(juce::ModifierKeys::shiftModifier));
    settle();
    EXPECT_EQ(steps(), start);
    EXPECT_GT(stepsOn(0), 0);

    // Shift elsewhere clears the bar, even with the paste brush.
    press(header(0), header(0), TQ::Test::left().withFlags(juce::ModifierKeys::shiftModifier));
    settle();
    EXPECT_EQ(steps(), start + 1);
    EXPECT_EQ(lastStep(), "Clear Bar");
    EXPECT_EQ(stepsOn(0), 0);

    // The copy brush copies bar 1 (no step), the paste brush pastes it over
    // the cleared bar 0.
    useBrush(TQ::Sequencer::UIState::copy);
    press(header(1), number(1));
    settle();
    EXPECT_EQ(steps(), start + 1);
    useBrush(TQ::Sequencer::UIState::paste);
    press(header(0), header(0));
    settle();
    EXPECT_EQ(steps(), start + 2);
    EXPECT_EQ(lastStep(), "Paste Bar");
    EXPECT_EQ(container().time.bars[0], (Bar{3, 8}));

    // Any other brush: a left press does nothing.
    useBrush(TQ::Sequencer::UIState::drum);
    press(header(1), header(1));
    settle();
    EXPECT_EQ(steps(), start + 2);
}

TEST_F(BarHeadersTest, HeaderButtonsRunOnlyTheirOwnAction)
{
    MenuCatcher menus;
    useBrush(TQ::Sequencer::UIState::paste);
    auto* buttons = dynamic_cast<HeaderButtons*>(header(0).contents.buttonsHolder.getComp());
    ASSERT_NE(buttons, nullptr);
    const int start = steps();
    auto& toggle = buttons->duplicate.getToggle().toggle;
    // The toggle's own click, and the header hearing the same press (a right
    // press on a button opens no bar menu either).
    press(toggle, toggle);
    press(header(0), toggle);
    press(header(0), toggle, TQ::Test::right());
    settle();
    EXPECT_TRUE(menus.menus.empty());
    EXPECT_EQ(steps(), start + 1);
    EXPECT_EQ(lastStep(), "Duplicate Bar");
    EXPECT_EQ(container().time.bars.size(), 3u);
}

TEST_F(BarHeadersTest, TheTimelinesDrawBarLinesAndTheGridOneBeatLines)
{
    auto& c = container();
    c.time.bars = Bars{Bar{}};
    c.time.barsChanged.trigger();
    Timeline grid(c.time, true);
    root.addAndMakeVisible(grid);
    grid.setBounds(0, 100, 400, 50);
    headers->timeline.setBounds(0, 0, 400, 40);
    const auto gridImage = TQ::Test::GUI::render(grid);
    const auto headerImage = TQ::Test::GUI::render(headers->timeline);
    const juce::Colour bar(0xff393962);
    // Lines 0.8 pixels wide: probe the pixel each line covers most.
    EXPECT_GT(TQ::Test::GUI::probe(gridImage, 100, 25).getAlpha(), 0);
    EXPECT_LT(TQ::Test::GUI::probe(gridImage, 100, 25).getAlpha(), 0x33);
    EXPECT_EQ(TQ::Test::GUI::probe(gridImage, 150, 25).getAlpha(), 0);
    EXPECT_EQ(TQ::Test::GUI::probe(headerImage, 100, 20).getAlpha(), 0);
    EXPECT_GT(TQ::Test::GUI::probe(headerImage, 399, 20).getAlpha(), 0);
    EXPECT_GT(TQ::Test::GUI::probe(gridImage, 0, 25).getAlpha(), 0x33);
}
