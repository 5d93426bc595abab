// The bypass holder follows its switch within a tick and its overlay takes
// the clicks meant for the covered controls; the shapes paint their scheme
// colour; the outlines take no clicks.

#include "editor/toolbar/widgets/Outlines.h"
#include "editor/toolbar/widgets/Shapes.h"

#include "gui/skins/Skins.h"
#include "plugin/parameters/Kinds.h"
#include "support/TestSupport.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>

namespace
{
using namespace TQ::GUI;
using TQ::Test::GUI::TestRoot;

// The holder lies over a plain component of the same size, so a hit test at one point tells
// whether the overlay or the covered component would get the click.
TEST(Overlays, TheBypassHolderShowsTheOverlayExactlyWhileItsSwitchIsOff)
{
    bool on = false;
    // The connector wraps a plain bool, and assigning to that bool notifies nobody. The holder has
    // to find the change itself, which is why the later checks pump the message loop instead of
    // looking at once.
    TQ::Parameters::Connector connector(on);
    TestRoot root;
    root.setBounds(0, 0, 960, 540);
    root.setVisible(true);
    juce::Component covered;
    root.addAndMakeVisible(covered);
    covered.setBounds(0, 0, 200, 100);
    Shapes::BypassModuleComponent bypass(connector);
    root.addAndMakeVisible(bypass);
    bypass.setBounds(0, 0, 200, 100);
    EXPECT_TRUE(bypass.isShowingOverlay()) << "at once when built over a switch that is off";
    EXPECT_EQ(dynamic_cast<Shapes::BypassModuleOverlay*>(root.getComponentAt(50, 50)) != nullptr, true)
        << "the overlay takes the click";

    on = true;
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return !bypass.isShowingOverlay(); }, 200));
    // The holder still lies on top with the same bounds here, so it must let clicks through itself
    // once its overlay is hidden.
    EXPECT_EQ(root.getComponentAt(50, 50), &covered);
    on = false;
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return bypass.isShowingOverlay(); }, 200));
    const auto image = TQ::Test::GUI::render(bypass);
    // The colour is black at alpha 0x80, about half. The render has no background, so the probe
    // sees the overlay's own alpha.
    EXPECT_TRUE(TQ::Test::GUI::near(TQ::Test::GUI::probe(image, 100, 50), juce::Colour(0x80000000)));
}

TEST(Overlays, ShapesPaintTheirSchemeColourAndNothingForAnUnknownId)
{
    TestRoot root;
    root.setBounds(0, 0, 960, 540);
    root.setVisible(true);
    Shapes::FilledRect rect("PanelBack");
    Shapes::FilledCircle circle("NoSuchColour");
    root.addAndMakeVisible(rect);
    root.addAndMakeVisible(circle);
    rect.setBounds(0, 0, 40, 40);
    circle.setBounds(50, 0, 40, 40);
    // The expected colour is read from the rectangle's own scheme, so a changed palette does not
    // break the test.
    const auto panel = rect.scheme.colour("PanelBack");
    EXPECT_EQ(TQ::Test::GUI::render(rect).getPixelAt(20, 20), panel);
    EXPECT_EQ(TQ::Test::GUI::render(circle).getPixelAt(20, 20).getAlpha(), 0);
    circle.setColourId("PanelBack");
    const auto drawn = TQ::Test::GUI::render(circle);
    EXPECT_EQ(drawn.getPixelAt(20, 20), panel);
    // The circle's centre is at (20, 20) and its radius is 20. Pixel (1, 1) lies about 26 from the
    // centre, outside the ellipse but inside the bounds.
    EXPECT_EQ(drawn.getPixelAt(1, 1).getAlpha(), 0) << "an ellipse, corners left";
}

TEST(Overlays, OutlinesAreOutlinesAndTakeNoClicks)
{
    TestRoot root;
    root.setBounds(0, 0, 960, 540);
    root.setVisible(true);
    juce::Component item;
    root.addAndMakeVisible(item);
    item.setBounds(0, 0, 100, 40);
    Plugins::Tambrix::SelectedRect selected;
    Plugins::Tambrix::ArmedRect armed;
    Plugins::Tambrix::HoverRect hover;
    // The outlines are added after the item and cover it exactly, so the hit test below reaches
    // the item only if all three let clicks pass.
    for (auto* o : std::initializer_list<juce::Component*>{&selected, &armed, &hover})
    {
        root.addAndMakeVisible(*o);
        o->setBounds(0, 0, 100, 40);
    }
    EXPECT_EQ(root.getComponentAt(50, 20), &item);
    const auto image = TQ::Test::GUI::render(selected);
    EXPECT_EQ(image.getPixelAt(0, 20), juce::Colour(0xffadb1cb));
    EXPECT_EQ(image.getPixelAt(50, 20).getAlpha(), 0) << "not filled";
    // In a 100 by 40 component, (99, 39) is the last pixel, so the line has to run inside the
    // bounds on the right and bottom too.
    EXPECT_EQ(TQ::Test::GUI::render(armed).getPixelAt(99, 39), juce::Colour(0xffa65165));
    EXPECT_FALSE(hover.isHovered());
    EXPECT_EQ(TQ::Test::GUI::render(hover).getPixelAt(0, 20), juce::Colour(0xff39395b)) << "at rest, light";
    // The skin name is global. It is set only while `dark` is built and put back before the
    // render, so the dark colour below must have been chosen in the constructor, and later tests
    // do not inherit the name.
    TQ::GUI::Skins::getSkin().name = "DarkMode";
    Plugins::Tambrix::HoverRect dark;
    TQ::GUI::Skins::getSkin().name = "";
    root.addAndMakeVisible(dark);
    dark.setBounds(0, 0, 100, 40);
    EXPECT_EQ(TQ::Test::GUI::render(dark).getPixelAt(0, 20), juce::Colour(0xff232323)) << "at rest, dark";
}
TEST(Overlays, TheLaneBackgroundIsFilledAndOutlinedOnTheDesktop)
{
    TestRoot root;
    root.setBounds(0, 0, 960, 540);
    Plugins::Tambrix::LaneBoxBackground lane;
    root.addAndMakeVisible(lane);
    lane.setBounds(0, 0, 80, 200);
    EXPECT_FALSE(lane.isHovered());
    const auto image = TQ::Test::GUI::render(lane);
    // Column 0 is the outline and column 40, the middle of the 80 wide lane, is the fill.
    EXPECT_EQ(image.getPixelAt(0, 100), juce::Colour(0xff14142f));
    EXPECT_EQ(image.getPixelAt(40, 100), juce::Colour(0xff1e1e46));
}
} // namespace
