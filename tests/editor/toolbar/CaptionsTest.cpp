// Captions take no clicks and carry the product's style; rectangle buttons
// take caption and callback in either order and are pressed through their
// caption.

#include "editor/toolbar/widgets/Captions.h"

#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>

namespace
{
using namespace TQ::GUI::Plugins::Tambrix;

bool takesClicks(const juce::Component& c)
{
    // JUCE returns two flags, one for the component and one for its children. Either being set
    // would let a caption swallow clicks meant for the button below it.
    bool self = false, children = false;
    c.getInterceptsMouseClicks(self, children);
    return self || children;
}

TEST(Captions, HeaderLabelsStyleThemselves)
{
    HeaderLabel label("Kit");
    EXPECT_FALSE(takesClicks(label));
    EXPECT_EQ(label.colour, juce::Colour(0xffd7dbf6));
    EXPECT_FLOAT_EQ(label.relativeHeight, 0.025f) << "desktop";
    ControlLabel control("Cutoff");
    EXPECT_FALSE(takesClicks(control));
    EXPECT_FLOAT_EQ(control.relativeHeight, 0.017f);
}

TEST(Captions, RectangleButtonsTakeTheirArgumentsInEitherOrderAndClickThroughTheCaption)
{
    int clicks = 0;
    const TQ::CallbackFunc count([&] { ++clicks; });
    TQ::Test::GUI::TestRoot root;
    root.setBounds(0, 0, 960, 540);
    // Hit testing skips invisible components, so getComponentAt below finds nothing unless the
    // root is visible.
    root.setVisible(true);
    RectangleButton first("Save", count);
    RectangleButton second(count, "Cancel");
    SmallRectangleButton small(count, "All");
    // The list type is spelled out because the three pointers have different types, and a plain
    // braced list could not deduce a common one.
    for (auto* b : std::initializer_list<RectangleButton*>{&first, &second, &small})
        root.addAndMakeVisible(*b);
    first.setBounds(0, 0, 120, 36);
    second.setBounds(0, 50, 120, 36);
    small.setBounds(0, 100, 120, 36);
    EXPECT_EQ(first.getCaption().getText(), "Save");
    EXPECT_EQ(second.getCaption().getText(), "Cancel");
    EXPECT_EQ(first.getCaption().colour, juce::Colours::white);
    EXPECT_FLOAT_EQ(small.getCaption().relativeHeight, 0.015f);
    EXPECT_EQ(small.getCaption().colour, juce::Colour(0xffd7dbf6));
    // The point is the centre of the first button, 120 by 36 at the origin.
    EXPECT_EQ(root.getComponentAt(60, 18), &first.getButton().getToggle().toggle) << "the caption lets the click through";
    // The callback is run directly, without mouse events. Only the second button is pressed, so
    // the shared counter must end at one.
    second.getButton().getToggle().toggle.onClick();
    EXPECT_EQ(clicks, 1);
}
} // namespace
