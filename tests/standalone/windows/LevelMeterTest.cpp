/*
 * Feeds a level meter from a fake audio device's rendered blocks and checks that update() returns
 * true only after a large enough move, and false with the level back at 0 once the window is
 * hidden.
 */
#include "standalone/support/AppRig.h"

#include "standalone/settings/LevelMeter.h"

#include <gtest/gtest.h>

using namespace TQ;

TEST(LevelMeter, RepaintsOnlyForMovesBeyondItsThresholdAndRestsWhileHidden)
{
    if (!TQ::Test::hasDisplay())
        GTEST_SKIP() << "needs an X display";
    TQ::Test::AppRig rig;
    auto app = rig.make();
    auto* device = TQ::Test::FakeDevice::current();
    ASSERT_NE(device, nullptr);

    juce::Component window;
    window.setSize(100, 30);
    GUI::Standalone::Settings::LevelMeter meter(app->getPluginHolder()->getDeviceManager());
    meter.setBounds(0, 0, 100, 30);
    window.addAndMakeVisible(meter);
    window.addToDesktop(0);
    window.setVisible(true);
    ASSERT_TRUE(meter.isShowing());

    ASSERT_TRUE(device->render(256)); // inputs at 1 and 2
    EXPECT_TRUE(meter.update());
    EXPECT_GT(meter.getLevel(), 1.0f);
    // No block was rendered since the last update, so there is no move to report.
    EXPECT_FALSE(meter.update());
    // 32 silent samples let the level fall by less than the threshold, 512 by more.
    ASSERT_TRUE(device->render(32, true));
    EXPECT_FALSE(meter.update());
    ASSERT_TRUE(device->render(512, true));
    EXPECT_TRUE(meter.update());

    // Only the parent is hidden: the meter keeps its own visible flag but no longer counts as
    // showing.
    window.setVisible(false);
    EXPECT_FALSE(meter.update());
    EXPECT_EQ(meter.getLevel(), 0.0f);
    window.removeFromDesktop();
    window.removeChildComponent(&meter);
    app->shutdown();
    app.reset();
}
