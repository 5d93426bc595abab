// Hover with the real mouse source: the pointer moved on the X display (Xvfb) over
// a window holding a list item with its outline and a control, a lane row
// background with a button and a lane-wide background; each follows within
// a timer tick, also while the pointer is over a child.

#include "editor/toolbar/widgets/ImageButtons.h"
#include "editor/toolbar/widgets/Outlines.h"
#include "editor/toolbar/widgets/Shapes.h"

#include "support/TestSupport.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>

namespace
{
using namespace TQ::GUI::Plugins::Tambrix;

struct Root : TQ::Test::GUI::TestRoot
{
    Root() : TestRoot([] {
                 auto files = TQ::Test::GUI::defaultAssetFiles();
                 files.push_back("Pattern.json");
                 return files;
             }())
    {
    }
};

TEST(HoverWindow, OutlinesAndLaneBackgroundsFollowTheRealPointer)
{
    if (!TQ::Test::GUI::InputDriver::hasDisplay())
        GTEST_SKIP() << "needs a display";
    Root root;
    juce::Component item;
    root.addAndMakeVisible(item);
    item.setBounds(20, 20, 200, 40);
    PlusButton control{TQ::CallbackFunc([] {})};
    item.addAndMakeVisible(control);
    control.setBounds(150, 5, 30, 30);
    HoverRect outline;
    item.addAndMakeVisible(outline);
    outline.setBounds(item.getLocalBounds());
    control.toFront(false); // the item's control lies over its outline

    LaneBoxBackground lane;
    root.addAndMakeVisible(lane);
    lane.setBounds(300, 20, 80, 200);
    DeleteLane laneButton{TQ::CallbackFunc([] {})};
    lane.addAndMakeVisible(laneButton);
    laneButton.setBounds(20, 20, 40, 40);

    LaneOperateBackground operate{TQ::CallbackFunc([] {})};
    root.addAndMakeVisible(operate);
    operate.setBounds(420, 20, 80, 200);

    TQ::Test::GUI::InputDriver window(root);
    TQ::Test::pumpFor(100);
    // The X pointer is moved (the position the outline reads), and the move
    // reaches the window's peer as the platform delivers it (what the lane
    // backgrounds read: the component under the main mouse source).
    const auto moveTo = [&](juce::Component& c, juce::Point<int> local) {
        const auto onScreen = c.localPointToGlobal(local);
        juce::Desktop::setMousePosition(onScreen);
        window.mouseMove(root.getLocalPoint(nullptr, onScreen).toFloat());
    };
    const auto idle = juce::Colour(0xff39395b);
    const auto lit = juce::Colour(0xff6969ac);

    moveTo(root, {600, 400});
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return !outline.isHovered() && !lane.isHovered() && !operate.isHovered(); }, 1000));
    EXPECT_EQ(TQ::Test::GUI::render(outline).getPixelAt(0, 20), idle);

    moveTo(control, {10, 10});
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return outline.isHovered(); }, 1000)) << "over the item's control";
    EXPECT_EQ(TQ::Test::GUI::render(outline).getPixelAt(0, 20), lit);
    EXPECT_FALSE(lane.isHovered());

    moveTo(laneButton, {10, 10});
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return lane.isHovered() && !outline.isHovered(); }, 1000))
        << "over the lane's button";

    moveTo(operate, {40, 100});
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return operate.isHovered() && !lane.isHovered(); }, 1000));

    moveTo(root, {600, 400});
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return !outline.isHovered() && !lane.isHovered() && !operate.isHovered(); }, 1000));
    EXPECT_EQ(TQ::Test::GUI::render(outline).getPixelAt(0, 20), idle);
}

// A real click (through the window) over a switched-off section's overlay
// reaches nothing under it; once the switch is on, the same click does.
TEST(HoverWindow, ASwitchedOffSectionTakesTheClicksMeantForItsControls)
{
    if (!TQ::Test::GUI::InputDriver::hasDisplay())
        GTEST_SKIP() << "needs a display";
    Root root;
    int clicks = 0;
    PlusButton covered{TQ::CallbackFunc([&] { ++clicks; })};
    root.addAndMakeVisible(covered);
    covered.setBounds(40, 40, 40, 40);
    bool on = false;
    TQ::GUI::Shapes::BypassModuleComponent bypass{TQ::Parameters::Connector(on)};
    root.addAndMakeVisible(bypass);
    bypass.setBounds(0, 0, 200, 200);
    TQ::Test::GUI::InputDriver window(root);
    window.click({60.0f, 60.0f});
    EXPECT_EQ(clicks, 0);
    on = true;
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return !bypass.isShowingOverlay(); }, 500));
    window.click({60.0f, 60.0f});
    EXPECT_EQ(clicks, 1);
}
} // namespace
