// The tablet zoomers through their real parts: the zoom steps clicked with
// the mouse stop at the ends, a drag sets the zoom value directly, and the
// bar shows the value it holds.

#include "editor/toolbar/widgets/Zoomers.h"

#include "../../gui/ControlsSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace TQ;
using namespace TQ::GUI::Plugins::Tambrix;
using TQ::Test::mouseAt;

// The default assets plus one layout file, handed to the root when the fixture is built, before a
// test creates its zoomers.
std::vector<juce::String> patternFiles()
{
    auto files = TQ::Test::GUI::defaultAssetFiles();
    files.push_back("MobilePattern.json");
    return files;
}

// Sends press and release straight to the button's toggle, so it works even where another
// component covers the button.
void click(ZoomButton& b)
{
    auto& t = b.toggle.toggle;
    t.mouseDown(mouseAt(t, 2, 2, juce::ModifierKeys::leftButtonModifier));
    t.mouseUp(mouseAt(t, 2, 2));
}

// Each test gets a new state, and the checks that zoomY is 0 or one step above it rely on that.
// The zoomers are locals of the tests, so they are gone before the state they refer to.
struct Zoomers : ::testing::Test
{
    TQ::Test::GUI::TestRoot root{patternFiles()};
    GUI::Scrolling::State state;
};

TEST_F(Zoomers, StepsClickedStopAtTheEndsOfTheZoomRange)
{
    HorizontalZoomer x{state};
    VerticalZoomer y{state};
    root.addAndMakeVisible(x);
    root.addAndMakeVisible(y);
    x.setBounds(0, 0, 245, 38);
    y.setBounds(0, 0, 39, 246);
    // Shows that the layout gave the button a size, before the positions are compared.
    EXPECT_FALSE(x.minus.getBounds().isEmpty());
    EXPECT_LT(x.minus.getX(), x.plus.getX()) << "minus at the left end";
    // y grows downwards, so the larger y is the lower button.
    EXPECT_GT(y.minus.getY(), y.plus.getY()) << "minus at the bottom end";

    state.zoomX.value = 0.98f;
    click(x.plus);
    EXPECT_FLOAT_EQ(state.zoomX.value, 1.0f);
    state.zoomX.value = 0.02f;
    click(x.minus);
    EXPECT_FLOAT_EQ(state.zoomX.value, 0.0f);
    // zoomY has not been touched yet, so one step takes it from 0 to 0.05, while zoomX stays at
    // the 0 left by the minus click.
    click(y.plus);
    EXPECT_FLOAT_EQ(state.zoomY.value, 0.05f) << "each zoomer acts on its own axis";
    EXPECT_FLOAT_EQ(state.zoomX.value, 0.0f);
}

TEST_F(Zoomers, ADragSetsTheZoomAndTheBarShowsIt)
{
    HorizontalZoomer x{state};
    root.addAndMakeVisible(x);
    x.setBounds(0, 0, 245, 38);
    auto& s = *x.slider;
    const auto mods = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier);
    s.mouseDown(mouseAt(s, 120, 19, mods));
    // 50 pixels to the right of the press; the last argument repeats where the press was.
    s.mouseDrag(mouseAt(s, 170, 19, mods, {120, 19}));
    s.mouseUp(mouseAt(s, 170, 19, mods, {120, 19}));
    EXPECT_GT(state.zoomX.value, 0.0f);
    EXPECT_FLOAT_EQ(state.zoomY.value, 0.0f);

    // Written to the state directly, so the picture must come from the held value and not from the
    // drag. Half of 245 is about 122, between the probes at 100 and 140.
    state.zoomX.value = 0.5f;
    const auto image = x.createComponentSnapshot(x.getLocalBounds(), true, 1.0f);
    EXPECT_GT(image.getPixelAt(100, 3).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(140, 3).getAlpha(), 0);
}
} // namespace
