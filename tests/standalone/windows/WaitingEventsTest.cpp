#include "standalone/support/AppRig.h"
#include "support/XQueue.h"
#include "support/TestSupport.h"

#include "standalone/window/NativeWindow.h"

#include <gtest/gtest.h>

// Events that a call waiting for the server's answer has read into Xlib's
// queue: the window still learns its new size.
TEST(WaitingEvents, ReachTheWindowWithoutFurtherTraffic)
{
    if (!TQ::Test::hasDisplay())
        GTEST_SKIP() << "needs an X display";
    TQ::GUI::Standalone::WaitingEventsPump pump;
    juce::Component window;
    window.setSize(300, 200);
    window.addToDesktop(0);
    window.setVisible(true);
    TQ::Test::pumpFor(200);
    ASSERT_EQ(window.getWidth(), 300);

    ASSERT_GT(TQ::Test::resizeLeavingTheEventQueued(window, {40, 40, 420, 260}), 0);
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return window.getWidth() == 420 && window.getHeight() == 260; }, 2000))
        << window.getBounds().toString();
}
